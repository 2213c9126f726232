#include "weapons/Arc.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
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
  handling.startByName(world(), false);
  rb = getComponent<Rigidbody>();
  for (GameObject* a : SuperBullet)
    if (a) a->setActive(false);
  handling.offerAbility(this);
}

void Arc::PlayEffect() {
  handling.Cooldown = -1;
  if (ArcFil && Bras && AttachFil1 && AttachFil2) {
    if (ArcFil->positionCount() < 3) ArcFil->setPositionCount(3);
    ArcFil->setPosition(0, AttachFil1->transform()->position().xy());
    ArcFil->setPosition(1, Bras->transform()->position().xy());
    ArcFil->setPosition(2, AttachFil2->transform()->position().xy());
  }
  loose();
}

void Arc::restoreFighter() {
  if (!PlayerParent) return;
  const int layer = handling.PlayerOneOrTwo ? kSecondFighterLayer : kFirstFighterLayer;
  for (SpriteRenderer* sprite : PlayerParent->getComponentsInChildren<SpriteRenderer>(true)) {
    // Weapons keep their own layer: on the fighter's they would strike the ground.
    if (sprite->gameObject()->tag() == "arme") continue;
    sprite->color.a = 1;
    sprite->gameObject()->setLayer(layer);
  }
}

void Arc::physicsStep() {
  const float dt = world().time().fixedDeltaTime;
  handling.Cooldown -= 1;
  CooldownUlt -= 1;
  CoolDownShoot += 1;
  handling.timeFirsAtt += 1;

  if (CooldownUlt == kRestoreAt) restoreFighter();
  if (CooldownUlt < 0 && gunsprite)
    gunsprite->color = handling.PlayerOneOrTwo ? Color(1, 0, 0, 1) : Color(0, 0.7f, 1, 1);
  if (handling.Cooldown <= kUnlockAt && rb) rb->setConstraints(Constraints::None);

  handling.direction = handling.readSteering().normalized();
  if (rb) rb->addForce(handling.direction * handling.maniment * dt);
  if (handling.direction != Vector2{}) handling.Power = handling.direction;

  // Drawing: the forearm pulls back against the aim while the bow arm pushes along it.
  if (handling.Cooldown <= 0 && handling.direction.length() > WeaponControl::kArmThreshold) {
    if (Rigidbody* forearm = bodyOf(AvantBras)) forearm->addForce((Vector2{0, 0.2f} - handling.direction) * 300 / 3);
    if (Rigidbody* arm = bodyOf(Bras)) arm->addForce((handling.direction + Vector2{0, 0.4f}) * 100 / 3);
  }

  if (CooldownUlt < 0)
    handling.arm(handling.direction);

  // The dash, silent.
  if (WeaponControl::release(handling.directionChosen, nullptr, nullptr)) {
    CooldownUlt = kDashCooldown;
    if (gunsprite) gunsprite->color = Color(0, 0, 0, 1);
    if (Rigidbody* body = bodyOf(Corps)) body->addForce(handling.Power * dash, ForceMode::Impulse);
  }

  if (handling.timeFirsAtt > WeaponControl::kWarmUpSteps && handling.direction != Vector2{}) {
    if (CoolDownShoot == kDrawSoundAt && handling.source && PowerAbility) handling.source->playOneShot(PowerAbility);
    if (CoolDownShoot >= kShotGap) {
      CoolDownShoot = 0;
      loose();
    }
  }
}

void Arc::loose() {
  // A dry pool skips the shot.
  GameObject* shot = Pools::firstFree(SuperBullet);
  if (!shot) return;
  BulletSpeed.y = Speed;
  Pools::launch(shot, transform()->position().xy(), transform()->rotation());
  Transform* t = shot->transform();
  t->translate(Vector3(t->up() * kArrowLift));
  if (Rigidbody* body = shot->getComponent<Rigidbody>()) {
    body->setPosition(t->position().xy());
    body->addRelativeForce(BulletSpeed * kArrowImpulse, ForceMode::Impulse);
  }
  handling.Cooldown = kShotPause;
  if (rb) rb->setConstraints(Constraints::FreezeRotation);
  Log::info("fIRE");
}

void Arc::lateUpdate() {
  if (handling.Cooldown >= kStringIdleFrom || !ArcFil || !AttachFil1 || !AttachFil2) return;
  if (ArcFil->positionCount() < 3) ArcFil->setPositionCount(3);
  Vector2 start = AttachFil1->transform()->position().xy();
  ArcFil->setPosition(0, start);
  ArcFil->setPosition(1, start);
  ArcFil->setPosition(2, AttachFil2->transform()->position().xy());
  if (handling.Cooldown <= 0 && handling.direction.length() > WeaponControl::kArmThreshold && Bras)
    ArcFil->setPosition(1, Bras->transform()->position().xy());  // drawn back to the hand
}

void Arc::onCloned(const CloneMap& map) {
  handling.onCloned(map);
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
