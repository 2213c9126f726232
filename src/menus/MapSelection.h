#pragma once
// The map chooser of the selection screen: steps through the pictures (picture 0 is a
// random arena, picture k arena k) and keeps the process-wide choice the fight's set-up
// reads. The pictures are the selection screen's mapSprites.
#include "engine/core/Component.h"

class Image;
class RectTransform;

class MapSelection : public ComponentOf<MapSelection> {
 public:
  // A random arena (the rotation) rather than SelectionManager::SelectedMapIndex.
  static inline bool IsRandom = true;

  Image* MainImage = nullptr;  // shows the chosen picture
  int Index = 0;               // the picture shown
  // The strip of pictures, scrolled so the chosen one sits at its origin; may be left empty.
  RectTransform* strip = nullptr;
  float pictureWidth = 0;  // one picture of the strip, reference pixels
  static constexpr float kScrollSeconds = 0.25f;

  void start() override;
  void onCloned(const CloneMap& map) override;

  // One picture to the right (or left), unless at the last (or first).
  void ChangeMap(bool right);
  // A tap on the picture: the map shown is the choice.
  void OnClicked();

 private:
  int pictureCount() const;
  void showPicture(int index);
  void scrollTo(int index);
};
