#pragma once
// Tweens: values eased over time, advanced once a frame after routines (see World.h).
//
//   Tweens::moveTo(box->transform(), {3, 0}, 0.4f).setEase(Ease::BackOut).onComplete([] { ... });
//   Tweens::sequence()
//       .append(Tweens::scaleTo(t, {1.2f, 1.2f, 1}, 0.1f))
//       .appendInterval(0.2f)
//       .append(Tweens::scaleTo(t, {1, 1, 1}, 0.1f))
//       .setLoops(-1, LoopType::Yoyo);
//
// A tween starts on its own (a tween appended to a sequence is run by the sequence
// instead) and reads its start value when its delay is over. It runs in game time, so
// a time scale of 0 holds it, unless setUpdate(true) puts it on real time. A tween made
// during a frame's updates starts counting with the next frame. A tween bound to a
// target object (transform tweens are bound to theirs) dies silently with it; bind
// getter/setter tweens with setTarget() when the lambdas point into an object.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"

class World;
class GameObject;
class Transform;

enum class Ease {
  Linear,
  SineIn, SineOut, SineInOut,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  QuartIn, QuartOut, QuartInOut,
  QuintIn, QuintOut, QuintInOut,
  ExpoIn, ExpoOut, ExpoInOut,
  CircIn, CircOut, CircInOut,
  BackIn, BackOut, BackInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
};
constexpr int kEaseCount = static_cast<int>(Ease::BounceInOut) + 1;

// The eased fraction for t in 0..1: exactly 0 at 0 and 1 at 1 (back and elastic
// overshoot in between).
float evaluateEase(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

namespace tweening {
struct Core;
}

// What tweens and sequences share. Handles are cheap copies of a shared state;
// the setters return the handle for chaining. An empty handle ignores everything.
template <class Self>
class TweenHandle {
 public:
  Self setEase(Ease ease) const;  // default QuadOut; sequences ignore it
  Self setDelay(float seconds) const;
  // count -1 loops forever (inside a sequence it counts as one).
  Self setLoops(int count, LoopType type = LoopType::Restart) const;
  Self onComplete(std::function<void()> callback) const;
  Self onUpdate(std::function<void()> callback) const;  // after each change of value
  Self setUpdate(bool independentOfTimeScale) const;
  Self setTarget(GameObject* target) const;
  Self setPaused(bool paused) const;

  // Stops the tween; with complete it first jumps to the end and calls onComplete.
  void kill(bool complete = false) const;
  bool isActive() const;
  bool isComplete() const;
  float duration() const;  // one loop, without the delay
  float elapsed() const;   // since the tween began, delay included
  explicit operator bool() const { return core_ != nullptr; }

  const std::shared_ptr<tweening::Core>& core() const { return core_; }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<tweening::Core> core) : core_(std::move(core)) {}
  std::shared_ptr<tweening::Core> core_;
};

class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<tweening::Core> core) : TweenHandle(std::move(core)) {}
};

// Tweens and callbacks laid out on one timeline.
class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<tweening::Core> core) : TweenHandle(std::move(core)) {}
  operator Tween() const { return Tween(core_); }  // NOLINT: a sequence nests like a tween

  // After everything so far.
  Sequence append(const Tween& tween) const;
  Sequence appendInterval(float seconds) const;
  Sequence appendCallback(std::function<void()> callback) const;
  // Together with the previously added tween.
  Sequence join(const Tween& tween) const;
  // At the start, moving everything else later.
  Sequence prepend(const Tween& tween) const;
  Sequence prependInterval(float seconds) const;
  // At a fixed time from the sequence's start.
  Sequence insert(float atSeconds, const Tween& tween) const;
  Sequence insertCallback(float atSeconds, std::function<void()> callback) const;
};

// Factories. Transform tweens belong to their object's world, the others to the
// world being run.
class Tweens {
 public:
  static Tween moveTo(Transform* transform, Vector3 worldPosition, float duration);
  static Tween localMoveTo(Transform* transform, Vector3 localPosition, float duration);
  static Tween scaleTo(Transform* transform, Vector3 localScale, float duration);
  static Tween rotateTo(Transform* transform, float worldDegrees, float duration);
  static Tween localRotateTo(Transform* transform, float localDegrees, float duration);
  // Hops to a world position: `jumps` parabolic arcs `power` units high; the ease
  // shapes the travel, the arcs keep an even beat.
  static Tween jump(Transform* transform, Vector3 worldEnd, float power, int jumps, float duration);

  static Tween floatTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween vectorTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                        float duration);
  static Tween colorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  // Alpha only: the colour's other channels are read afresh every frame.
  static Tween fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);
  // A fill amount, kept within 0..1 even by overshooting eases.
  static Tween fillTo(std::function<float()> getter, std::function<void(float)> setter, float amount,
                      float duration);
  static Tween delayedCall(float seconds, std::function<void()> callback);
  static Sequence sequence();

  // Kills the tweens bound to target (those inside sequences too); returns how many.
  static int killTweensOf(GameObject* target, bool complete = false);
};

class TweenSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Called by the world once a frame; safe against callbacks that make or kill tweens.
  void advance(float gameDt, float realDt);
  void killAll();
  int killTweensOf(GameObject* target, bool complete = false);
  bool isTweening(const GameObject* target) const;
  int activeCount() const;

  // Starts running a new tween (the factories call this).
  void add(const std::shared_ptr<tweening::Core>& core);
  World& world() { return world_; }

 private:
  World& world_;
  std::vector<std::shared_ptr<tweening::Core>> active_;
  bool advancing_ = false;
};
