/*
 * Runs a coin's hop as a chain. Enabling the object schedules Jump by name, Jump starts one tween,
 * and the tween's end calls landed, which deactivates the object so that the next activation can
 * start the chain again.
 */
#include "menus/ReceivedCoins.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"

ReceivedCoins::ReceivedCoins() { bindMethod("Jump", &ReceivedCoins::Jump); }

void ReceivedCoins::onEnable() {
  if (auto* image = getComponent<Image>()) image->setEnabled(true);
  // A coin shown again mid-flight starts over from where it began.
  if (!flying_) _startingPos = transform()->localPosition();
  // The old tween goes first, or it would keep moving the coin during the new delay.
  Tweens::killTweensOf(gameObject());
  transform()->setLocalPosition(_startingPos);
  flying_ = true;
  invoke("Jump", Random::range(0.0f, kMaxStartDelay));
}

void ReceivedCoins::Jump() {
  Transform* t = transform();
  const Vector3 from = _startingPos;
  const Vector3 to{finalPos.x, finalPos.y, 0};
  // One arc in local space: the travel eased, the height a parabola over the flight.
  Tweens::floatTo([] { return 0.0f; },
                  [t, from, to](float p) {
                    // Highest halfway: p = 0.5 gives 4 * 4 * 0.5 * 0.5 = 4, and both ends give 0.
                    const float height = 4 * kJumpHeight * p * (1 - p);
                    t->setLocalPosition({from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p + height, 0});
                  },
                  1.0f, kJumpSeconds)
      .setEase(Ease::Linear)
      .setTarget(gameObject())
      .onComplete([this] { landed(); });
}

void ReceivedCoins::landed() {
  flying_ = false;
  if (auto* image = getComponent<Image>()) image->setEnabled(false);
  transform()->setLocalPosition(_startingPos);
  gameObject()->setActive(false);
}
