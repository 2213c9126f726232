#pragma once
// Timed routines written as C++20 coroutines:
//
//   Routine Blink() {
//     while (true) { toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   startRoutine("Blink", Blink());
//
// A routine runs its first step at once, then resumes from the world's routine
// phase once per frame, after its wait is over.
#include <coroutine>
#include <exception>
#include <utility>

struct NextFrame {};
struct WaitSeconds { float seconds; };      // game time: stops while the time scale is 0
struct WaitRealSeconds { float seconds; };  // real time: runs on whatever the time scale

class Routine {
 public:
  enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(NextFrame) {
      wait = WaitKind::NextFrame;
      return {};
    }
    std::suspend_always await_transform(WaitSeconds w) {
      wait = WaitKind::GameSeconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitRealSeconds w) {
      wait = WaitKind::RealSeconds;
      seconds = w.seconds;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};
