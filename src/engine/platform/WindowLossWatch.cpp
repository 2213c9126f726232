#include "engine/platform/WindowLossWatch.h"

#include <atomic>
#include <cstring>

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

void WindowLossWatch::start(const char* videoDriver) {
#ifdef WATCH_X11
  if (!videoDriver || std::strcmp(videoDriver, "x11") != 0) return;
  // SDL loaded Xlib itself; use the copy already in the process rather than linking one.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  auto setHandler = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(xlib, "XSetErrorHandler"));
  if (setHandler) {
    ErrorHandler old = setHandler(onXError);
    if (old != onXError) previousHandler = old;
  }
  dlclose(xlib);
#else
  (void)videoDriver;
#endif
}

bool WindowLossWatch::windowLost() { return lost; }
