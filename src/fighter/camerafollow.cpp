#include "fighter/camerafollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void camerafollow::update() {
  if (!Joueur) return;
  float dt = world().time().deltaTime;
  Vector3 target = Joueur->transform()->position();
  Vector3 c = transform()->position();
  xpos = (delay + target.x - c.x) * 3;
  ypos = (target.y - c.y) * 3;
  // Horizontal only: the vertical speed is kept for the record but not applied.
  transform()->translate({xpos * dt, 0, 0});
}

void camerafollow::onCloned(const CloneMap& map) { map.remap(Joueur); }
