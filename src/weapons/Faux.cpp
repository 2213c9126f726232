#include "weapons/Faux.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr int kCooldown = 200;    // steps from one ghost swing to the next
constexpr int kSwingEnd = 150;    // the swing snaps back when the cooldown reaches this
constexpr int kAlignedFrom = 126;  // held in line with the arm down to here
constexpr float kSwingForce = 10000;
constexpr float kGrowth = 4;  // the ghost blade's length, relative to the blade
constexpr float kGhostAlpha = 0.3f;

void setAlpha(SpriteRenderer* sprite, float alpha) {
  if (sprite) sprite->color.a = alpha;
}
}  // namespace

void Faux::start() {
  handling.startFromRegistry();
  rb = getComponent<Rigidbody>();
  handling.offerAbility(this);
}

void Faux::PlayEffect() {
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

void Faux::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  handling.timeFirsAtt += 1;
  handling.Cooldown -= 1;

  if (rb) rb->addForce(handling.direction * handling.maniment * dt);  // still last step's direction

  handling.aim();
  if (handling.Cooldown <= 0) {
    handling.arm(handling.direction);
    if (Effect) Effect->setActive(false);
  }

  if (WeaponControl::release(handling.directionChosen, handling.source, PowerAbility)) ghostSwing();
  if (handling.Cooldown == kSwingEnd) endSwing();
  if (handling.Cooldown >= kAlignedFrom && handling.Cooldown < kSwingEnd && rb && Bras)
    rb->setRotation(Bras->rotation());
  if (handling.Cooldown > kSwingEnd && rb) rb->addRelativeForce({0, kSwingForce * dt});
}

void Faux::ghostSwing() {
  // A swing already running keeps its length: it grows only once.
  bool swinging = handling.Cooldown > kSwingEnd;
  handling.Cooldown = kCooldown;
  if (auto* hinge = getComponent<HingeJoint>()) hinge->setUseLimits(false);
  if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
  setAlpha(getComponent<SpriteRenderer>(), kGhostAlpha);
  if (!swinging) {
    Vector3 s = transform()->localScale();
    transform()->setLocalScale({s.x, kGrowth * s.y, 1});
  }
  if (Effect) Effect->setActive(true);
}

void Faux::endSwing() {
  if (auto* hinge = getComponent<HingeJoint>()) hinge->setUseLimits(true);
  // Back to its length before the collider returns: a collider takes its shape from the
  // scale it is enabled at, and would stay four times as long and far.
  Vector3 s = transform()->localScale();
  transform()->setLocalScale({s.x, s.y / kGrowth, 1});
  if (auto* collider = getComponent<Collider>()) collider->setEnabled(true);
  setAlpha(getComponent<SpriteRenderer>(), 1);
  if (rb && Bras) rb->setRotation(Bras->rotation());
}

void Faux::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(rb);
  map.remap(Bras);
  map.remap(Effect);
}
