#include "weapons/Boomerang.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"

namespace {
constexpr int kFirstFighterLayer = 8;
constexpr int kSecondFighterLayer = 11;
constexpr int kPassThroughLayer = 20;
constexpr float kSpinPerSpeed = 5;
constexpr int kCatchAfterSteps = 20;  // away for more than this before it can be caught
constexpr float kCatchDistance = 5;
constexpr float kMaxSpeed = 50;       // units per second
constexpr int kLayerBackAt = 2;       // TimeRepear value at which the pieces collide again
constexpr int kKickAt = 2;            // timeRecoverBoomerang value at which the return kick fires
constexpr int kKickRepeat = 40;       // another kick 38 steps later while not caught
constexpr float kKickFactor = 3;
constexpr int kPassThroughSteps = 20;
constexpr int kKickAfterFighterHit = 80;
constexpr int kKickAfterClash = 40;
constexpr float kClashKnockDivisor = 7;
}  // namespace

void Boomerang::start() {
  handling.startFromRegistry();
  rb = getComponent<Rigidbody>();
  InitialLayer = gameObject()->layer();
  if (BoomGrab) BoomGrab->setEnabled(true);
  if (bras) gripAngle_ = transform()->rotation() - bras->transform()->rotation();
  handling.offerAbility(this);
}

void Boomerang::PlayEffect() {
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

bool Boomerang::held() const { return BoomGrab && BoomGrab->enabled(); }

Vector2 Boomerang::towardsHand() const {
  return bras ? bras->transform()->position().xy() - transform()->position().xy() : Vector2{};
}

void Boomerang::physicsStep() {
  handling.timeFirsAtt += 1;
  Distance = towardsHand().length();

  // The spring home, growing with the square of the distance; while held the hinge takes it.
  if (rb) rb->addForce(towardsHand() * retrunspeed * std::fabs(Distance / 5));

  handling.direction = handling.readSteering().normalized();
  if (handling.direction != Vector2{}) power = handling.direction;

  // No cooldown: only a boomerang in the hand can be armed or released.
  if (held()) handling.arm(handling.direction);

  // The throw; a release pending while the boomerang is away waits.
  if (held() && WeaponControl::release(handling.directionChosen, handling.source, PowerAbility)) {
    BoomGrab->setEnabled(false);
    if (rb) {
      rb->addForce(power * speed, ForceMode::Impulse);
      // Spun the other way by the second fighter, whose boomerang is the mirror image.
      rb->addTorque((handling.PlayerOneOrTwo ? -1.0f : 1.0f) * speed * kSpinPerSpeed);
    }
    timeRecoverBoomerang = 0;
  }

  if (BoomGrab && !held()) {
    timeToRetakeBoomerang += 1;
    if (timeToRetakeBoomerang > kCatchAfterSteps && Distance < kCatchDistance) {
      // Into the hand before the grip closes, so the hinge does not yank the arm.
      if (rb && bras) {
        rb->setPosition(bras->transform()->position().xy());
        rb->setRotation(bras->transform()->rotation() + gripAngle_);
        rb->setVelocity({});
        rb->setAngularVelocity(0);
      }
      BoomGrab->setEnabled(true);
      timeToRetakeBoomerang = 0;
      // A press made while it flew is dropped, armed state and all: left armed, it would
      // throw the boomerang again the moment it is caught.
      handling.directionChosen = false;
      handling.PowerhitReady = false;
    }
  }

  if (rb) {
    Vector2 velocity = rb->velocity();
    Veloce = velocity.length();
    if (Veloce > kMaxSpeed) rb->setVelocity(velocity * (kMaxSpeed / Veloce));
  }

  if (TimeRepear > 0) {
    TimeRepear -= 1;
    if (TimeRepear <= kLayerBackAt) {
      gameObject()->setLayer(InitialLayer);
      if (AutreBoomerang) AutreBoomerang->setLayer(InitialLayer);
    }
  }

  if (timeRecoverBoomerang > 0) {
    timeRecoverBoomerang -= 1;
    if (timeRecoverBoomerang == kKickAt) {
      Log::info("BOOMERANG RETOURNE");
      if (rb) rb->addForce(towardsHand() * retrunspeed * kKickFactor, ForceMode::Impulse);
      if (!held()) timeRecoverBoomerang = kKickRepeat;
    }
  }
}

void Boomerang::passThrough(int steps) {
  gameObject()->setLayer(kPassThroughLayer);
  if (AutreBoomerang) AutreBoomerang->setLayer(kPassThroughLayer);
  TimeRepear = steps;
}

void Boomerang::flash(Vector2 point) {
  if (!explosion) return;
  explosion->setActive(false);
  explosion->setActive(true);
  explosion->transform()->setPosition({point.x, point.y, 0});
}

void Boomerang::onCollisionEnter(const Collision& collision) {
  if (held() || !collision.gameObject) return;
  int layer = collision.gameObject->layer();
  if (layer == kFirstFighterLayer || layer == kSecondFighterLayer) {
    passThrough(kPassThroughSteps);
    for (Vector2 point : collision.contacts) flash(point);
    timeRecoverBoomerang = kKickAfterFighterHit;
  } else if (collision.gameObject->compareTag("arme")) {
    passThrough(kPassThroughSteps);
    timeRecoverBoomerang = kKickAfterClash;
    for (Vector2 point : collision.contacts) {
      flash(point);
      if (rb) rb->addForce(towardsHand() * retrunspeed / kClashKnockDivisor * std::fabs(Distance / 5), ForceMode::Impulse);
    }
  }
}

void Boomerang::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(bras);
  map.remap(rb);
  map.remap(BoomGrab);
  map.remap(AutreBoomerang);
  map.remap(explosion);
}
