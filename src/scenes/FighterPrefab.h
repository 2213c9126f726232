#pragma once
// The stick-figure fighter: a ragdoll of capsules and circles on hinge joints, with
// its steering, limbs, feet, balance and body-part reactions wired, and its weapons
// (one per filled slot) hinged to the right hand, switched off until chosen.
#include <vector>

#include "engine/core/MathTypes.h"
#include "scenes/StickFigureArt.h"
#include "keys/WeaponSlot.h"

class World;
class GameObject;
class JoyStick;
class PlayerDirection;
class Rigidbody;
class Jambe;
class Equilibre;
class Pied;
class barre;
class CollisionWeapon;

// Layers of the fight.
inline constexpr int kFirstFighterLayer = 8;
inline constexpr int kFirstWeaponLayer = 9;
inline constexpr int kGroundLayer = 10;
inline constexpr int kSecondFighterLayer = 11;
inline constexpr int kSecondWeaponLayer = 12;
inline constexpr int kPassThroughLayer = 20;
// Weapons that rest on the ground, unlike blades (bombs, the yo-yo); portals keep off
// walls and ground only.
inline constexpr int kFirstGroundedLayer = 13;
inline constexpr int kSecondGroundedLayer = 14;
inline constexpr int kPortalLayer = 21;


struct FighterParts {
  GameObject* root = nullptr;
  GameObject* bout = nullptr;  // the dragged sword hand
  GameObject* chest = nullptr;
  GameObject* head = nullptr;
  GameObject* corps = nullptr;
  GameObject* corps2 = nullptr;
  GameObject* armUpper[2]{};  // left, right
  GameObject* armLower[2]{};
  GameObject* legUpper[2]{};
  GameObject* legLower[2]{};
  GameObject* indicator = nullptr;
  PlayerDirection* steering = nullptr;
  std::vector<GameObject*> bodyParts;
  std::vector<GameObject*> weapons;  // by weapon slot; empty slots are null
  std::vector<CollisionWeapon*> launchedHits;  // hit components on what the weapons launch
  // By weapon slot: what that slot's build put under the root (the weapon, its pools).
  std::vector<std::vector<GameObject*>> slotObjects;
};

struct FighterSetup {
  bool second = false;  // the red fighter on the right
  Vector2 position;     // where the hips stand
  JoyStick* stick = nullptr;
};

FighterParts buildFighter(World& world, const FighterSetup& setup);

// Wiring that needs both fighters: the pilot's target, the health bars the hits
// drain, the clash stun and the weapons' limbs.
void connectFighters(FighterParts& first, FighterParts& second, barre* firstBar, barre* secondBar);
