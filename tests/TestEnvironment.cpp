// Defaults for every test run: no window system and no sound device are needed, and
// tests that start the real program find it next to themselves.
#include <cstdlib>

namespace {
struct HeadlessDefaults {
  HeadlessDefaults() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("STICKFIGHT_BIN", STICKFIGHT_BIN_PATH, 0);
  }
} headlessDefaults;
}  // namespace
