/*
 * Steering does two jobs here: each physics step it pushes the gun's body and, once the cooldown
 * is over, it may arm a shot. The shot is carried out at the end of the same step: TimePortal
 * picks the portal and its sound, then the portal is placed and pushed according to the gun's own
 * position and rotation.
 */
#include "weapons/PortalGun.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/GameManager.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr int kCooldown = 20;
}  // namespace

void PortalGun::start() {
  if (!source)
    if (GameObject* shared = world().find("SoundEffect")) source = shared->getComponent<SoundSource>();
  Manager = world().find("GameManager");
  if (Manager) gManag = Manager->getComponent<GameManager>();
  if (GameObject* again = world().find("GameManager")) SkinChoose = again->getComponent<GameManager>();
  if (PlayerOneOrTwo)
    if (GameObject* bout = world().find("bout2")) DirPlayer = bout->getComponent<PlayerDirection>();
  rb = getComponent<Rigidbody>();
  gunsprite = getComponent<SpriteRenderer>();
}

void PortalGun::physicsStep() {
  const float dt = world().time().fixedDeltaTime;
  Cooldown -= 1;
  timeFirsAtt += 1;
  // Clears any freeze put on the gun since its last step, so the push below can move it.
  if (rb) rb->setConstraints(Constraints::None);

  direction = WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, joyStick, JoystickOnZero).normalized();
  if (rb) rb->addForce(direction * maniment * dt);
  if (direction != Vector2{}) Power = direction;

  if (Cooldown <= 0) {
    WeaponControl::arm({PowerhitReady, directionChosen}, direction, timeFirsAtt, JoystickOnZero);
  }

  if (!directionChosen) return;
  // Cleared before the null test further down can return, so one request never fires twice.
  directionChosen = false;
  BulletSpeed.x = -Speed;
  GameObject* portal;
  if (TimePortal != 0) {
    if (source && PowerAbility2) source->playOneShot(PowerAbility2);
    portal = SuperBullet1;
    TimePortal = 0;
  } else {
    if (source && PowerAbility1) source->playOneShot(PowerAbility1);
    portal = SuperBullet2;
    TimePortal = 1;
  }
  Cooldown = kCooldown;
  // With no portal assigned the shot still counts: the turn has passed on and the wait has begun.
  if (!portal) return;
  // A portal already out is launched again: off and on, so its lifetime starts over.
  portal->setActive(false);
  // Placed while switched off, so it comes on at the gun and not where its last flight ended.
  portal->transform()->setPosition(transform()->position());
  portal->transform()->setRotation(transform()->rotation());
  portal->setActive(true);
  if (auto* body = portal->getComponent<Rigidbody>()) {
    // Speed left from an earlier flight would add to the impulse. With BulletSpeed.y at 0, a gun
    // at 0 degrees pushes by (-Speed, 0) and one at 90 degrees by (0, -Speed).
    body->setVelocity({});
    // In the portal's own frame, which is the gun's as it leaves the barrel.
    body->addForce(BulletSpeed.rotated(transform()->rotation()), ForceMode::Impulse);
  }
}

void PortalGun::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(rb);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(Manager);
  map.remap(gManag);
  map.remap(SkinChoose);
  map.remap(SuperBullet1);
  map.remap(SuperBullet2);
  map.remap(gunsprite);
}
