#pragma once
// A survival computer fighter's life: its colour at start, and its death when a weapon
// touches one of its joints (AiJoint): the fade, the limbs let go, the kill counted and
// the coins paid, each once, with the coin pop-up.
#include <vector>

#include "engine/core/Component.h"

class SurvivalModeHandler;
class SpriteRenderer;
class PlayerDirection;
class Pied;
class Jambe;
class CollisionWeapon;

class AiHandler : public ComponentOf<AiHandler> {
 public:
  class SurvivalModeHandler* SurvivalModeHandler = nullptr;  // set by the spawner
  std::vector<SpriteRenderer*> BodyParts;      // fade out on death
  std::vector<SpriteRenderer*> MainBodyParts;  // tinted with the body colour
  PlayerDirection* Movement = nullptr;
  Pied* Joint1 = nullptr;
  Pied* Joint2 = nullptr;
  Jambe* RHand = nullptr;
  Jambe* LHand = nullptr;
  CollisionWeapon* collisionWeapon = nullptr;
  int KillValues = 1;
  int giveCoinsOnKill = 5;
  bool IsFail = false;
  // The coin pop-up's hide cool-down, shared by every computer fighter.
  static bool _coolDown;

  static constexpr float kFadeSeconds = 1.2f;
  static constexpr float kSwitchOffSeconds = 2;
  static constexpr float kCoinsShownSeconds = 1;
  static constexpr float kCoolDownSeconds = 1;
  static constexpr float kDestroyAfterOffSeconds = 3;

  AiHandler();

  void start() override;
  void onCloned(const CloneMap& map) override;

  void BodyOff();
  // Out of the arena: gone from the run at once, with no kill and no coins; a dead one
  // is already on its way out.
  void LeaveArena();
  void FalseGameObject();
  void StopShowingCoins();
  void CoolDownFinished();

 private:
  void payCoins();
};
