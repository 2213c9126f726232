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
class PointEffector;
class CircleCollider;

// Joins child to parent's body at anchorOnChild; limits in degrees when limited.
HingeJoint* hingeTo(GameObject* child, GameObject* parent, Vector2 anchorOnChild, bool limited, float lower,
                    float upper);

// Sparks at a weapon's contact point: switched off and on to replay, off again after half a second.
GameObject* makeSparks(World& world, const std::string& name, Color colour);

// The hit component on a striking part; damage as a fraction of a full bar. bodyHit names
// the family's blow on a body ("hit-blade", ...; WeaponSounds.h), empty for the plain hits.
CollisionWeapon* addHitting(GameObject* weapon, const FighterParts& own, float damage, GameObject* sparks,
                            const std::string& bodyHit = "");

struct WeaponBodyDef {
  std::string name;
  float mass = 0.8f;
  Vector2 bladeSize{0.3f, 2.0f};  // the striking box, along +y from the grip
  float bladeOffset = 1.5f;       // the box's centre on +y
  SpriteRef sprite;
  float gripTurn = 30;  // the grip turns in the hand this far either way, degrees
  bool hinged = true;   // false: a free body the behaviour moves itself
  float turn = 0;       // degrees added to the hand's pose, for weapons not drawn along +y
  GameObject* holder = nullptr;  // the body part it is hinged to; the hand when null
  GameObject* parent = nullptr;  // its parent object; the fighter's root when null
};

// A weapon's body in the fighter's hand, tagged "arme" on the side's weapon layer,
// switched off until chosen. Weapons lie along +y from their grip.
GameObject* makeWeaponBody(World& world, FighterParts& f, const FighterSetup& setup, const WeaponBodyDef& def);

inline int weaponLayer(const FighterSetup& setup) { return setup.second ? kSecondWeaponLayer : kFirstWeaponLayer; }
// The side's layer for weapons that rest on the ground instead of passing into it.
inline int groundedLayer(const FighterSetup& setup) { return setup.second ? kSecondGroundedLayer : kFirstGroundedLayer; }
// The side's colour: red for the second fighter, cyan-blue for the first.
Color sideColour(const FighterSetup& setup);

// A pooled object a weapon launches (arrow, bullet, spell, fist): a free body under the
// fighter's root on the side's weapon layer, switched off until shot.
struct ProjectileDef {
  std::string name;
  SpriteRef sprite;
  float radius = 0.2f;  // its round collider
  Vector2 box{};        // a box collider of this size instead, when not zero
  float mass = 0.05f;
  float gravity = 0;
  int sortingOrder = 9;
};
GameObject* makeProjectile(World& world, FighterParts& f, const FighterSetup& setup, const ProjectileDef& def);

// The hit component on a launched object: wired to the opponent's bar with the weapons.
CollisionWeapon* addLaunchedHitting(GameObject* launched, FighterParts& own, float damage, GameObject* sparks,
                                    const std::string& bodyHit = "");

// A glowing trail of motionless particles left behind a moving object.
GameObject* makeTrail(World& world, GameObject* parent, Color colour, float size, float lifetime = 0.25f);

// A one-shot burst (impact, smoke), replayed by switching it off and on; off after `steps`.
GameObject* makeBurst(World& world, GameObject* parent, const std::string& name, Color colour, float speed,
                      int steps = 25);

// A knock-back field on a child of parent that pushes the opposing fighter's parts away;
// the behaviour sets its force and radius.
PointEffector* addKnockBack(World& world, GameObject* parent, const FighterSetup& setup);
