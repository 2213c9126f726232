#include "engine/platform/WindowLossWatch.h"

#include <atomic>

#include <SDL.h>

#if defined(__linux__) && __has_include(<X11/Xlib.h>)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#define WATCH_X11 1
#endif

namespace {
std::atomic<bool> lost{false};

#ifdef WATCH_X11
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using QueryExtension = Bool (*)(Display*, const char*, int*, int*, int*);
ErrorHandler previousHandler = nullptr;
QueryExtension queryExtension = nullptr;
// The drawing context's requests (GLX) fail with the extension's own errors, numbered
// from its first error; learnt once the window exists, since a handler may not ask.
std::atomic<int> glxOpcode{-1}, glxFirstError{0};

bool isGlxDrawableGone(const XErrorEvent* error) {
  constexpr int kBadDrawable = 2, kBadCurrentWindow = 5, kBadCurrentDrawable = 11, kBadWindow = 12;
  if (glxOpcode < 0 || error->request_code != glxOpcode) return false;
  int code = error->error_code - glxFirstError;
  return code == kBadDrawable || code == kBadCurrentWindow || code == kBadCurrentDrawable || code == kBadWindow;
}

int onXError(Display* display, XErrorEvent* error) {
  // The window's requests fail with these once it is gone; the frame loop ends.
  if (error->error_code == BadWindow || error->error_code == BadDrawable || isGlxDrawableGone(error)) {
    lost = true;
    return 0;
  }
  return previousHandler ? previousHandler(display, error) : 0;
}
#endif
}  // namespace

void WindowLossWatch::start() {
#ifdef WATCH_X11
  // Before SDL's video starts: SDL keeps the handler it finds and puts it back when
  // it shuts down, so errors from tearing down a lost window still land here. The
  // library stays loaded (SDL opens this same copy), and off X11 nothing calls it.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW);
  if (!xlib) return;
  auto setHandler = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(xlib, "XSetErrorHandler"));
  if (!setHandler) return;
  queryExtension = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
  ErrorHandler old = setHandler(onXError);
  if (old != onXError) previousHandler = old;
#endif
}

void WindowLossWatch::watchWindow(SDL_Window* window) {
#ifdef WATCH_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!queryExtension || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (queryExtension(info.info.x11.display, "GLX", &opcode, &firstEvent, &firstError)) {
    glxFirstError = firstError;
    glxOpcode = opcode;
  }
#else
  (void)window;
#endif
}

bool WindowLossWatch::windowLost() { return lost; }
