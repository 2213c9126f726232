#pragma once
// Raw input as the platform layer (or a scripted player) delivers it.
// Screen coordinates are pixels with the origin at the bottom-left corner, y up.
#include <map>
#include <set>
#include <vector>

#include "engine/MathTypes.h"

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

class Input {
 public:
  // Queues an event for the next frame's input phase.
  void pushPointer(PointerEvent event);
  void pushKey(int keyCode, bool down);

  // Taken by the user-interface layer at the start of each frame.
  std::vector<PointerEvent> takePointerEvents();

  // Pointers currently down and where they are.
  const std::map<int, Vector2>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  bool keyHeld(int keyCode) const { return keysHeld_.count(keyCode) > 0; }
  bool keyPressedThisFrame(int keyCode) const { return keysPressed_.count(keyCode) > 0; }

  Vector2 screenSize() const { return screenSize_; }
  void setScreenSize(Vector2 size) { screenSize_ = size; }

  // Called by the world at the start of each frame.
  void beginFrame();

 private:
  std::vector<PointerEvent> queued_;
  std::map<int, Vector2> touches_;
  std::set<int> keysHeld_, keysPressed_, keysPressedQueued_;
  Vector2 screenSize_{1280, 720};
};
