#pragma once
// A backdrop that drifts against the camera's moves (Speed per unit the camera moved,
// per second), optionally tinted like the backdrop line it stands in front of.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class LineRenderer;

class Parralax : public ComponentOf<Parralax> {
 public:
  GameObject* Camera = nullptr;
  LineRenderer* Background = nullptr;
  Vector2 ActualCamPos, PastCamPos;
  float Speed = 1;
  bool AdaptColor = false;

  Parralax() { bindMethod("Colorisation", &Parralax::Colorisation); }
  void start() override;
  void physicsStep() override;
  void Colorisation();
  void onCloned(const CloneMap& map) override;
};
