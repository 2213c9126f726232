#pragma once
// A sprite is drawn from shapes, in its own units around its origin, so that art is
// code and scales to any screen. Build one with the chaining helpers:
//
//   auto head = std::make_shared<Sprite>(Sprite{"head"}.circle({0, 0}, 0.5f, white).ring({0, 0}, 0.5f, 0.08f, black));
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawBackend.h"

struct ShapePrimitive {
  enum class Kind { Circle, Ring, Polygon, Line, Capsule, Rect, RoundedRect };
  Kind kind = Kind::Circle;
  std::vector<Vector2> points;  // centre / polygon / line ends / rect min,max
  std::vector<int> triangles;   // polygon: index triples into points, convex or not
  float radius = 0;             // circle, ring, capsule, rounded corner
  float width = 0;              // ring thickness, line width
  Color color;
};

class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::string name) : name_(std::move(name)) {}

  Sprite& circle(Vector2 centre, float radius, Color color);
  Sprite& ring(Vector2 centre, float radius, float thickness, Color color);
  // Any simple outline, either winding; concave ones are split into ears, not fanned.
  Sprite& polygon(std::vector<Vector2> points, Color color);
  Sprite& line(Vector2 a, Vector2 b, float width, Color color);
  Sprite& capsule(Vector2 a, Vector2 b, float radius, Color color);
  Sprite& rect(Vector2 min, Vector2 max, Color color);
  Sprite& roundedRect(Vector2 min, Vector2 max, float radius, Color color);

  // The same shapes on a rim of the given width and colour that follows their outline
  // (a sticker edge): dark art then reads on a dark ground, light art on a light one.
  Sprite withOutline(float width, Color color) const;

  const std::string& name() const { return name_; }
  const std::vector<ShapePrimitive>& shapes() const { return shapes_; }
  // Bounds of all shapes in sprite units.
  Vector2 boundsMin() const;
  Vector2 boundsMax() const;

  // Tessellates into the batch. toScreen maps a sprite-space point to pixels;
  // pixelsPerUnit scales radii and widths; tint multiplies every colour; flash then
  // blends each colour towards flash's rgb by flash.a (a hit's white-out), alpha kept.
  void draw(ShapeBatch& batch, const std::function<Vector2(Vector2)>& toScreen, float pixelsPerUnit, Color tint,
            Color flash = Color(0, 0, 0, 0)) const;

 private:
  std::string name_;
  std::vector<ShapePrimitive> shapes_;
};

using SpriteRef = std::shared_ptr<const Sprite>;
