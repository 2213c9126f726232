/*
 * Builds the portal gun and its two portals as world objects, ready to be fired. Each portal is
 * one physics body with three children: a trigger mouth, a particle swirl and a sign. The gun's
 * body comes first, then both portals, which are linked to each other and handed to the gun's
 * behaviour as its two shots. The portals wait inactive from the moment they are made, and all
 * links between objects are plain pointers.
 */
#include "scenes/PortalPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/GadgetArt.h"
#include "scenes/WeaponPrefab.h"
#include "scenes/WeaponSounds.h"
#include "weapons/Portal.h"
#include "weapons/PortalGun.h"

namespace {

// 450 steps in 9 s means 50 physics steps a second; at another step rate the same count would last
// a different time.
constexpr int kPortalLifeSteps = 450;  // 9 s

// A portal: a body that glides to a stop and is held off walls and ground by a solid
// rim (so that nobody comes out inside them), a mouth that lets things in, its swirl and
// its "closed" sign. Not part of any fighter.
GameObject* makePortal(World& world, const FighterSetup& setup, const std::string& name, Color rim, Color inside) {
  auto* portal = world.createObject(setup.second ? name + " 2" : name);
  portal->setLayer(kPortalLayer);
  auto* body = portal->addComponent<Rigidbody>();
  body->setGravityScale(0);
  body->setLinearDrag(2.5f);
  body->setConstraints(Constraints::FreezeRotation);
  body->setMass(1);
  // The rim's radius of 1.2 is 0.3 wider than the mouth's 0.9, so a wall resting against the rim
  // stays clear of the mouth.
  portal->addComponent<CircleCollider>()->setRadius(1.2f);
  auto* art = portal->addComponent<SpriteRenderer>();
  art->sprite = Art::portal(rim, inside);
  art->sortingOrder = 3;

  auto* mouth = world.createObject("Mouth", portal);
  auto* trigger = mouth->addComponent<CircleCollider>();
  trigger->setRadius(0.9f);
  trigger->setIsTrigger(true);

  auto* swirl = world.createObject("Swirl", portal);
  auto* particles = swirl->addComponent<ParticleSystem>();
  particles->loop = true;
  // 30 particles a second living 0.5 s each keep about 15 in the swirl at a time.
  particles->emissionRate = 30;
  particles->shape = ParticleSystem::Shape::Circle;
  particles->shapeRadius = 0.6f;
  particles->startLifetime = 0.5f;
  particles->startSpeedMin = 0.2f;
  particles->startSpeedMax = 0.8f;
  particles->startSize = 0.18f;
  particles->endSizeScale = 0.1f;
  particles->startColor = rim;
  particles->colorOverLifetime = {Color::white(), Color(1, 1, 1, 0)};
  particles->sortingOrder = 4;

  auto* closed = world.createObject("PortalFermer", portal);
  auto* sign = closed->addComponent<SpriteRenderer>();
  sign->sprite = Art::closedSign();
  // The sorting orders stack the portal from back to front: disc 3, swirl 4, sign 5.
  sign->sortingOrder = 5;

  auto* behaviour = portal->addComponent<Portal>();
  behaviour->timeToDesactive = kPortalLifeSteps;
  behaviour->PortalFermer = closed;
  behaviour->PowerAbility1 = weaponSound("portal-passage");
  // Switched off only once it is fully built. AutrePortal is not set yet, so the caller has to
  // link the pair before either portal is used.
  portal->setActive(false);
  return portal;
}

}  // namespace

GameObject* buildPortalGun(World& world, FighterParts& f, const FighterSetup& setup) {
  // The barrel points along the gun's -x, which is where the portals leave.
  GameObject* gun = makeWeaponBody(world, f, setup,
                                   {.name = "PortalGun", .mass = 0.6f, .bladeSize = {0.6f, 1.0f}, .bladeOffset = 0.6f,
                                    .sprite = Art::portalGun()});
  const Color blue = Color::hex(0x00b4ff), orange = Color::hex(0xff8c1a);
  GameObject* first = makePortal(world, setup, "Portal Blue", blue, Color::hex(0x0b3d66, 0.85f));
  GameObject* second = makePortal(world, setup, "Portal Orange", orange, Color::hex(0x663005, 0.85f));
  // The links run both ways, so they can be made only after both portals exist; makePortal adds a
  // Portal to each, which these lookups rely on.
  first->getComponent<Portal>()->AutrePortal = second;
  second->getComponent<Portal>()->AutrePortal = first;

  auto* behaviour = gun->addComponent<PortalGun>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.maniment = 700;
  // The numbers cross over between shots and sounds: the blue portal is SuperBullet1, but its
  // sound goes into PowerAbility2.
  behaviour->SuperBullet1 = first;
  behaviour->SuperBullet2 = second;
  behaviour->Speed = 14;
  behaviour->BulletSpeed = {0, 2};
  behaviour->PowerAbility1 = weaponSound("portal-orange");  // SuperBullet2's shot
  behaviour->PowerAbility2 = weaponSound("portal-blue");
  addHitting(gun, f, 0.023f, makeSparks(world, setup.second ? "Sparks PortalGun 2" : "Sparks PortalGun",
                                       Color::hex(0xbde0fe)), "hit-portal");
  return gun;
}
