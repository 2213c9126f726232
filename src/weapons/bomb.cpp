/*
 * Steers the thrower and throws pooled bombs when the stick is let go. Each step counts the
 * cooldown down, applies the steering, stores the last non-zero aim and arms the hit once the
 * cooldown is over. A release then restarts the cooldown and launches a switched-off bomb along
 * the stored aim.
 */
#include "weapons/bomb.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr int kCooldown = 70;
// Only a starting cooldown from the scene reaches this: the thrower is then carried along its aim.
constexpr int kCarriedFrom = 221;
constexpr float kSpinPerSpeed = 2;
constexpr float kThrowNudge = 0.5f;
}  // namespace

void bomb::start() {
  handling.startByName(world(), true);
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
  handling.Cooldown -= 1;
  handling.timeFirsAtt += 1;

  if (rb) {
    if (handling.Cooldown >= kCarriedFrom)
      rb->movePosition(rb->position() + handling.Power * speed * dt);
    else
      rb->setConstraints(Constraints::None);
  }

  handling.direction = handling.readSteering().normalized();
  if (rb) rb->addForce(handling.direction * handling.maniment * dt);
  // A release comes with the steering at zero, so the throw needs this kept aim.
  if (handling.direction != Vector2{}) handling.Power = handling.direction;

  if (handling.Cooldown <= 0) {
    if (gunsprite) gunsprite->color = Color(0, 0, 0, 1);
    handling.arm(handling.direction);
  } else if (gunsprite) {
    gunsprite->color = Color(1, 1, 1, 1);
  }

  if (!WeaponControl::release(handling.directionChosen, handling.source, PowerAbility)) return;
  // Set before the pool is searched, so a release with no free bomb still costs 70 steps.
  handling.Cooldown = kCooldown;
  // A pool run dry skips the throw; it never grows.
  GameObject* thrown = freeBomb();
  if (!thrown) return;
  thrown->transform()->setPosition(transform()->position());
  thrown->transform()->setRotation(transform()->rotation());
  thrown->setActive(true);
  if (auto* body = thrown->getComponent<Rigidbody>()) {
    // A reused bomb may still carry its last flight's motion, which would add to the impulse.
    body->setVelocity({});
    body->setAngularVelocity(0);
    // With Power (1, 0) and Speed 10 the impulse is (10, 0) and the torque 20.
    body->addForce(handling.Power * Speed, ForceMode::Impulse);
    body->addTorque(kSpinPerSpeed * Speed);
  }
  if (rb) rb->movePosition(rb->position() + handling.Power * speed * kThrowNudge * dt);
}

void bomb::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  for (GameObject*& b : SuperBullet) map.remap(b);
  map.remap(rb);
  map.remap(gunsprite);
}
