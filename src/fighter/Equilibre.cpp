#include "fighter/Equilibre.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"

void Equilibre::start() {
  rb2D = getComponent<Rigidbody>();
  equil = this;
}

void Equilibre::physicsStep() {
  if (!rb2D) return;
  if (stun < 1)
    rb2D->moveRotation(rb2D->rotation() + revSpeed * world().time().fixedDeltaTime);
  else
    stun = (stun - 1) / 1.1f;
  // The body's angle is not wrapped; wrap it so the torso rights itself the short way
  // round even after it has spun.
  rot = quaternionZ(wrapDegrees(rb2D->rotation()));
  revSpeed = rot * -5000;
}

void Equilibre::onCloned(const CloneMap& map) {
  map.remap(rb2D);
  map.remap(rg);
  map.remap(Epel);
  map.remap(equil);
}
