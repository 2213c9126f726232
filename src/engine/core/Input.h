#pragma once
// Raw input as the platform layer (or a scripted player) delivers it.
// Screen coordinates are pixels with the origin at the bottom-left corner, y up.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

// Keys the game may read, whatever the platform's own codes are.
enum class Key {
  Unknown, Left, Right, Up, Down, W, A, S, D, Space, Enter, Escape, P, R, M, F, Tab, Backspace,
  Num1, Num2, Num3, Num4,
  // Game controller buttons, per pad: PadA + 0..3
  PadA, PadB, PadX, PadY, PadStart
};

// A key by the name scripts and settings use ("Escape", "P", "Left", "1"; "Back" is
// the platform's back key, which arrives as Escape); Key::Unknown for any other name.
Key keyNamed(const std::string& name);

struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  int pointerId = 0;  // 0 is the mouse; each finger has its own id from 1 up
  Vector2 position;
};

// What a user-interface element receives for a press, a drag or a release.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // screen position now
  Vector2 delta;          // screen movement since the last event of this pointer
  Vector2 pressPosition;  // where the press began
};

// Watches the events that come from outside the game (a person, a script), as they reach
// the game: a press an overlay took is not among them.
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void pointer(const PointerEvent& event) = 0;
  virtual void key(Key key, bool down) = 0;
  virtual void axis(int pad, int axis, float value) = 0;
  virtual void screen(Vector2 size) = 0;
};

class Input {
 public:
  // Queues an event for the next frame's input phase.
  void pushPointer(PointerEvent event);
  // The same for an event the game makes itself (keys working a stick): the tap does
  // not see it, since the game makes it again from the keys it does see.
  void pushGamePointer(PointerEvent event);
  void setTap(InputTap* tap) { tap_ = tap; }
  // A system overlay over the game (a full-screen advert) sees presses first: a press the
  // filter takes, and that pointer's moves and release, never reach the game. Pointers
  // already down when the overlay came up keep reaching the game. Empty: no filter.
  using PointerFilter = std::function<bool(const PointerEvent&)>;
  void setPointerFilter(PointerFilter filter) { pointerFilter_ = std::move(filter); }
  void pushKey(Key key, bool down);
  // Controller stick axes, -1..1; pad 0 is the first controller.
  void setAxis(int pad, int axis, float value) {
    axes_[{pad, axis}] = value;
    if (tap_) tap_->axis(pad, axis, value);
  }
  float axis(int pad, int axis) const {
    auto it = axes_.find({pad, axis});
    return it == axes_.end() ? 0.0f : it->second;
  }

  // Taken by the user-interface layer at the start of each frame.
  std::vector<PointerEvent> takePointerEvents();

  // Pointers currently down and where they are.
  const std::map<int, Vector2>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  // Text typed or pasted (UTF-8), read by the frame after it came, like a key press.
  void pushText(const std::string& text) { textQueued_ += text; }
  const std::string& textThisFrame() const { return text_; }

  bool keyHeld(Key key) const { return keysHeld_.count(key) > 0; }
  bool keyPressedThisFrame(Key key) const { return keysPressed_.count(key) > 0; }

  Vector2 screenSize() const { return screenSize_; }
  void setScreenSize(Vector2 size) {
    if (tap_ && !(size == screenSize_)) tap_->screen(size);
    screenSize_ = size;
  }

  // Everything the next frame will read: events queued, pointers and keys down, keys
  // pressed since the last frame, the pads' axes and the screen.
  struct State {
    std::vector<PointerEvent> queued;
    std::map<int, Vector2> touches;
    std::set<Key> held, pressed;
    std::map<std::pair<int, int>, float> axes;
    Vector2 screenSize{1280, 720};
  };
  State state() const { return {queued_, touches_, keysHeld_, keysPressedQueued_, axes_, screenSize_}; }
  void restore(const State& s);

  // Called by the world at the start of each frame.
  void beginFrame();

 private:
  bool admit(const PointerEvent& event);
  void queue(const PointerEvent& event);

  std::vector<PointerEvent> queued_;
  InputTap* tap_ = nullptr;
  PointerFilter pointerFilter_;
  std::set<int> filteredPointers_;
  std::map<int, Vector2> touches_;
  std::set<Key> keysHeld_, keysPressed_, keysPressedQueued_;
  std::string text_, textQueued_;
  std::map<std::pair<int, int>, float> axes_;
  Vector2 screenSize_{1280, 720};
};
