/*
 * Steers the gun and launches its two portals in turn. physicsStep arms the weapon when Cooldown
 * runs out; once a direction is chosen, TimePortal picks the portal, which is switched off, moved
 * to the gun, switched on and pushed out.
 */
#include "weapons/PortalGun.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr int kCooldown = 20;
}  // namespace

void PortalGun::start() {
  handling.startByName(world(), true);
  rb = getComponent<Rigidbody>();
  gunsprite = getComponent<SpriteRenderer>();
}

void PortalGun::physicsStep() {
  const float dt = world().time().fixedDeltaTime;
  handling.Cooldown -= 1;
  handling.timeFirsAtt += 1;
  if (rb) rb->setConstraints(Constraints::None);

  handling.direction = handling.readSteering().normalized();
  if (rb) rb->addForce(handling.direction * handling.maniment * dt);
  if (handling.direction != Vector2{}) handling.Power = handling.direction;

  if (handling.Cooldown <= 0) {
    handling.arm(handling.direction);
  }

  if (!handling.directionChosen) return;
  handling.directionChosen = false;
  BulletSpeed.x = -Speed;
  GameObject* portal;
  // Alternates the pair: 0 launches SuperBullet2 and stores 1, and the next release launches
  // SuperBullet1 and stores 0.
  if (TimePortal != 0) {
    if (handling.source && PowerAbility2) handling.source->playOneShot(PowerAbility2);
    portal = SuperBullet1;
    TimePortal = 0;
  } else {
    if (handling.source && PowerAbility1) handling.source->playOneShot(PowerAbility1);
    portal = SuperBullet2;
    TimePortal = 1;
  }
  handling.Cooldown = kCooldown;
  // Tested after the sound, the switch and the cooldown, so an unset portal still uses up its
  // turn.
  if (!portal) return;
  // A portal already out is launched again: off and on, so its lifetime starts over.
  portal->setActive(false);
  // Moved while switched off, so the portal is not active at its old place with the new launch
  // under way.
  portal->transform()->setPosition(transform()->position());
  portal->transform()->setRotation(transform()->rotation());
  portal->setActive(true);
  if (auto* body = portal->getComponent<Rigidbody>()) {
    // Without this, speed left from an earlier launch would add to the new impulse.
    body->setVelocity({});
    // In the portal's own frame, which is the gun's as it leaves the barrel.
    body->addForce(BulletSpeed.rotated(transform()->rotation()), ForceMode::Impulse);
  }
}

void PortalGun::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(rb);
  map.remap(SuperBullet1);
  map.remap(SuperBullet2);
  map.remap(gunsprite);
}
