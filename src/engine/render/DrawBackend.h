#pragma once
// What the drawing layer asks of a platform: coloured triangles and text, in screen
// pixels with the origin at the bottom-left corner, y up. A null backend serves
// headless runs; the SDL backend draws into the window.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

struct Vertex {
  Vector2 position;
  Color color;
};

enum class TextAlign { Left, Center, Right };

class DrawBackend {
 public:
  virtual ~DrawBackend() = default;
  virtual Vector2 size() const = 0;  // drawable size in pixels
  virtual void beginFrame(Color clearColor) = 0;
  virtual void drawTriangles(const std::vector<Vertex>& vertices) = 0;  // 3 per triangle
  // position: the anchor point of the text's baseline box (left, centre or right by align),
  // vertically centred on position.y.
  virtual void drawText(const std::string& text, Vector2 position, float pixelHeight, Color color, TextAlign align) = 0;
  virtual Vector2 measureText(const std::string& text, float pixelHeight) = 0;
  // The text on a rim rimWidth pixels wide in rimColor (whose alpha is multiplied by
  // color's). By default eight copies around the letters, then the letters; a backend
  // may compose the whole label once and draw it as one.
  virtual void drawOutlinedText(const std::string& text, Vector2 position, float pixelHeight, Color color,
                                TextAlign align, Color rimColor, float rimWidth);
  virtual void endFrame() = 0;
  // Writes the last frame to a BMP file; false when the backend has no pixels.
  virtual bool saveScreenshot(const std::string& path) { (void)path; return false; }
  // Frames drawn so far (a null backend counts too).
  virtual long framesDrawn() const = 0;
  // False for a backend that throws pixels away: callers can skip building triangles.
  virtual bool drawsPixels() const { return true; }
  // Seconds the last endFrame slept to keep to the display's beat (0 where the driver's
  // vsync does the waiting inside its present, or where nothing is paced).
  virtual double lastPacingWaitSeconds() const { return 0; }
};

// Counts frames and draws nothing.
std::unique_ptr<DrawBackend> makeNullBackend(Vector2 size = {1280, 720});

// Collects triangles for the shapes the game draws with.
class ShapeBatch {
 public:
  void circle(Vector2 centre, float radius, Color color, int segments = 0);  // 0 picks by size
  void ring(Vector2 centre, float radius, float thickness, Color color, int segments = 0);
  void polygon(const std::vector<Vector2>& convexPoints, Color color);
  void line(Vector2 a, Vector2 b, float width, Color color);  // square ends
  void capsule(Vector2 a, Vector2 b, float radius, Color color);
  void rect(Vector2 min, Vector2 max, Color color);
  void roundedRect(Vector2 min, Vector2 max, float radius, Color color);
  // A pie slice from the top, clockwise, covering fraction (0..1) of the disc.
  void radialFill(Vector2 centre, float radius, float fraction, Color color);
  void triangle(Vector2 a, Vector2 b, Vector2 c, Color color);

  // Segments for a smooth circle of this radius in pixels (chord error about a quarter pixel).
  static int segmentsFor(float pixelRadius);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  std::vector<Vertex>& vertices() { return vertices_; }
  void clear() { vertices_.clear(); }
  bool empty() const { return vertices_.empty(); }

 private:
  std::vector<Vertex> vertices_;
};
