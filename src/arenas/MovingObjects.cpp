/*
 * A looping tween writes the wanted position into target_, and physicsStep carries the body there.
 * Without a body, the setter moves the transform directly.
 */
#include "arenas/MovingObjects.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

void MovingObjects::start() {
  target_ = transform()->position();
  startRoutine("begin", begin());
}

Routine MovingObjects::begin() {
  co_await WaitSeconds{StartDelay};
  // Read again after the delay, so the glide starts from where the piece is now.
  target_ = transform()->position();
  moving_ = true;
  Rigidbody* body = getComponent<Rigidbody>();
  auto setter = [this, body](Vector3 v) {
    target_ = v;
    if (!body) transform()->setPosition(v);
  };
  // Played back and forth, the two intervals meet at each turn: a LoopDelay of 1 waits 2 s there.
  Tweens::sequence()
      .appendInterval(LoopDelay)
      .append(Tweens::vectorTo([this] { return target_; }, setter, {WhereToMove.x, WhereToMove.y, 0}, Time)
                  .setEase(EaseType))
      .appendInterval(LoopDelay)
      .setLoops(-1, LoopType::Yoyo)
      .setTarget(gameObject());
}

void MovingObjects::physicsStep() {
  if (!moving_) return;
  if (auto* body = getComponent<Rigidbody>()) body->movePosition(target_.xy());
}

void MovingObjects::onCloned(const CloneMap&) { moving_ = false; }
