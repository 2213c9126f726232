#pragma once
// A one-line UI label, vertically centred in its rect and placed left, centre or
// right by alignment; a line too wide for its rect is drawn smaller to fit. Labels let pointers through unless raycastTarget is set.
#include <string>

#include "engine/ui/UiGraphic.h"

class Text : public UiGraphicOf<Text> {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;  // reference pixels; the canvas scales it
  TextAlign alignment = TextAlign::Center;
  // Drawn under the letters so they carry over busy backgrounds. Widths and offsets in
  // reference pixels; both fade with the label.
  Color outlineColor = Color(0, 0, 0, 0);
  float outlineWidth = 0;
  Color shadowColor = Color(0, 0, 0, 0);
  Vector2 shadowOffset{0, 0};  // y up

  void draw(UiPainter& painter) const override;
};
