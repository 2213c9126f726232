#pragma once
// What the user-interface layer draws and hit-tests: a coloured rect (Image) or a
// label (Text). Graphics draw in hierarchy order inside their canvas.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawBackend.h"

class RectTransform;

// Collects one canvas pass: shapes go into a batch that is flushed before each text,
// so text and shapes keep their hierarchy order.
class UiPainter {
 public:
  explicit UiPainter(DrawBackend& backend) : backend_(backend) {}
  ShapeBatch& shapes() { return batch_; }
  void text(const std::string& text, Vector2 position, float pixelHeight, Color color, TextAlign align);
  void outlinedText(const std::string& text, Vector2 position, float pixelHeight, Color color, TextAlign align,
                    Color rimColor, float rimWidth);
  void flush();
  DrawBackend& backend() { return backend_; }
  // What is drawn until endSqueeze comes out scaled about `centre` (a held button's
  // look); layout and hit rects know nothing of it.
  void beginSqueeze(Vector2 centre, float scale);
  void endSqueeze();

 private:
  void squeezeNewShapes();
  DrawBackend& backend_;
  ShapeBatch batch_;
  bool squeezing_ = false;
  Vector2 squeezeCentre_;
  float squeezeScale_ = 1;
  size_t squeezeFrom_ = 0;  // the first vertex of the batch not yet scaled
};

class UiGraphic : public Component {
 public:
  Color color = Color::white();
  // Whether pointers stop here; a graphic with this off lets them through to what is below.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // A multiplier over color that a Button's transitions drive.
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  Color drawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

  virtual void draw(UiPainter& painter) const = 0;

 private:
  Color tint_ = Color::white();
};

template <class Self>
class UiGraphicOf : public UiGraphic {
 public:
  std::unique_ptr<Component> clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
  unsigned phases() const override { return phasesFor<Self>(*this); }
};
