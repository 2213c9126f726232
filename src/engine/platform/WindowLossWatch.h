#pragma once
// Notices when the window is destroyed by another program (a window manager, a
// tool), which on X11 would otherwise end the process in Xlib's default error
// handler. Elsewhere it never fires.

struct SDL_Window;

namespace WindowLossWatch {
// Starts watching; called before SDL's video starts. Does nothing where there is no Xlib.
void start();
// Learns how the window's drawing context reports a lost window; after it is made.
void watchWindow(SDL_Window* window);
// True once a request failed because the window or its drawable is gone.
bool windowLost();
}  // namespace WindowLossWatch
