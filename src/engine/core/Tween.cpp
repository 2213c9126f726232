/*
 * Moves values over time along easing curves, alone or on a sequence's timeline. Factories build a
 * core holding the settings and state, hand it to the world's tween system, which shares
 * ownership, and return a light handle to the same core. Each step the system advances the
 * top-level cores, and a core turns its time into a loop and a place in that loop, then into a
 * value for a setter. A sequence takes its children over from the system and renders them itself
 * at their start times. Callbacks may kill or add tweens mid-step, so the walks hold shared
 * pointers and use indexes.
 */
#include "engine/core/Tween.h"

// tweeny's headers use the fixed-width integer types without including them.
#include <cstdint>
#include <tweeny/tweeny.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/DeterministicMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// ---- Easing ----

namespace {
// Running the curve from 0 to 1 makes the result the eased fraction that blend() takes as k.
template <class Curve>
float run(const Curve& curve, float t) {
  return curve.run(t, 0.0f, 1.0f);
}

// The curves built on sines and powers of two, as tweeny writes them but with the engine's
// maths instead of the C library's: a platform eased this way carries fighters, so its path
// is part of the fight and must come out the same everywhere.
float twoTo(float power) { return detmath::exp(power * 0.693147182f); }
// With period 0.3, t = 1 gives sin(-0.075 * 2 pi / 0.3) = -1, so the result is exactly the end
// value 1.
float elasticIn(float t, float period) {
  t -= 1;
  return -(twoTo(10 * t) * detmath::sin((t - period / 4) * (2 * kPi) / period));
}
// The wave starts at its trough: at t = 0 the sine is -1, and adding 1 gives 0.
float elasticOut(float t, float period) {
  return twoTo(-10 * t) * detmath::sin((t - period / 4) * (2 * kPi) / period) + 1;
}
// Returns -1 for a curve that is left to tweeny. The curves here stay above -1 for t between 0 and
// 1, even where the elastic ones dip below zero, so the marker cannot be mistaken for a value.
float ownCurve(Ease ease, float t) {
  switch (ease) {
    case Ease::SineIn: return 1 - detmath::cos(t * kPi / 2);
    case Ease::SineOut: return detmath::sin(t * kPi / 2);
    case Ease::SineInOut: return -0.5f * (detmath::cos(t * kPi) - 1);
    case Ease::ExpoIn: return twoTo(10 * (t - 1));
    case Ease::ExpoOut: return 1 - twoTo(-10 * t);
    // Two half-size curves meeting at 0.5: t = 0.25 doubles to 0.5 and gives 0.5 * 2^-5, about
    // 0.016, while t = 0.5 doubles to 1 and gives 0.5 * (2 - 1) = 0.5.
    case Ease::ExpoInOut:
      t *= 2;
      return t < 1 ? 0.5f * twoTo(10 * (t - 1)) : 0.5f * (2 - twoTo(-10 * (t - 1)));
    // The elastic curves are cut at their ends, as tweeny cuts them.
    case Ease::ElasticIn: return t <= 0.00001f ? 0 : t >= 0.999f ? 1 : elasticIn(t, 0.3f);
    case Ease::ElasticOut: return t <= 0.00001f ? 0 : t >= 0.999f ? 1 : elasticOut(t, 0.3f);
    // The cuts test t before it is doubled, so they apply to the whole curve and not to each half.
    case Ease::ElasticInOut:
      if (t <= 0.00001f) return 0;
      if (t >= 0.999f) return 1;
      t *= 2;
      return t < 1 ? 0.5f * elasticIn(t, 0.45f) : 0.5f * (elasticOut(t - 1, 0.45f) + 1);
    default: return -1;
  }
}
}  // namespace

// Maps a fraction of time to a fraction of the way. Results can leave 0..1 in between, as the back
// and elastic curves overshoot, so a setter with a fixed range must clamp.
float evaluateEase(Ease ease, float t) {
  // tweeny's exponential curves stop a hair short of the ends; a tween must land exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (const float own = ownCurve(ease, t); own != -1) return own;
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear: return run(E::linear, t);
    case Ease::QuadIn: return run(E::quadraticIn, t);
    case Ease::QuadOut: return run(E::quadraticOut, t);
    case Ease::QuadInOut: return run(E::quadraticInOut, t);
    case Ease::CubicIn: return run(E::cubicIn, t);
    case Ease::CubicOut: return run(E::cubicOut, t);
    case Ease::CubicInOut: return run(E::cubicInOut, t);
    case Ease::QuartIn: return run(E::quarticIn, t);
    case Ease::QuartOut: return run(E::quarticOut, t);
    case Ease::QuartInOut: return run(E::quarticInOut, t);
    case Ease::QuintIn: return run(E::quinticIn, t);
    case Ease::QuintOut: return run(E::quinticOut, t);
    case Ease::QuintInOut: return run(E::quinticInOut, t);
    case Ease::CircIn: return run(E::circularIn, t);
    case Ease::CircOut: return run(E::circularOut, t);
    case Ease::CircInOut: return run(E::circularInOut, t);
    case Ease::BackIn: return run(E::backIn, t);
    case Ease::BackOut: return run(E::backOut, t);
    case Ease::BackInOut: return run(E::backInOut, t);
    case Ease::BounceIn: return run(E::bounceIn, t);
    case Ease::BounceOut: return run(E::bounceOut, t);
    case Ease::BounceInOut: return run(E::bounceInOut, t);
  }
  // A value outside the cases above is treated as linear.
  return t;
}

// ---- Tween state ----

namespace tweening {
namespace {
// Steps of 0.02 do not add up exactly; matches the world's tolerance for due times.
constexpr double kEps = 1e-6;
// Length of an endless tween. No position reaches it, so the end test in the system's step never
// passes.
constexpr double kForever = std::numeric_limits<double>::infinity();
}  // namespace

// Settings, clock and callbacks shared by single tweens and sequences. Handles write the settings
// directly, so a change made while the tween runs takes effect at its next render.
struct Core {
  virtual ~Core() = default;

  // Settings.
  double delay = 0;
  Ease ease = Ease::QuadOut;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool independent = false;
  bool paused = false;
  // Tells a tween that was never bound from one whose object is gone; both could otherwise look
  // like an empty reference.
  bool hasTarget = false;
  ObjectRef target;
  std::function<void()> completeCallback;
  std::function<void()> updateCallback;

  // State.
  double elapsed = 0;  // delay included (while run by the system)
  bool begun = false;
  bool killed = false;
  bool complete = false;
  bool nested = false;  // run by a sequence
  // Weak, because the sequence owns its items and a strong link back would keep both alive
  // forever.
  std::weak_ptr<Core> parent;
  long bornFrame = -1;  // skipped once when advanced in the frame it was made

  virtual double cycle() const = 0;
  // Sets the state for pos seconds after the delay (0..total()).
  virtual void render(double pos, bool reversing) = 0;
  // Back to the start of the first loop (sequences restarting).
  virtual void rewind() = 0;

  // INT_MAX stands for endless. Inside a sequence an endless tween counts as one loop, which keeps
  // the length of the parent timeline finite.
  int loopCount() const {
    if (loops < 0) return nested ? 1 : INT_MAX;
    return std::max(1, loops);
  }
  // The endless case is taken apart because a zero cycle times any count would give 0 and end the
  // tween at once.
  double total() const {
    int n = loopCount();
    return n == INT_MAX ? kForever : cycle() * n;
  }
  // Length inside a parent timeline.
  double span() const { return delay + total(); }
  bool targetGone() const { return hasTarget && !target.get(); }
  // A nested tween lives only as long as every sequence above it, so killing the outermost one
  // makes all its children inactive without touching them.
  bool alive() const {
    if (killed || complete) return false;
    if (!nested) return true;
    auto p = parent.lock();
    return p && p->alive();
  }

  // Loop index and time within that loop for a position.
  void split(double pos, int& loop, double& within) const {
    // With a cycle of 2 and 3 loops, position 5 is loop 2 at 1 second. Position 6 would be the
    // start of a fourth loop, so it is held at loop 2, 2 seconds in: the end of the last loop.
    const double c = cycle();
    const int n = loopCount();
    // Avoids a division by zero; a counted tween with no length is already in its last loop.
    if (c <= 0) {
      loop = n == INT_MAX ? 0 : n - 1;
      within = 0;
      return;
    }
    double k = std::floor(pos / c);
    within = pos - k * c;
    if (n != INT_MAX && k >= n) {
      k = n - 1;
      within = c;
    }
    // The cap keeps the cast in range for an endless tween with a very short cycle.
    loop = static_cast<int>(std::min<double>(k, INT_MAX - 1));
  }

  void fire(const std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> copy = callback;  // the callback may replace itself
    copy();
  }

  // Jumps to the end (of the current loop when endless) and reports completion.
  void finish() {
    // With the target gone there is nothing left to write to, so the last render and the update
    // callback are skipped, but completion is still reported.
    if (!targetGone()) {
      if (loopCount() == INT_MAX) {
        // Endless: end the loop it is in, as if that had been the last one.
        int loop;
        double within;
        split(std::max(0.0, elapsed - delay), loop, within);
        // Makes total() finite for the render below. With a cycle of 2 and 5 seconds run, the loop
        // is 2, loops becomes 3 and the tween lands at 6 seconds.
        loops = loop + 1;
      }
      render(total(), false);
      fire(updateCallback);
    }
    // Set before the callback, so code run by it already sees the tween as complete and cannot
    // finish it again through a handle.
    complete = true;
    fire(completeCallback);
  }
};

// A single value moving from its start to its end.
struct LeafCore : Core {
  double duration = 0;
  double cycle() const override { return duration; }

  virtual void begin() {}
  virtual void apply(float eased, float raw) = 0;

  void render(double pos, bool) override {
    // The start value is read at the first render, not when the tween is made, so it includes
    // whatever moved the value during the delay or earlier in a sequence.
    if (!begun) {
      begun = true;
      begin();
    }
    int loop;
    double within;
    split(pos, loop, within);
    // A tween with no duration goes straight to its end value.
    float t = duration > 0 ? static_cast<float>(within / duration) : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Odd loops run time backwards before easing, so the way back retraces the same curve. With
    // duration 1, position 1.25 is loop 1 at 0.25 and gives t = 0.75; two yoyo loops therefore end
    // at the start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    apply(evaluateEase(ease, t), t);
  }

  // Leaves begun set, so the start value read the first time is kept for the next pass. A tween
  // that never began has changed nothing and needs no reset.
  void rewind() override {
    complete = false;
    if (begun) render(0, true);
  }
};

// Writes no value and serves as a timer: its duration passes and the completion callback does the
// work.
struct CallbackCore : LeafCore {
  void apply(float, float) override {}
};

// Written so that k = 0 and k = 1 give exactly a and b.
float blend(float a, float b, float k) { return a * (1 - k) + b * k; }
Vector3 blend(Vector3 a, Vector3 b, float k) { return a * (1 - k) + b * k; }
Color blend(Color a, Color b, float k) {
  return {blend(a.r, b.r, k), blend(a.g, b.g, k), blend(a.b, b.b, k), blend(a.a, b.a, k)};
}

template <class T>
struct ValueCore : LeafCore {
  std::function<T()> getter;
  std::function<void(T)> setter;
  T from{};
  T to{};
  // The end value comes from the factory; the start is whatever the getter returns at this moment.
  void begin() override { from = getter(); }
  void apply(float eased, float) override { setter(blend(from, to, eased)); }
};

struct FadeCore : LeafCore {
  std::function<Color()> getter;
  std::function<void(Color)> setter;
  float from = 1;
  float to = 1;
  void begin() override { from = getter().a; }
  // Reads the colour anew at each step and replaces just its alpha, so changes made elsewhere to
  // red, green and blue during the fade survive.
  void apply(float eased, float) override { setter(getter().withAlpha(blend(from, to, eased))); }
};

// Holds a plain Transform pointer. It relies on the target being bound to the same object, since
// targetGone() is checked before each render.
struct JumpCore : LeafCore {
  Transform* transform = nullptr;
  Vector3 from{};
  Vector3 to{};
  float power = 1;
  int jumps = 1;
  void begin() override { from = transform->position(); }
  void apply(float eased, float raw) override {
    float hops = raw * static_cast<float>(jumps);
    float f = hops - std::floor(hops);
    if (raw >= 1) f = 0;
    Vector3 p = blend(from, to, eased);
    // The arc 4f(1 - f) is 0 at both ends of a hop and 1 halfway. With power 2 and 2 jumps, raw
    // 0.25 gives f = 0.5 and lifts y by 2. Hops follow raw time, so they last equally long
    // whatever the ease does to the travel.
    p.y += power * 4 * f * (1 - f);
    transform->setPosition(p);
  }
};

// Items stay sorted by start, which playForward relies on to stop early. The done flags belong to
// the current loop and are cleared when another begins.
struct SequenceCore : Core {
  struct Item {
    double start = 0;
    std::shared_ptr<Core> tween;     // or
    std::function<void()> callback;  // at start
    bool done = false;                // in the current loop
  };
  std::vector<Item> items;
  // The length the intervals ask for; without it a pause after the last item would be lost from
  // cycle().
  double intervalEnd = 0;
  double lastStart = 0;
  // -1 until the first forward render, so there is no earlier loop to close or rewind.
  int currentLoop = -1;
  bool currentForward = true;

  // The later of the interval end and the last item end. A tween of 2 seconds followed by an
  // interval of 1 gives 3. A callback has no length but still extends the timeline to its start.
  double cycle() const override {
    double end = intervalEnd;
    for (const Item& it : items) end = std::max(end, it.start + (it.tween ? it.tween->span() : 0.0));
    return end;
  }

  void add(double start, std::shared_ptr<Core> tween, std::function<void()> callback) {
    Item item;
    item.start = std::max(0.0, start);
    item.tween = std::move(tween);
    item.callback = std::move(callback);
    // Ordered by start; ties keep the order they were added in.
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](double s, const Item& other) { return s < other.start; });
    items.insert(at, std::move(item));
  }

  // The interval end and the join point move with the items, or later appends and joins would land
  // too early.
  void shift(double by) {
    for (Item& it : items) it.start += by;
    intervalEnd += by;
    lastStart += by;
  }

  void render(double pos, bool reversing) override {
    begun = true;
    int loop;
    double within;
    split(pos, loop, within);
    const double c = cycle();
    const bool forward = !(loopType == LoopType::Yoyo && loop % 2 == 1);
    // A parent playing back leaves the loop bookkeeping and done flags alone; only the place
    // within the loop matters.
    if (reversing) {
      playBackward(forward ? within : c - within);
      return;
    }
    if (loop != currentLoop) {
      // Close the loop we were in, firing what it still owed.
      if (currentLoop >= 0) {
        if (currentForward)
          playForward(c);
        else
          playBackward(0);
        // A callback fired while closing the loop may have killed this sequence; the new loop must
        // then not start.
        if (killed) return;
      }
      // Only a restart puts the values back. In a yoyo the backward loop has already brought them
      // to the start.
      bool restarting = currentLoop >= 0 && forward && loopType == LoopType::Restart;
      currentLoop = loop;
      currentForward = forward;
      for (Item& it : items) it.done = false;
      if (restarting) rewindItems();
    }
    if (forward)
      playForward(within);
    else
      playBackward(c - within);
  }

  void rewind() override {
    complete = false;
    rewindItems();
    for (Item& it : items) it.done = false;
    // Makes the next render open a loop afresh, without closing the one left behind.
    currentLoop = -1;
  }

  void rewindItems() {
    // Latest first, so the earliest tween's start value wins on a shared target.
    for (size_t i = items.size(); i-- > 0;)
      if (auto t = items[i].tween; t && !t->killed && !t->targetGone()) t->rewind();
  }

  void playForward(double local) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].done) continue;
      // Items are in start order, so none after this one is due either.
      if (items[i].start > local + kEps) break;
      if (items[i].callback) {
        // Marked before the call, so a callback that leads back into this sequence does not run
        // twice.
        items[i].done = true;
        fire(items[i].callback);
        if (killed) return;
        continue;
      }
      std::shared_ptr<Core> t = items[i].tween;
      double rel = local - items[i].start - t->delay;
      if (t->killed) {
        items[i].done = true;
        continue;
      }
      if (t->targetGone()) {
        t->killed = true;
        items[i].done = true;
        continue;
      }
      // Still in the tween's own delay. Later items may have a shorter one, so the walk goes on.
      if (rel < -kEps) continue;
      double end = t->total();
      if (rel + kEps >= end) {
        items[i].done = true;
        // Renders the exact end rather than the time reached, so a long step cannot leave the
        // value short or past it.
        t->render(end, false);
        fire(t->updateCallback);
        t->complete = true;
        fire(t->completeCallback);
        if (killed) return;
      } else {
        t->render(std::max(0.0, rel), false);
        fire(t->updateCallback);
      }
    }
  }

  // Playing a yoyo loop back: values only, no callbacks.
  void playBackward(double local) {
    // Goes latest first, so on a shared target the earliest running item writes last. Items that
    // never began have no start value to return to and are skipped. Update callbacks do run here;
    // timed and completion callbacks do not.
    for (size_t i = items.size(); i-- > 0;) {
      std::shared_ptr<Core> t = items[i].tween;
      if (!t || t->killed || !t->begun) continue;
      if (t->targetGone()) {
        t->killed = true;
        continue;
      }
      t->complete = false;
      // The clamp holds an item at its start once playback has passed it: with start 1 and length
      // 2, local 0.5 gives 0 and local 4 gives 2.
      t->render(std::clamp(local - items[i].start - t->delay, 0.0, t->total()), true);
      fire(t->updateCallback);
    }
  }
};

}  // namespace tweening

using tweening::Core;

// ---- Handles ----

template <class Self>
Self TweenHandle<Self>::setEase(Ease ease) const {
  // An empty handle ignores every setting, so chains after a failed factory call do nothing. A
  // sequence does not use its own ease; its items use theirs.
  if (core_) core_->ease = ease;
  return Self(core_);
}

template <class Self>
Self TweenHandle<Self>::setDelay(float seconds) const {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return Self(core_);
}

template <class Self>
Self TweenHandle<Self>::setLoops(int count, LoopType type) const {
  if (core_) {
    // Any negative count means endless, and 0 is raised to one loop.
    core_->loops = count < 0 ? -1 : std::max(1, count);
    core_->loopType = type;
  }
  return Self(core_);
}

template <class Self>
Self TweenHandle<Self>::onComplete(std::function<void()> callback) const {
  if (core_) core_->completeCallback = std::move(callback);
  return Self(core_);
}

template <class Self>
Self TweenHandle<Self>::onUpdate(std::function<void()> callback) const {
  if (core_) core_->updateCallback = std::move(callback);
  return Self(core_);
}

template <class Self>
Self TweenHandle<Self>::setUpdate(bool independentOfTimeScale) const {
  // Read by the system's step alone, so a nested tween follows the clock of its outermost
  // sequence.
  if (core_) core_->independent = independentOfTimeScale;
  return Self(core_);
}

template <class Self>
Self TweenHandle<Self>::setTarget(GameObject* target) const {
  if (core_) {
    core_->target = ObjectRef(target);
    // Passing null unbinds the tween, which then no longer ends with an object.
    core_->hasTarget = target != nullptr;
  }
  return Self(core_);
}

template <class Self>
Self TweenHandle<Self>::setPaused(bool paused) const {
  // Also read by the system alone: pausing a nested tween has no effect, pausing its outermost
  // sequence does.
  if (core_) core_->paused = paused;
  return Self(core_);
}

template <class Self>
void TweenHandle<Self>::kill(bool complete) const {
  if (!core_ || !core_->alive()) return;
  // A callback run by finish() may drop the last other owner, even this handle, so the core is
  // held until the end.
  std::shared_ptr<Core> keep = core_;
  if (complete) keep->finish();
  keep->killed = true;
}

template <class Self>
bool TweenHandle<Self>::isActive() const {
  // A paused or delayed tween still counts as active.
  return core_ && core_->alive() && !core_->targetGone();
}

template <class Self>
bool TweenHandle<Self>::isComplete() const {
  return core_ && core_->complete;
}

template <class Self>
float TweenHandle<Self>::duration() const {
  // One loop, without the delay.
  return core_ ? static_cast<float>(core_->cycle()) : 0.0f;
}

template <class Self>
float TweenHandle<Self>::elapsed() const {
  // Includes the delay, and stands still once the tween is nested because the sequence keeps the
  // time.
  return core_ ? static_cast<float>(core_->elapsed) : 0.0f;
}

// The member templates are defined in this source file, so the two handle types used elsewhere
// must be instantiated here.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// ---- Sequences ----

namespace {
tweening::SequenceCore* asSequence(const std::shared_ptr<Core>& core) {
  return dynamic_cast<tweening::SequenceCore*>(core.get());
}

// Takes a tween over from the system into a sequence; false for what cannot nest.
bool adopt(const std::shared_ptr<Core>& sequence, const Tween& tween) {
  const std::shared_ptr<Core>& child = tween.core();
  // A tween can sit in one sequence only, and a sequence cannot contain itself. The walk up the
  // parents catches the indirect case, which would make cycle() recurse without end.
  if (!sequence || !child || child == sequence || child->nested || child->killed) return false;
  for (auto p = sequence->parent.lock(); p; p = p->parent.lock())
    if (p == child) return false;
  // From here the system skips the child and drops it from its list at the next sweep.
  child->nested = true;
  child->parent = sequence;
  return true;
}
}  // namespace

Sequence Sequence::append(const Tween& tween) const {
  if (auto* s = asSequence(core_); s && adopt(core_, tween)) {
    // Taken before the item is added, so it is the old end: after a tween of 1 second and an
    // interval of 0.5 the new one starts at 1.5. A later join() starts there too.
    double start = s->cycle();
    s->lastStart = start;
    s->add(start, tween.core(), {});
  }
  return *this;
}

Sequence Sequence::appendInterval(float seconds) const {
  // Leaves the join point alone, so a join after an interval still starts beside the last placed
  // tween.
  if (auto* s = asSequence(core_)) s->intervalEnd = s->cycle() + std::max(0.0f, seconds);
  return *this;
}

Sequence Sequence::appendCallback(std::function<void()> callback) const {
  if (auto* s = asSequence(core_); s && callback) s->add(s->cycle(), nullptr, std::move(callback));
  return *this;
}

Sequence Sequence::join(const Tween& tween) const {
  // Starts together with the tween placed last, or at 0 when there is none.
  if (auto* s = asSequence(core_); s && adopt(core_, tween)) s->add(s->lastStart, tween.core(), {});
  return *this;
}

Sequence Sequence::prepend(const Tween& tween) const {
  if (auto* s = asSequence(core_); s && adopt(core_, tween)) {
    // Must follow adopt(): an endless tween has a finite span only once it is nested. The span
    // includes its delay, so the old items wait for both.
    s->shift(tween.core()->span());
    s->lastStart = 0;
    s->add(0, tween.core(), {});
  }
  return *this;
}

Sequence Sequence::prependInterval(float seconds) const {
  if (auto* s = asSequence(core_)) s->shift(std::max(0.0f, seconds));
  return *this;
}

Sequence Sequence::insert(float atSeconds, const Tween& tween) const {
  if (auto* s = asSequence(core_); s && adopt(core_, tween)) {
    // A following join() lines up with this tween, not with the end of the timeline.
    s->lastStart = std::max(0.0f, atSeconds);
    s->add(atSeconds, tween.core(), {});
  }
  return *this;
}

Sequence Sequence::insertCallback(float atSeconds, std::function<void()> callback) const {
  if (auto* s = asSequence(core_); s && callback) s->add(atSeconds, nullptr, std::move(callback));
  return *this;
}

// ---- Factories ----

namespace {
// A transform's own world comes first; tweens without one use the current world, which may be
// absent.
TweenSystem* systemFor(Transform* transform) {
  if (transform) return &transform->gameObject()->world().tweens();
  World* world = World::currentOrNull();
  return world ? &world->tweens() : nullptr;
}

template <class C>
std::shared_ptr<C> start(std::shared_ptr<C> core, float duration, Transform* transform, const char* what) {
  core->duration = std::max(0.0f, duration);
  if (transform) {
    // Binding to the object ends the tween when the object goes, which the raw transform pointers
    // in the setters depend on.
    core->target = ObjectRef(transform->gameObject());
    core->hasTarget = true;
  }
  TweenSystem* system = systemFor(transform);
  if (!system) {
    Log::error(std::string("Tween ") + what + " made with no world running; it will not play");
    // The caller still gets a handle it can chain on, but isActive() is false and no callback will
    // run.
    core->killed = true;
    return core;
  }
  system->add(core);
  return core;
}

template <class T>
Tween valueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, Transform* transform,
                 const char* what) {
  if (!getter || !setter) {
    Log::error(std::string("Tween ") + what + " needs a getter and a setter");
    // An empty handle: later settings on it are ignored.
    return Tween();
  }
  auto core = std::make_shared<tweening::ValueCore<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->to = end;
  return Tween(start(core, duration, transform, what));
}

bool checkTransform(Transform* transform, const char* what) {
  if (transform) return true;
  Log::error(std::string("Tween ") + what + " on a null transform");
  return false;
}
}  // namespace

Tween Tweens::moveTo(Transform* t, Vector3 worldPosition, float duration) {
  if (!checkTransform(t, "moveTo")) return Tween();
  // Works in world space at every step, so the path holds in the world even if the parent moves.
  return valueTween<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, worldPosition,
                             duration, t, "moveTo");
}

Tween Tweens::localMoveTo(Transform* t, Vector3 localPosition, float duration) {
  if (!checkTransform(t, "localMoveTo")) return Tween();
  return valueTween<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); },
                             localPosition, duration, t, "localMoveTo");
}

Tween Tweens::scaleTo(Transform* t, Vector3 localScale, float duration) {
  if (!checkTransform(t, "scaleTo")) return Tween();
  return valueTween<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, localScale,
                             duration, t, "scaleTo");
}

Tween Tweens::rotateTo(Transform* t, float worldDegrees, float duration) {
  if (!checkTransform(t, "rotateTo")) return Tween();
  return valueTween<float>([t] { return t->rotation(); }, [t](float v) { t->setRotation(v); }, worldDegrees,
                           duration, t, "rotateTo");
}

// Blends the plain numbers and does not look for the shorter way: from 350 to 10 it turns back
// through 340 degrees.
Tween Tweens::localRotateTo(Transform* t, float localDegrees, float duration) {
  if (!checkTransform(t, "localRotateTo")) return Tween();
  return valueTween<float>([t] { return t->localRotation(); }, [t](float v) { t->setLocalRotation(v); },
                           localDegrees, duration, t, "localRotateTo");
}

Tween Tweens::jump(Transform* t, Vector3 worldEnd, float power, int jumps, float duration) {
  if (!checkTransform(t, "jump")) return Tween();
  auto core = std::make_shared<tweening::JumpCore>();
  core->transform = t;
  core->to = worldEnd;
  core->power = power;
  core->jumps = std::max(1, jumps);
  return Tween(start(core, duration, t, "jump"));
}

// No target is bound. If the getter or setter uses an object, call setTarget() so the tween stops
// when that object goes.
Tween Tweens::floatTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return valueTween<float>(std::move(getter), std::move(setter), end, duration, nullptr, "floatTo");
}

Tween Tweens::vectorTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration) {
  return valueTween<Vector3>(std::move(getter), std::move(setter), end, duration, nullptr, "vectorTo");
}

Tween Tweens::colorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return valueTween<Color>(std::move(getter), std::move(setter), end, duration, nullptr, "colorTo");
}

Tween Tweens::fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
  if (!getter || !setter) {
    Log::error("Tween fade needs a getter and a setter");
    return Tween();
  }
  auto core = std::make_shared<tweening::FadeCore>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->to = alpha;
  return Tween(start(core, duration, nullptr, "fade"));
}

Tween Tweens::fillTo(std::function<float()> getter, std::function<void(float)> setter, float amount,
                     float duration) {
  // Passed on empty so that the missing setter is reported; wrapped in the lambda below it would
  // look present.
  if (!setter) return floatTo(std::move(getter), nullptr, amount, duration);
  // Clamping the end alone is not enough, as an ease such as BackOut overshoots and would push the
  // fill past 1.
  auto clamped = [set = std::move(setter)](float v) { set(std::clamp(v, 0.0f, 1.0f)); };
  return valueTween<float>(std::move(getter), clamped, std::clamp(amount, 0.0f, 1.0f), duration, nullptr, "fillTo");
}

Tween Tweens::delayedCall(float seconds, std::function<void()> callback) {
  auto core = std::make_shared<tweening::CallbackCore>();
  core->ease = Ease::Linear;
  // Lives in the completion slot, so onComplete() on this handle replaces it. A plain kill()
  // cancels the call, and kill(true) makes it at once.
  core->completeCallback = std::move(callback);
  return Tween(start(core, seconds, nullptr, "delayedCall"));
}

Sequence Tweens::sequence() {
  auto core = std::make_shared<tweening::SequenceCore>();
  core->ease = Ease::Linear;
  World* world = World::currentOrNull();
  if (!world) {
    Log::error("Tween sequence made with no world running; it will not play");
    core->killed = true;
  } else {
    // Runs from the moment it is made. An empty sequence has no length and completes at its first
    // step, so fill it before then.
    world->tweens().add(core);
  }
  return Sequence(core);
}

int Tweens::killTweensOf(GameObject* target, bool complete) {
  if (!target) return 0;
  return target->world().tweens().killTweensOf(target, complete);
}

// ---- The system ----

TweenSystem::TweenSystem(World& world) : world_(world) {}

// Marks the cores as killed, so handles that outlive the system report their tweens as inactive.
TweenSystem::~TweenSystem() { killAll(); }

void TweenSystem::add(const std::shared_ptr<Core>& core) {
  // Lets advance() skip the rest of this frame, so time that passed before the tween existed is
  // not counted.
  core->bornFrame = world_.time().frameCount;
  active_.push_back(core);
}

void TweenSystem::advance(float gameDt, float realDt) {
  const long frame = world_.time().frameCount;
  // A callback can call advance() again; only the outermost call sweeps the list, since the others
  // would shift entries still being walked.
  const bool outer = !advancing_;
  advancing_ = true;
  // Tweens made by callbacks below wait for the next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count && i < active_.size(); ++i) {
    std::shared_ptr<Core> c = active_[i];  // a callback may kill it or grow the list
    if (c->killed || c->complete || c->nested) continue;
    if (c->targetGone()) {
      c->killed = true;
      continue;
    }
    if (c->paused) continue;
    // Frame 0 is exempt: a tween made then starts at once.
    if (c->bornFrame == frame && frame > 0) {
      c->bornFrame = -1;  // made during this frame: its time starts now
      continue;
    }
    const double dt = c->independent ? realDt : gameDt;
    // With game time stopped, ordinary tweens hold still and get no update callback, while
    // independent ones go on with real time.
    if (dt <= 0) continue;
    c->elapsed += dt;
    const double pos = c->elapsed - c->delay;
    if (pos < -tweening::kEps) continue;
    // The tolerance ends a tween on the step that should reach its end: 50 steps of 0.02f add up
    // to slightly under 1 and would otherwise need one more.
    if (pos + tweening::kEps >= c->total()) {
      c->finish();
    } else {
      c->render(std::max(0.0, pos), false);
      c->fire(c->updateCallback);
    }
  }
  if (outer) {
    advancing_ = false;
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const std::shared_ptr<Core>& c) { return c->killed || c->complete || c->nested; }),
                  active_.end());
  }
}

void TweenSystem::killAll() {
  // No completion callbacks run. Children of a sequence are covered through their parent's state.
  for (auto& c : active_) c->killed = true;
  // Mid-advance the list is still being walked; it is swept afterwards.
  if (!advancing_) active_.clear();
}

namespace {
// A sequence bound to the target goes as a whole and counts as one. Otherwise its items are
// searched and only the matching ones die, while the sequence plays on. Callers have turned null
// away, so a lost target cannot match.
int killBound(const std::shared_ptr<Core>& core, const GameObject* target, bool complete) {
  if (!core->alive()) return 0;
  if (core->hasTarget && core->target.get() == target) {
    std::shared_ptr<Core> keep = core;
    if (complete) keep->finish();
    keep->killed = true;
    return 1;
  }
  int n = 0;
  if (auto* s = asSequence(core))
    for (auto& item : s->items)
      if (item.tween) n += killBound(item.tween, target, complete);
  return n;
}

bool bound(const std::shared_ptr<Core>& core, const GameObject* target) {
  if (!core->alive()) return false;
  if (core->hasTarget && core->target.get() == target) return true;
  if (auto* s = asSequence(core))
    for (auto& item : s->items)
      if (item.tween && bound(item.tween, target)) return true;
  return false;
}
}  // namespace

int TweenSystem::killTweensOf(GameObject* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Index loop: completing a tween runs callbacks that may add more.
  for (size_t i = 0; i < active_.size(); ++i) {
    std::shared_ptr<Core> c = active_[i];
    // Nested tweens still waiting for the sweep are reached through their sequence; taking them
    // here too would visit them twice.
    if (!c->nested) n += killBound(c, target, complete);
  }
  return n;
}

bool TweenSystem::isTweening(const GameObject* target) const {
  if (!target) return false;
  for (auto& c : active_)
    if (!c->nested && bound(c, target)) return true;
  return false;
}

// A sequence counts as one, whatever it contains. Dead entries awaiting the sweep are left out.
int TweenSystem::activeCount() const {
  int n = 0;
  for (auto& c : active_)
    if (!c->nested && c->alive()) ++n;
  return n;
}
