/*
 * Assembles the game objects that a fighter's weapons are made of by adding components and filling
 * in their settings, leaving their use to the behaviours that receive them. A builder usually
 * starts with a weapon body or a projectile, then adds a hit component that is handed the sparks
 * it will show. The fighter's side runs through it all: setup.second picks the layer, the starting
 * angle, the colour and which fighter a knock-back field reaches. Weapon bodies, projectiles,
 * sparks and bursts come back switched off, while trails and knock-back fields stay on and so
 * follow their parent's state.
 */
#include "scenes/WeaponPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "match/CollisionWeapon.h"
#include "match/DestroyInTime.h"
#include "scenes/WeaponSounds.h"
#include "weapons/teleportable.h"

HingeJoint* hingeTo(GameObject* child, GameObject* parent, Vector2 anchorOnChild, bool limited, float lower,
                    float upper) {
  // The parent needs its Rigidbody before this call, since the joint is connected to whatever
  // getComponent finds at this moment.
  auto* joint = child->addComponent<HingeJoint>();
  joint->setConnectedBody(parent->getComponent<Rigidbody>());
  joint->setAnchor(anchorOnChild);
  joint->setUseLimits(limited);
  if (limited) joint->setLimits(lower, upper);
  return joint;
}

GameObject* makeSparks(World& world, const std::string& name, Color colour) {
  auto* sparks = world.createObject(name);
  auto* particles = sparks->addComponent<ParticleSystem>();
  // Playing on enable instead of on awake is what lets the same object be replayed by switching it
  // off and on. With no steady emission, all 18 particles come from the burst.
  particles->playOnAwake = false;
  particles->playOnEnable = true;
  particles->burstCount = 18;
  particles->emissionRate = 0;
  particles->duration = 0.1f;
  particles->shape = ParticleSystem::Shape::Circle;
  particles->startLifetime = 0.35f;
  particles->startSpeedMin = 3;
  particles->startSpeedMax = 9;
  particles->startSize = 0.16f;
  particles->endSizeScale = 0.2f;
  particles->drag = 2.5f;
  particles->gravityModifier = 0.4f;
  particles->startColor = colour;
  particles->colorOverLifetime = {Color::white(), Color(1, 0.4f, 0.1f, 0)};
  particles->sortingOrder = 20;
  // Counted in steps: 25 of them make the half second, which outlasts the 0.35 s life of the
  // particles, so none is cut off in mid-flight.
  sparks->addComponent<DestroyInTime>()->timeToDesactive = 25;
  sparks->setActive(false);
  return sparks;
}

CollisionWeapon* addHitting(GameObject* weapon, const FighterParts& own, float damage, GameObject* sparks,
                            const std::string& bodyHit) {
  auto* hit = weapon->addComponent<CollisionWeapon>();
  // An empty name leaves the component's own default sound in place, so no lookup is made for it.
  if (!bodyHit.empty()) hit->bodyHit = weaponSound(bodyHit);
  hit->DAMAGE = damage;
  // The shock strengths are the same for every weapon built here; a caller wanting others must set
  // them on the returned component.
  hit->chocpowerWeapon = 4;
  hit->chocpowerTete = 2.5f;
  hit->chocpowerMember = 2;
  hit->chocpowerSmallMember = 2.2f;
  hit->PlayerBout = own.bout;
  hit->collision = sparks;
  return hit;
}

GameObject* makeWeaponBody(World& world, FighterParts& f, const FighterSetup& setup, const WeaponBodyDef& def) {
  GameObject* hand = def.holder ? def.holder : f.bout;
  auto* weapon = world.createObject(def.name, def.parent ? def.parent : f.root);
  weapon->setTag("arme");
  weapon->setLayer(weaponLayer(setup));
  // This copies a local position, so the grip lands on the hand only if the weapon's parent and
  // the hand's parent share the same frame. A def that sets its own parent or holder has to
  // respect that.
  weapon->transform()->setLocalPosition(hand->transform()->localPosition());
  // The angle is fixed by side and not read from the hand. With a turn of 90 the first fighter's
  // weapon starts at -75 degrees and the second's at 255.
  weapon->transform()->setLocalRotation((setup.second ? 165.0f : -165.0f) + def.turn);
  auto* body = weapon->addComponent<Rigidbody>();
  body->setMass(def.mass);
  body->setLinearDrag(0.4f);
  body->setAngularDrag(1.0f);
  auto* blade = weapon->addComponent<BoxCollider>();
  blade->setSize(def.bladeSize);
  // With the default size and offset the box covers y from 0.5 to 2.5, leaving the half unit next
  // to the grip without a collider.
  blade->setOffset({0, def.bladeOffset});
  auto* renderer = weapon->addComponent<SpriteRenderer>();
  renderer->sprite = def.sprite;
  renderer->sortingOrder = 6;
  // The anchor is the weapon's origin, which is its grip. A gripTurn of 30 gives limits of -30 and
  // 30 degrees; an unhinged weapon gets no joint, so its behaviour must keep it in place.
  if (def.hinged) hingeTo(weapon, hand, {0, 0}, true, -def.gripTurn, def.gripTurn);
  weapon->setActive(false);
  return weapon;
}

Color sideColour(const FighterSetup& setup) { return setup.second ? Color(1, 0, 0, 1) : Color(0, 0.7f, 1, 1); }

GameObject* makeProjectile(World& world, FighterParts& f, const FighterSetup& setup, const ProjectileDef& def) {
  auto* shot = world.createObject(def.name, f.root);
  shot->setTag("arme");
  shot->setLayer(weaponLayer(setup));
  auto* body = shot->addComponent<Rigidbody>();
  body->setMass(def.mass);
  body->setGravityScale(def.gravity);
  // Continuous detection keeps a small, fast body from passing through a thin collider between two
  // steps.
  body->setContinuous(true);
  // Any box other than zero wins and the radius is then ignored. No position is set here, so the
  // shooter must place the object before switching it on.
  if (def.box != Vector2{})
    shot->addComponent<BoxCollider>()->setSize(def.box);
  else
    shot->addComponent<CircleCollider>()->setRadius(def.radius);
  auto* renderer = shot->addComponent<SpriteRenderer>();
  renderer->sprite = def.sprite;
  renderer->sortingOrder = def.sortingOrder;
  // It flies on its own: whatever carries the fighter leaves it where it is.
  shot->addComponent<teleportable>();
  shot->setActive(false);
  return shot;
}

CollisionWeapon* addLaunchedHitting(GameObject* launched, FighterParts& own, float damage, GameObject* sparks,
                                    const std::string& bodyHit) {
  CollisionWeapon* hit = addHitting(launched, own, damage, sparks, bodyHit);
  // Launched hits are listed on the fighter so they can be wired to the opponent's bar later. A
  // projectile given plain addHitting would be missing from that list.
  own.launchedHits.push_back(hit);
  return hit;
}

GameObject* makeTrail(World& world, GameObject* parent, Color colour, float size, float lifetime) {
  auto* trail = world.createObject("Trail", parent);
  auto* particles = trail->addComponent<ParticleSystem>();
  particles->loop = true;
  // At 60 a second and the default life of 0.25 s, about 15 particles are alive at once; a longer
  // lifetime lengthens the trail and raises that number.
  particles->emissionRate = 60;
  particles->startLifetime = lifetime;
  particles->startSpeedMin = particles->startSpeedMax = 0;
  particles->startSize = size;
  particles->endSizeScale = 0.1f;
  particles->startColor = colour;
  Color fade = colour;
  fade.a = 0;
  particles->colorOverLifetime = {Color::white(), fade};
  particles->sortingOrder = 8;
  return trail;
}

GameObject* makeBurst(World& world, GameObject* parent, const std::string& name, Color colour, float speed, int steps) {
  auto* burst = world.createObject(name, parent);
  auto* particles = burst->addComponent<ParticleSystem>();
  particles->playOnAwake = false;
  particles->playOnEnable = true;
  particles->burstCount = 24;
  particles->emissionRate = 0;
  particles->duration = 0.1f;
  particles->shape = ParticleSystem::Shape::Circle;
  particles->startLifetime = 0.45f;
  // Speeds spread from 40% of the given value up to all of it, so a speed of 10 throws particles
  // at 4 to 10 and fills the disc instead of drawing a ring.
  particles->startSpeedMin = speed * 0.4f;
  particles->startSpeedMax = speed;
  particles->startSize = 0.35f;
  particles->endSizeScale = 0.2f;
  particles->drag = 2;
  particles->startColor = colour;
  Color fade = colour;
  fade.a = 0;
  particles->colorOverLifetime = {Color::white(), fade};
  particles->sortingOrder = 21;
  // Fewer steps than the particles' 0.45 s life needs would make the burst vanish before it has
  // faded.
  burst->addComponent<DestroyInTime>()->timeToDesactive = steps;
  burst->setActive(false);
  return burst;
}

PointEffector* addKnockBack(World& world, GameObject* parent, const FighterSetup& setup) {
  auto* field = world.createObject("KnockBack", parent);
  field->setLayer(weaponLayer(setup));
  auto* area = field->addComponent<CircleCollider>();
  // A trigger detects overlaps without blocking, so the field itself never stops a body.
  area->setIsTrigger(true);
  auto* push = field->addComponent<PointEffector>();
  // The mask holds the single bit of the other side's fighter layer, which keeps the push off the
  // weapon's own wielder.
  push->colliderMask = 1u << (setup.second ? kFirstFighterLayer : kSecondFighterLayer);
  return push;
}
