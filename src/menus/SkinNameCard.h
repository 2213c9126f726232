#pragma once
// The name of the skin a menu figure wears (the choice, or the locked skin it previews),
// on a card kept over the figure's platform on screen.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class SelectionManager;
class Text;

class SkinNameCard : public ComponentOf<SkinNameCard> {
 public:
  bool IsPlayer = true;                   // the player's figure (false: the opponent's)
  SelectionManager* selection = nullptr;  // SelectionManager::instance when left empty
  GameObject* platform = nullptr;         // the card sits on it; hidden with it
  GameObject* card = nullptr;             // the card (a child of this object)
  Text* label = nullptr;
  // From the platform's centre to the card's, in reference pixels (y up).
  Vector2 offset;

  void start() override { follow(); }
  void lateUpdate() override { follow(); }
  void onCloned(const CloneMap& map) override;

 private:
  void follow();
};
