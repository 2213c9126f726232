#pragma once
// The desktop drawing backend: an SDL window and renderer, text through SDL_ttf.
// It never pumps SDL events; the app's platform loop does that with window().
#include <memory>
#include <string>

#include "engine/render/DrawBackend.h"

struct SDL_Window;

struct SdlBackendOptions {
  std::string title = "Stick Fight";
  int width = 1280, height = 720;  // window size in screen points
  bool fullscreen = false;         // borderless at desktop resolution
  // Frames keep to the display's refresh: through the driver's vsync, or where the driver
  // has none (a software GL, a virtual X server), by sleeping to the next tick ourselves,
  // so that the time a frame works and the time it waits can be told apart.
  bool vsync = true;
  bool hidden = false;             // no visible window (screenshots, checks)
  // Frames go through a texture so that a presented frame can be read back (screenshots);
  // without, they are drawn straight to the window, sparing a clear and a copy of the
  // whole screen every frame, and saveScreenshot is refused.
  bool readBack = true;
  std::string fontPath;            // empty: ask fontconfig for DejaVu Sans Bold
  int textCacheEntries = 256;      // rendered strings kept as textures
};

class SdlBackend : public DrawBackend {
 public:
  // nullptr, with the reason logged, when SDL cannot open a window and a renderer.
  static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  Vector2 size() const override;  // drawable pixels (larger than the window on high-DPI screens)
  void beginFrame(Color clearColor) override;
  void drawTriangles(const std::vector<Vertex>& vertices) override;
  // pixelHeight is the font size in pixels.
  void drawText(const std::string& text, Vector2 position, float pixelHeight, Color color, TextAlign align) override;
  Vector2 measureText(const std::string& text, float pixelHeight) override;
  // Composed once per text, size, rim and colours into one texture (faded by color's alpha).
  void drawOutlinedText(const std::string& text, Vector2 position, float pixelHeight, Color color, TextAlign align,
                        Color rimColor, float rimWidth) override;
  void endFrame() override;
  bool saveScreenshot(const std::string& path) override;
  long framesDrawn() const override;
  double lastPacingWaitSeconds() const override;

  SDL_Window* window() const;
  // A window position from an SDL event (points, top-left origin) in this backend's
  // pixels (bottom-left origin, y up).
  Vector2 windowToPixels(float x, float y) const;
  bool hasFont() const;
  bool isSoftware() const;
  const std::string& fontPath() const;
  int cachedTextCount() const;

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
