/*
 * Moves the camera after the fighters and sets its zoom from the distance between them. Each frame
 * picks an aim point, closes part of the gap to it and then resizes the view. In survival, or
 * without a second fighter, it follows the first one alone and leaves the size unchanged.
 */
#include "fighter/cameraDualJoystick.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"

void cameraDualJoystick::start() {
  if (cam) cam->orthographicSize = tailleCamera;
  SmouthCamera = tailleCamera;
  if (AllFindGameObjects::instance && AllFindGameObjects::instance->GameManager)
    SkinChoose = AllFindGameObjects::instance->GameManager->getComponent<GameManager>();
}

void cameraDualJoystick::update() {
  if (!Joueur) return;
  float dt = world().time().deltaTime;
  Vector3 p1 = Joueur->transform()->position();
  Vector3 c = transform()->position();

  bool survival = GameManager::Survival;
  Vector2 aim = p1.xy();
  Vector3 p2;
  if (!survival && Joueur2) {
    p2 = Joueur2->transform()->position();
    if (GameManager::OnePlayer)
      aim = {(5 * p1.x + p2.x) / 6, (5 * p1.y + p2.y) / 6};  // lean towards the person's fighter
    else
      aim = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  }

  // Proportional chase: velocity is three times the offset.
  xpos = (delay + aim.x - c.x) * 3;
  ypos = (aim.y - c.y) * 3;
  // The step scales with the frame time: a frame of 0.1 s closes 30 percent of the gap.
  transform()->translate({xpos * dt, 0, 0});
  transform()->translate({0, ypos * dt, 0});
  Vector3 moved = transform()->position();
  Zoom = {moved.x - p1.x, moved.y - p1.y, 0};

  if (survival || !Joueur2) return;
  float d = Vector3::distance(p1, p2);
  // At a distance of 16.9 the size is 11.69; at 36.9 it is 15.69 with one player and 16.69 with
  // two.
  tailleCamera = 11.69f + (d - 16.9f) / (GameManager::OnePlayer ? 5.0f : 4.0f);
  if (cam) cam->orthographicSize = tailleCamera;
}

void cameraDualJoystick::onCloned(const CloneMap& map) {
  map.remap(Joueur);
  map.remap(Joueur2);
  map.remap(cam);
}
