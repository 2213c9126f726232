/*
 * Starts SDL, drains its event queue into an Input as keys, text, axes and pointers, and passes
 * focus changes on to AppServices. Each pump first works out how the window maps onto the game's
 * viewport; every event then goes through takeEvent, which hands mouse and finger events to
 * takePointerEvent. The held mouse button and the finger ids outlive a pump, so a drag can span
 * many frames. initVideo has to succeed before a window is made and pumped, and nothing may use
 * SDL's video or events after shutdown.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/platform/AppServices.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/WindowLossWatch.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
// Maps by key code, not by position, so on another keyboard layout W is wherever that layout types
// a w. A key not listed becomes Key::Unknown, which takeEvent still pushes.
Key keyFor(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // Android's back button
    case SDLK_p: return Key::P;
    case SDLK_r: return Key::R;
    case SDLK_m: return Key::M;
    case SDLK_f: return Key::F;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_1: return Key::Num1;
    case SDLK_2: return Key::Num2;
    case SDLK_3: return Key::Num3;
    case SDLK_4: return Key::Num4;
    default: return Key::Unknown;
  }
}

Key padButtonFor(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    default: return Key::Unknown;
  }
}
}  // namespace

bool Platform::initVideo() {
  // Android's back key reaches the game as a key (it pauses or closes a panel) instead of
  // closing the activity; the desktop ignores this hint.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  WindowLossWatch::start();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::error(std::string("Could not start the video system: ") + SDL_GetError());
    return false;
  }
  // With no display SDL falls back to drivers that draw into memory, unseen and
  // unthrottled; only run on those when asked by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
                              SDL_strcmp(driver, "evdev") == 0);
  // A variable that is set but empty counts as not asked. Any other value lets the run go on,
  // whichever of these drivers started.
  if (invisible && !(asked && *asked)) {
    Log::error(std::string("No display to open a window on (only the '") + driver +
               "' video driver started); set DISPLAY or WAYLAND_DISPLAY, or use --headless");
    // Undoes the SDL_Init above, so this failure leaves no subsystem running.
    SDL_Quit();
    return false;
  }
  // A mouse and a finger are both pointers here; let neither pretend to be the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  return true;
}

void Platform::shutdown() { SDL_Quit(); }

std::string Platform::baseDirectory() {
#if defined(__linux__) && !defined(__ANDROID__)
  // What SDL would answer, without loading SDL into a headless run for it.
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Joining with "" leaves a trailing slash, as SDL's own answer has: /opt/game/run gives
  // /opt/game/, and a file name can be appended directly. If the link can't be read, SDL is asked
  // below.
  if (!ec && program.has_parent_path()) return (program.parent_path() / "").string();
#endif
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string dir = base;
  SDL_free(base);
  return dir;
}

// Gives a finger the lowest free number from 1 up, 0 being the mouse's, and keeps it until the
// finger lifts. With 1, 2 and 3 down, lifting 2 makes the next finger 2 again.
int Platform::pointerIdForFinger(long long fingerId) {
  auto it = fingers_.find(fingerId);
  if (it != fingers_.end()) return it->second;
  int id = 1;
  // The map is ordered by finger, not by number, so each clash starts the scan over. With 2 and 1
  // stored in that order, 1 clashes at the second entry, and only a new scan finds that 2 is taken
  // as well and settles on 3.
  for (bool taken = true; taken; ) {
    taken = false;
    for (auto& [f, p] : fingers_)
      if (p == id) { taken = true; ++id; break; }
  }
  fingers_[fingerId] = id;
  return id;
}

bool Platform::pumpEvents(World& world) { return pumpEvents(world.input()); }

// Where a window's pointer lands in the game's viewport: window points or pixels (top-left
// origin) to game pixels (bottom-left origin).
struct Platform::PointerPlace {
  GameViewport view;
  int pixelW = 1, pixelH = 1;
  float sx = 1, sy = 1;  // pixels per window point
  // Flips y and moves the origin to the viewport's corner. For a view at x 240, y 0, 1440 by 1080,
  // pixel (240, 0) becomes (0, 1080). Nothing is clamped: a pointer on the bars lands outside the
  // viewport.
  Vector2 fromPixels(float px, float py) const { return {px - view.x, view.h - (py - view.y)}; }
  Vector2 toScreen(float x, float y) const { return fromPixels(x * sx, y * sy); }
  // Finger positions are fractions of the window.
  Vector2 fromFraction(float x, float y) const { return fromPixels(x * pixelW, y * pixelH); }
};

Platform::PointerPlace Platform::pointerPlace() const {
  int windowW = 1, windowH = 1;
  PointerPlace place;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  if (SDL_Renderer* r = SDL_GetRenderer(window_))
    SDL_GetRendererOutputSize(r, &place.pixelW, &place.pixelH);
  else
    SDL_GetWindowSizeInPixels(window_, &place.pixelW, &place.pixelH);
  place.view = letterbox(place.pixelW, place.pixelH);
  // On a high-density screen 800 points may be 1600 pixels: the scale is 2 and a mouse at x 100 is
  // at pixel 200. The max keeps a window of size 0 from dividing by zero.
  place.sx = static_cast<float>(place.pixelW) / std::max(1, windowW);
  place.sy = static_cast<float>(place.pixelH) / std::max(1, windowH);
  return place;
}

bool Platform::pumpEvents(Input& input) {
  // Taken once for the whole drain, so a resize met in the queue counts from the next pump.
  const PointerPlace place = pointerPlace();
  // The game sees only its viewport: pointers are placed relative to it.
  input.setScreenSize({static_cast<float>(place.view.w), static_cast<float>(place.view.h)});
  if (WindowLossWatch::windowLost()) {
    Log::warning("The window was closed from outside; ending");
    return false;
  }
  // A quit doesn't end the drain: events queued behind it still reach the input.
  bool keepRunning = true;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!takeEvent(e, input, place)) keepRunning = false;
  return keepRunning;
}

// The mouse's left button and the fingers, as pointers.
void Platform::takePointerEvent(const SDL_Event& e, Input& input, const PointerPlace& place) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = true;
        input.pushPointer({PointerEvent::Type::Down, 0, place.toScreen(e.button.x, e.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held, so pointer 0 exists just between its
      // Down and its Up.
      if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
        input.pushPointer({PointerEvent::Type::Move, 0, place.toScreen(e.motion.x, e.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && mouseDown_ && e.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = false;
        input.pushPointer({PointerEvent::Type::Up, 0, place.toScreen(e.button.x, e.button.y)});
      }
      break;
    default: {  // a finger down, moving or up
      Vector2 p = place.fromFraction(e.tfinger.x, e.tfinger.y);
      int id = pointerIdForFinger(static_cast<long long>(e.tfinger.fingerId));
      auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                  : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                           : PointerEvent::Type::Move;
      input.pushPointer({type, id, p});
      // Forgotten only after the Up is pushed, which still needs the number; from here another
      // finger may take it.
      if (type == PointerEvent::Type::Up) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
      break;
    }
  }
}

bool Platform::takeEvent(const SDL_Event& e, Input& input, const PointerPlace& place) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      // Minimising can bring both a minimise and a focus loss, so the same notification may go out
      // twice in a row.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
        AppServices::instance().notifyFocus(true);
      else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        AppServices::instance().notifyFocus(false);
      break;
    case SDL_APP_WILLENTERBACKGROUND: AppServices::instance().notifyFocus(false); break;
    case SDL_APP_DIDENTERFOREGROUND: AppServices::instance().notifyFocus(true); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: takePointerEvent(e, input, place); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key gives one press and one release. The paste below doesn't look at repeat, so
      // holding Ctrl+V pastes again and again.
      if (!e.key.repeat) input.pushKey(keyFor(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      // Paste is Ctrl+V (Cmd+V on a Mac keyboard); it arrives as typed text.
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI))) {
        if (char* pasted = SDL_GetClipboardText()) {
          input.pushText(pasted);
          SDL_free(pasted);
        }
      }
      break;
    case SDL_TEXTINPUT:
      // Ctrl+V also types a 'v' on some systems: the paste above stands for it.
      if (!(SDL_GetModState() & (KMOD_CTRL | KMOD_GUI))) input.pushText(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // A controller sends no events until it is opened. Here which is a device index, as the open
      // call wants; in the axis events below it is an instance id.
      if (SDL_GameControllerOpen(e.cdevice.which)) Log::info("Game controller connected");
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Scales the 16-bit value to about -1 to 1, so 16384 becomes roughly 0.5. No dead zone is
      // applied here.
      input.setAxis(e.caxis.which, e.caxis.axis, e.caxis.value / 32767.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      input.pushKey(padButtonFor(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default: break;
  }
  return true;
}

bool Platform::minimized() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// With no event to fill in, SDL leaves the one that woke it in the queue for the next pumpEvents.
// A quiet wait ends after 100 ms.
void Platform::idle() { SDL_WaitEventTimeout(nullptr, 100); }

double Platform::realDeltaSeconds() {
  Uint64 now = SDL_GetPerformanceCounter();
  // A zero lastCounter_ means there was no earlier call. The gap is not capped: after a ten-second
  // stall this returns about 10.
  double dt = lastCounter_ ? static_cast<double>(now - lastCounter_) / SDL_GetPerformanceFrequency() : 0.0;
  lastCounter_ = now;
  return dt;
}
