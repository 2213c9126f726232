#include "weapons/grappin.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"
#include "engine/core/DeterministicMath.h"

namespace {
constexpr int kFirstFighterLayer = 8;
constexpr int kSecondFighterLayer = 11;
constexpr int kFlightSteps = 60;       // a hook that hits nothing comes home 59 steps after the shot
constexpr int kRecallAfterContact = 200;
constexpr float kShootBoost = 1.08f;
constexpr float kHomeDistance = 2;     // an anchored hook this close to the arm comes home
constexpr int kStepsPerUnit = 100;     // anchoring lasts this many steps per unit of rope
constexpr float kAnchoredDrag = 100, kAnchoredAngularDrag = 50;
constexpr float kFlightDrag = 0, kFlightAngularDrag = 1;
// Every contact restarts the recall, so a hook in a scuffle could stay out for good: past
// this many steps it comes home whatever it touches.
constexpr int kLongestFlight = 400;

bool anchorsOn(const GameObject* other) {
  for (const char* tag : {"mur", "rebond", "sol", "arme", "blue", "red"})
    if (other->compareTag(tag)) return true;
  return other->layer() == kFirstFighterLayer || other->layer() == kSecondFighterLayer;
}
}  // namespace

void grappin::start() {
  handling.startFromRegistry();
  rb = getComponent<Rigidbody>();
  handling.offerAbility(this);
  show(GrabShoot, false);
  if (filDuGrappin) filDuGrappin->gameObject()->setActive(false);
  if (GrabShoot)
    if (auto* body = GrabShoot->getComponent<Rigidbody>()) body->setConstraints(Constraints::FreezeAll);
  isGrab = true;
  if (bras) gripAngle_ = transform()->rotation() - bras->transform()->rotation();
}

void grappin::PlayEffect() {
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

void grappin::show(GameObject* hook, bool visible) {
  if (!hook) return;
  if (auto* collider = hook->getComponent<Collider>()) collider->setEnabled(visible);
  if (auto* sprite = hook->getComponent<SpriteRenderer>()) sprite->setEnabled(visible);
}

void grappin::collapseRope() {
  if (!filDuGrappin) return;
  Vector2 here = transform()->position().xy();
  filDuGrappin->setPositions({here, here});
}

// Drops a pending shot, armed state and all (left armed, it would fire the moment the
// hook is home), and stops the hook.
void grappin::stop() {
  handling.directionChosen = false;
  handling.PowerhitReady = false;
  if (rb) rb->setVelocity({});
}

Rigidbody* grappin::restingBody() const {
  // The resting hook's collider may join the weapon's own body.
  if (!GrabStatic) return nullptr;
  if (auto* own = GrabStatic->getComponent<Rigidbody>()) return own;
  return GrabStatic->getComponentInParent<Rigidbody>();
}

void grappin::bringHome() {
  // Back in the hand before the grip closes, so the hinge does not yank the arm across.
  if (GrabJoint && !GrabJoint->enabled() && bras) {
    if (rb) {
      rb->setPosition(bras->transform()->position().xy());
      rb->setRotation(bras->transform()->rotation() + gripAngle_);
      rb->setVelocity({});
      rb->setAngularVelocity(0);
    }
    GrabJoint->setEnabled(true);
  }
  timeOut = 0;
  show(GrabStatic, true);
  if (GrabShoot) {
    if (auto* body = GrabShoot->getComponent<Rigidbody>()) body->setConstraints(Constraints::FreezeAll);
    show(GrabShoot, false);
  }
  collapseRope();
  if (filDuGrappin) filDuGrappin->gameObject()->setActive(false);
  isGrab = true;
  GrabCount = 0;
}

void grappin::physicsStep() {
  const float dt = world().time().fixedDeltaTime;
  handling.Cooldown -= 1;
  handling.timeFirsAtt += 1;

  Vector2 arm = bras ? bras->transform()->position().xy() : Vector2{};
  Vector2 hook = transform()->position().xy();
  if (filDuGrappin) filDuGrappin->setPositions({hook, arm});
  Distance = Vector2::distance(hook, arm);

  handling.direction = handling.readSteering().normalized();
  if (handling.direction != Vector2{}) power = handling.direction;
  if (rb) rb->addForce(handling.direction * speed * dt);

  if (handling.Cooldown <= 0) {
    handling.arm(handling.direction);
  }

  // The shot needs the hook home; a release made while it is out stays pending.
  if (handling.directionChosen && isGrab) {
    timeGrab = kFlightSteps;
    if (handling.source && PowerAbility) handling.source->playOneShot(PowerAbility);
    handling.directionChosen = false;
    if (rb) {
      rb->setLinearDrag(kFlightDrag);
      rb->setAngularDrag(kFlightAngularDrag);
    }
    collapseRope();
    show(GrabStatic, false);
    if (GrabShoot && GrabStatic) {
      auto* body = GrabShoot->getComponent<Rigidbody>();
      if (body) body->setConstraints(Constraints::FreezeAll);
      GrabShoot->transform()->setPosition(GrabStatic->transform()->position());
      GrabShoot->transform()->setRotation(GrabStatic->transform()->rotation());
      show(GrabShoot, true);
      if (body) body->setConstraints(Constraints::None);
    }
    if (GrabJoint) GrabJoint->setEnabled(false);
    if (rb) rb->addRelativeForce({0, shoot * kShootBoost}, ForceMode::Impulse);
    if (filDuGrappin) filDuGrappin->gameObject()->setActive(true);
    isGrab = false;
  } else if (handling.directionChosen) {
    isGrab = false;
  }

  GrabCount -= 1;
  if (GrabCount < 1) {
    if (Rigidbody* body = restingBody()) body->addForce(handling.direction * handling.maniment * dt);
  } else {
    // Anchored: the arm is reeled towards the hook (a positive reel along the hook-to-arm
    // line would push it away, and the anchoring would only end on time).
    if (!isGrab && bras && Distance > 1) {
      if (auto* armBody = bras->getComponent<Rigidbody>()) {
        Vector2 towardsHook = (hook - arm).normalized();
        armBody->movePosition(armBody->position() + towardsHook * reel * detmath::log(Distance) * dt);
      }
    }
    if (Distance < kHomeDistance) bringHome();
  }

  if (timeGrab > 0) {
    timeGrab -= 1;
    if (timeGrab == 1) {
      if (handling.directionChosen) stop();
      bringHome();
    }
  }

  if (!isGrab && ++timeOut > kLongestFlight) {
    if (handling.directionChosen) stop();
    bringHome();
  }
}

void grappin::onCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  if (anchorsOn(other)) {
    timeGrab = kRecallAfterContact;
    if (GrabCount < 0) {
      GrabCount = static_cast<int>(std::nearbyint(Distance)) * kStepsPerUnit;
      if (rb) {
        rb->setLinearDrag(kAnchoredDrag);
        rb->setAngularDrag(kAnchoredAngularDrag);
      }
    }
    collapseRope();
  } else if (other->compareTag("Untagged")) {
    if (handling.directionChosen) stop();
    bringHome();
  }
}

void grappin::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(bras);
  map.remap(filDuGrappin);
  map.remap(rb);
  map.remap(GrabStatic);
  map.remap(GrabShoot);
  map.remap(GrabJoint);
}
