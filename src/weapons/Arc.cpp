/*
 * Runs the bow from step counters. Each physics step advances them, reads the aim, steers the bow,
 * pulls the arms, handles the dash and, while the aim is held, looses an arrow from a reusable
 * pool. Cooldown governs drawing, CoolDownShoot the rhythm of the arrows and CooldownUlt the dash.
 * lateUpdate() then redraws the string from where the arms and attachment points are, and the
 * special-effect button reaches loose() by way of PlayEffect().
 */
#include "weapons/Arc.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/GameManager.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kShotPause = 30;       // steps the string rests after a shot
constexpr int kDashCooldown = 200;   // steps between dashes
constexpr int kRestoreAt = 160;      // the fighter's look comes back 40 steps after a dash
constexpr int kUnlockAt = 190;       // a shot's rotation lock is cleared from here down
constexpr int kDrawSoundAt = 35;     // steps after a shot
constexpr int kShotGap = 50;         // steps between arrows
constexpr int kStringIdleFrom = 50;  // the string is left alone while the pause is at least this
constexpr float kArrowImpulse = 1.23f;  // times BulletSpeed
constexpr float kArrowLift = 0.5f;      // along the arrow's own up axis, once placed
constexpr int kFirstFighterLayer = 8;
constexpr int kSecondFighterLayer = 11;

// Lets callers test one pointer for a part that was never assigned as well as for one without a
// body.
Rigidbody* bodyOf(GameObject* o) { return o ? o->getComponent<Rigidbody>() : nullptr; }
}  // namespace

void Arc::start() {
  WeaponControl::wireByName(world(), PlayerOneOrTwo, source, Manager, gManag, SkinChoose, nullptr);
  rb = getComponent<Rigidbody>();
  // The pool hands out arrows that are free, so all of them start switched off.
  for (GameObject* a : SuperBullet)
    if (a) a->setActive(false);
  // The button's callback holds a checked reference instead of a bare this, because it may be
  // called after the bow is gone.
  ComponentRef<Arc> self(this);
  WeaponControl::offerAbility(
      DirPlayer,
      [self] {
        if (self) self->PlayEffect();
      },
      WeaponIcon);
}

void Arc::PlayEffect() {
  // If an arrow is free, loose() raises this to 30 again; with a dry pool it stays at -1 and the
  // bow counts as ready to draw. CoolDownShoot is not touched, so a button arrow does not delay
  // the next timed one.
  Cooldown = -1;
  if (ArcFil && Bras && AttachFil1 && AttachFil2) {
    // The three points must exist before they are set.
    if (ArcFil->positionCount() < 3) ArcFil->setPositionCount(3);
    ArcFil->setPosition(0, AttachFil1->transform()->position().xy());
    ArcFil->setPosition(1, Bras->transform()->position().xy());
    ArcFil->setPosition(2, AttachFil2->transform()->position().xy());
  }
  loose();
}

void Arc::restoreFighter() {
  if (!PlayerParent) return;
  const int layer = PlayerOneOrTwo ? kSecondFighterLayer : kFirstFighterLayer;
  // Passing true includes inactive children, so parts that are switched off are restored too.
  for (SpriteRenderer* sprite : PlayerParent->getComponentsInChildren<SpriteRenderer>(true)) {
    // Weapons keep their own layer: on the fighter's they would strike the ground.
    if (sprite->gameObject()->tag() == "arme") continue;
    sprite->color.a = 1;
    sprite->gameObject()->setLayer(layer);
  }
}

void Arc::physicsStep() {
  const float dt = world().time().fixedDeltaTime;
  // The counters have no floor or ceiling; Cooldown and CooldownUlt simply run on below zero, and
  // the tests below compare against thresholds.
  Cooldown -= 1;
  CooldownUlt -= 1;
  CoolDownShoot += 1;
  timeFirsAtt += 1;

  // Equality makes this run once per dash, as the counter passes 160 on its way down from 200.
  if (CooldownUlt == kRestoreAt) restoreFighter();
  // Back to the side's colour once the dash is available again, 201 steps after the last one; the
  // dash itself paints the sprite black.
  if (CooldownUlt < 0 && gunsprite) gunsprite->color = PlayerOneOrTwo ? Color(1, 0, 0, 1) : Color(0, 0.7f, 1, 1);
  if (Cooldown <= kUnlockAt && rb) rb->setConstraints(Constraints::None);

  direction = WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, joyStick, JoystickOnZero).normalized();
  if (rb) rb->addForce(direction * maniment * dt);
  // Keeps the last aim that was not zero, because the stick may already be centred when the dash
  // is released.
  if (direction != Vector2{}) Power = direction;

  // Drawing: the forearm pulls back against the aim while the bow arm pushes along it.
  if (Cooldown <= 0 && direction.length() > WeaponControl::kArmThreshold) {
    // Aiming right, at (1, 0), gives the forearm a force of (-100, 20) and the bow arm about (33,
    // 13). The added y parts lift both arms a little.
    if (Rigidbody* forearm = bodyOf(AvantBras)) forearm->addForce((Vector2{0, 0.2f} - direction) * 300 / 3);
    if (Rigidbody* arm = bodyOf(Bras)) arm->addForce((direction + Vector2{0, 0.4f}) * 100 / 3);
  }

  if (CooldownUlt < 0)
    WeaponControl::arm({PowerhitReady, directionChosen}, direction, timeFirsAtt, JoystickOnZero);

  // The dash, silent.
  if (WeaponControl::release(directionChosen, nullptr, nullptr)) {
    // Shuts off arming until the counter falls below 0 again.
    CooldownUlt = kDashCooldown;
    if (gunsprite) gunsprite->color = Color(0, 0, 0, 1);
    if (Rigidbody* body = bodyOf(Corps)) body->addForce(Power * dash, ForceMode::Impulse);
  }

  if (timeFirsAtt > WeaponControl::kWarmUpSteps && direction != Vector2{}) {
    // With the aim held, a cycle runs from one shot: the arms start to pull at step 30, this sound
    // plays at 35 and the next arrow leaves at 50. If the stick is centred on step 35, the sound
    // is skipped for that cycle.
    if (CoolDownShoot == kDrawSoundAt && source && PowerAbility) source->playOneShot(PowerAbility);
    // The counter also runs while the stick is centred, so after a long rest the first push shoots
    // at once, provided the warm-up is over.
    if (CoolDownShoot >= kShotGap) {
      // Reset before loose(), so a shot skipped by a dry pool still costs the full gap.
      CoolDownShoot = 0;
      loose();
    }
  }
}

void Arc::loose() {
  // A dry pool skips the shot.
  GameObject* shot = Pools::firstFree(SuperBullet);
  if (!shot) return;
  // Only y is overwritten; a sideways x set on BulletSpeed is kept.
  BulletSpeed.y = Speed;
  Pools::launch(shot, transform()->position().xy(), transform()->rotation());
  Transform* t = shot->transform();
  t->translate(Vector3(t->up() * kArrowLift));
  if (Rigidbody* body = shot->getComponent<Rigidbody>()) {
    // The body is moved to the lifted position too, so physics starts from the same place as the
    // transform.
    body->setPosition(t->position().xy());
    // The impulse is in the arrow's own frame and so follows the rotation copied from the bow. A
    // Speed of 10 gives 12.3 along its y axis.
    body->addRelativeForce(BulletSpeed * kArrowImpulse, ForceMode::Impulse);
  }
  Cooldown = kShotPause;
  if (rb) rb->setConstraints(Constraints::FreezeRotation);
  Log::info("fIRE");
}

void Arc::lateUpdate() {
  if (Cooldown >= kStringIdleFrom || !ArcFil || !AttachFil1 || !AttachFil2) return;
  if (ArcFil->positionCount() < 3) ArcFil->setPositionCount(3);
  Vector2 start = AttachFil1->transform()->position().xy();
  ArcFil->setPosition(0, start);
  // With the middle point on the first one, the string shows as a straight line between its two
  // ends; the last test moves it to the hand while drawing.
  ArcFil->setPosition(1, start);
  ArcFil->setPosition(2, AttachFil2->transform()->position().xy());
  if (Cooldown <= 0 && direction.length() > WeaponControl::kArmThreshold && Bras)
    ArcFil->setPosition(1, Bras->transform()->position().xy());  // drawn back to the hand
}

// Copied pointers would still refer to the original's objects, so each one is remapped to its
// counterpart. A new pointer field to a scene object needs a line here as well.
void Arc::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(gManag);
  map.remap(SkinChoose);
  map.remap(Manager);
  // Taken by reference so that the vector's own entries change; a copy would leave the clone
  // shooting the original's arrows.
  for (GameObject*& g : SuperBullet) map.remap(g);
  map.remap(rb);
  map.remap(gunsprite);
  map.remap(AvantBras);
  map.remap(Bras);
  map.remap(AttachFil1);
  map.remap(AttachFil2);
  map.remap(ArcFil);
  map.remap(PlayerParent);
  map.remap(Corps);
}
