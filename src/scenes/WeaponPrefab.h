#pragma once
// Pieces every weapon prefab is built from: the weapon body hinged to the fighter's
// hand, the striking part's hit component and the sparks it throws.
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "scenes/FighterPrefab.h"

class World;
class GameObject;
class CollisionWeapon;
class HingeJoint;

// Joins child to parent's body at anchorOnChild; limits in degrees when limited.
HingeJoint* hingeTo(GameObject* child, GameObject* parent, Vector2 anchorOnChild, bool limited, float lower,
                    float upper);

// Sparks at a weapon's contact point: switched off and on to replay, off again after half a second.
GameObject* makeSparks(World& world, const std::string& name, Color colour);

// The hit component on a striking part; damage as a fraction of a full bar.
CollisionWeapon* addHitting(GameObject* weapon, const FighterParts& own, float damage, GameObject* sparks);

struct WeaponBodyDef {
  std::string name;
  float mass = 0.8f;
  Vector2 bladeSize{0.3f, 2.0f};  // the striking box, along +y from the grip
  float bladeOffset = 1.5f;       // the box's centre on +y
  SpriteRef sprite;
  float gripTurn = 30;  // the grip turns in the hand this far either way, degrees
  bool hinged = true;   // false: a free body the behaviour moves itself
};

// A weapon's body in the fighter's hand, tagged "arme" on the side's weapon layer,
// switched off until chosen. Weapons lie along +y from their grip.
GameObject* makeWeaponBody(World& world, FighterParts& f, const FighterSetup& setup, const WeaponBodyDef& def);

inline int weaponLayer(const FighterSetup& setup) { return setup.second ? kSecondWeaponLayer : kFirstWeaponLayer; }
// The side's colour: red for the second fighter, cyan-blue for the first.
Color sideColour(const FighterSetup& setup);
