#pragma once
// The fight camera: keeps both fighters in view and zooms out as they part; in
// survival it follows the player's fighter at a fixed size.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class Camera;
class GameManager;
class GameObject;

class cameraDualJoystick : public ComponentOf<cameraDualJoystick> {
 public:
  GameManager* SkinChoose = nullptr;  // taken from the registry at start
  Vector3 Zoom;                       // camera offset from the first fighter
  GameObject* Joueur = nullptr;
  GameObject* Joueur2 = nullptr;
  float xpos = 0, ypos = 0;           // current speed, units per second
  float delay = 0;                    // horizontal offset of the aim point
  float tailleCamera = 10;            // orthographic size; the scene value is the start size
  float SmouthCamera = 0;
  Camera* cam = nullptr;
  float TwoPlayerFocusValue = 0, ScaleValue = 0;

  void start() override;
  void update() override;
  void onCloned(const CloneMap& map) override;
};
