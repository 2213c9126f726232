#pragma once
// The desktop (and later Android) event pump: turns SDL's events into the world's
// input, the app's focus notifications and a quit request.
#include <map>
#include <string>

struct SDL_Window;
union SDL_Event;
class Input;
class World;

class Platform {
 public:
  // SDL's video, events and controller subsystems; false (with a log line) on failure.
  static bool initVideo();
  static void shutdown();
  // The directory the program was started from (its shipped files sit there); "" if unknown.
  static std::string baseDirectory();

  explicit Platform(SDL_Window* window) : window_(window) {}
  // Drains pending events into the world. Returns false once the user asked to quit.
  bool pumpEvents(World& world);
  // The same into another input (a replay's controls, which the game must not see).
  bool pumpEvents(Input& input);
  // Minimised (or hidden): nothing to draw for.
  bool minimized() const;
  // Waits a little for an event; the loop's pace while minimised.
  static void idle();
  // Real seconds since the previous call (the first call gives 0).
  double realDeltaSeconds();

 private:
  struct PointerPlace;
  PointerPlace pointerPlace() const;
  // One event into the input; false when it asks the game to end.
  bool takeEvent(const SDL_Event& e, Input& input, const PointerPlace& place);
  void takePointerEvent(const SDL_Event& e, Input& input, const PointerPlace& place);
  int pointerIdForFinger(long long fingerId);
  SDL_Window* window_;
  std::map<long long, int> fingers_;
  unsigned long long lastCounter_ = 0;
  bool mouseDown_ = false;
};
