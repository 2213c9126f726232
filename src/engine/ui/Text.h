#pragma once
// A one-line UI label, vertically centred in its rect and placed left, centre or
// right by alignment. Labels let pointers through unless raycastTarget is set.
#include <string>

#include "engine/ui/UiGraphic.h"

class Text : public UiGraphicOf<Text> {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;  // reference pixels; the canvas scales it
  TextAlign alignment = TextAlign::Center;

  void draw(UiPainter& painter) const override;
};
