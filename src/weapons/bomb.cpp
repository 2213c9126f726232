/*
 * Throws pooled bombs along the last aim and pushes the thrower about with the steering. Each
 * physics step updates the counters, moves the thrower, reads the steering, arms once the cooldown
 * is over and then handles a release. The aim is kept in Power across steps, because steering is
 * zero at the moment a hit is released.
 */
#include "weapons/bomb.h"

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
constexpr int kCooldown = 70;
// Only a starting cooldown from the scene reaches this: the thrower is then carried along its aim.
constexpr int kCarriedFrom = 221;
constexpr float kSpinPerSpeed = 2;
constexpr float kThrowNudge = 0.5f;
}  // namespace

void bomb::start() {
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

GameObject* bomb::freeBomb() const {
  for (GameObject* b : SuperBullet)
    if (b && !b->activeSelf()) return b;
  return nullptr;
}

void bomb::physicsStep() {
  const float dt = world().time().fixedDeltaTime;
  CoolDownShoot += 1;
  Cooldown -= 1;
  timeFirsAtt += 1;

  if (rb) {
    // A scene cooldown of 230 is 229 at the first test, so the carry lasts nine steps, 229 to 221.
    if (Cooldown >= kCarriedFrom)
      rb->movePosition(rb->position() + Power * speed * dt);
    else
      rb->setConstraints(Constraints::None);
  }

  direction = WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, joyStick, JoystickOnZero).normalized();
  if (rb) rb->addForce(direction * maniment * dt);
  // Only a real push replaces the aim; storing the zero of a release would throw the bomb with no
  // impulse.
  if (direction != Vector2{}) Power = direction;

  if (Cooldown <= 0) {
    // The colour is chosen before the release below, so the thrower turns white one step after a
    // throw.
    if (gunsprite) gunsprite->color = Color(0, 0, 0, 1);
    WeaponControl::arm({PowerhitReady, directionChosen}, direction, timeFirsAtt, JoystickOnZero);
  } else if (gunsprite) {
    gunsprite->color = Color(1, 1, 1, 1);
  }

  if (!WeaponControl::release(directionChosen, source, PowerAbility)) return;
  // Set before the pool is searched, so a release with no free bomb still costs the full 70 steps.
  Cooldown = kCooldown;
  // A pool run dry skips the throw; it never grows.
  GameObject* thrown = freeBomb();
  if (!thrown) return;
  thrown->transform()->setPosition(transform()->position());
  thrown->transform()->setRotation(transform()->rotation());
  thrown->setActive(true);
  if (auto* body = thrown->getComponent<Rigidbody>()) {
    // Motion left from the bomb's last flight would otherwise add to the new impulse.
    body->setVelocity({});
    body->setAngularVelocity(0);
    body->addForce(Power * Speed, ForceMode::Impulse);
    body->addTorque(kSpinPerSpeed * Speed);
  }
  // A small step along the aim: with speed 4 and a 0.02 s step it is 4 * 0.5 * 0.02 = 0.04 units.
  if (rb) rb->movePosition(rb->position() + Power * speed * kThrowNudge * dt);
}

void bomb::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(Manager);
  map.remap(gManag);
  map.remap(SkinChoose);
  // Taken by reference so the pool's own entries are rewritten, not copies.
  for (GameObject*& b : SuperBullet) map.remap(b);
  map.remap(rb);
  map.remap(gunsprite);
}
