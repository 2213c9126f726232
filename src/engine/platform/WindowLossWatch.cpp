#include "engine/platform/WindowLossWatch.h"

#include <atomic>

#if defined(__linux__) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <dlfcn.h>
#define WATCH_X11 1
#endif

namespace {
std::atomic<bool> lost{false};

#ifdef WATCH_X11
using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler previousHandler = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  // The window's requests fail with these once it is gone; the frame loop ends.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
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
  ErrorHandler old = setHandler(onXError);
  if (old != onXError) previousHandler = old;
#endif
}

bool WindowLossWatch::windowLost() { return lost; }
