#include "arenas/chutebloc.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace {
constexpr float kTouchedSize = 7.0592f;
constexpr float kHeightRatio = 2.96f;
}  // namespace

void chutebloc::awake() { wholeScale_ = transform()->localScale(); }

void chutebloc::onEnable() {
  // A block that shrank away comes back whole: otherwise a reused block would vanish
  // on its first step and a spawner's pool could never refill the arena.
  if (time != 0) {
    time = 0;
    transform()->setLocalScale(wholeScale_);
    if (auto* box = getComponent<BoxCollider>()) box->setSize(box->size());
  }
}

void chutebloc::onCollisionEnter(const Collision&) {
  if (time == 0) time = kTouchedSize;
}

void chutebloc::physicsStep() {
  if (time <= 0) return;
  transform()->setLocalScale({time, time / kHeightRatio, time});
  // The collider takes the new size at once.
  if (auto* box = getComponent<BoxCollider>()) box->setSize(box->size());
  time -= 0.02f;
  if (time < 0.05f) gameObject()->setActive(false);
}
