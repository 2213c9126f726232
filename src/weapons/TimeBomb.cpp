#include "weapons/TimeBomb.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/WorldText.h"

namespace {
constexpr int kCountFrom = 15;  // seconds
}  // namespace

TimeBomb::TimeBomb() { bindMethod("Bommbedelay", &TimeBomb::Bommbedelay); }

void TimeBomb::start() {
  rb = getComponent<Rigidbody>();
  restartCount();
}

// A pooled bomb is thrown many times: each throw counts from 15 again and flies free,
// not frozen where the last one went off.
void TimeBomb::onEnable() {
  if (!rb) return;  // the first enable comes before start, which counts
  rb->setConstraints(Constraints::None);
  restartCount();
}

void TimeBomb::restartCount() {
  timeToActivate = kCountFrom;
  wentOff_ = false;
  showCount();
  cancelInvoke("Bommbedelay");
  invokeRepeating("Bommbedelay", 1, 1);
}

void TimeBomb::showCount() {
  if (!TimeBombe) return;
  if (auto* text = TimeBombe->getComponent<WorldText>()) text->text = std::to_string(timeToActivate);
}

void TimeBomb::Bommbedelay() {
  timeToActivate -= 1;
  showCount();
}

void TimeBomb::physicsStep() {
  if (timeToActivate != 0) return;
  // One blast per count, even if the blast is over before the second is.
  if (Explosion && !wentOff_) {
    Explosion->setActive(false);
    Explosion->transform()->setPosition(transform()->position());
    Explosion->setActive(true);
  }
  wentOff_ = true;
  if (rb) rb->setConstraints(Constraints::FreezeAll);
}

void TimeBomb::onCloned(const CloneMap& map) {
  map.remap(Explosion);
  map.remap(TimeBombe);
  map.remap(rb);
}
