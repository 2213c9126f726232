#pragma once
// The tap on a menu figure. Pointers only reach interface elements, so this sits on a
// transparent button that it keeps over the figure's drawn parts on screen, whatever the
// screen's shape and wherever the platform has slid the figure.
//
// On the idle menu the player's figure opens the one-player selection and the opponent's
// the two-player one, each with the map chooser. On the selection screen a figure's tap
// shows that side's lists, in the mode already chosen.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class Button;
class GameObject;
class Image;
class SelectionManager;
class SpriteRenderer;

class SkinBtn : public ComponentOf<SkinBtn> {
 public:
  GameObject* mapSelection = nullptr;  // the map chooser, shown with the panels
  bool IsPlayer = true;                // the player's figure (false: the opponent's)
  SelectionManager* selection = nullptr;  // SelectionManager::instance when left empty
  // What the button covers: the drawn parts under `figure`, without the `leftOut` subtrees
  // (the previews held in the hand, which reach far from the body), grown by `margin`
  // world units on each side.
  GameObject* figure = nullptr;
  std::vector<GameObject*> leftOut;
  float margin = 0.1f;
  // The selection screen's tab that shows this side's lists.
  Button* sideTab = nullptr;

  void start() override { follow(); }
  void lateUpdate() override { follow(); }
  void onCloned(const CloneMap& map) override;

  void OnClicked();
  // The figure's drawn parts on screen (pixels); false while it is hidden or off camera.
  bool figureScreenRect(UiRect& out) const;

 private:
  void follow();
  // The drawn parts under the figure, outside the left-out subtrees: found again only
  // when an object tree or any activity changed, not on every frame.
  const std::vector<SpriteRenderer*>& figureParts() const;

  mutable std::vector<SpriteRenderer*> parts_;
  mutable const GameObject* partsFigure_ = nullptr;
  mutable std::vector<GameObject*> partsLeftOut_;
  mutable std::uint64_t partsStructure_ = 0, partsActivity_ = 0;
};
