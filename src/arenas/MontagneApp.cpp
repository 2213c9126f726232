/*
 * Collision and trigger contacts share one path, which moves the two pieces here and then switches
 * this object off.
 */
#include "arenas/MontagneApp.h"

#include "engine/core/GameObject.h"

void MontagneApp::onCollisionEnter(const Collision&) { raise(); }
void MontagneApp::onTriggerEnter(Collider*) { raise(); }

void MontagneApp::raise() {
  // Several contacts can arrive for one touch; after the first this object is inactive, so the
  // rest do nothing.
  if (!gameObject()->activeSelf()) return;
  Vector3 at = transform()->position();
  if (Montagne) {
    // Off and on again even if already raised, so its disable and enable steps run and growth
    // restarts at the new place.
    Montagne->setActive(false);
    Montagne->transform()->setPosition(at);
    Montagne->setActive(true);
  }
  if (MontagneCollision) {
    MontagneCollision->setActive(false);
    MontagneCollision->transform()->setPosition(at);
    if (Montagne) MontagneCollision->transform()->setRotation(Montagne->transform()->rotation());
    MontagneCollision->setActive(true);
  }
  gameObject()->setActive(false);
}

void MontagneApp::onCloned(const CloneMap& map) {
  map.remap(Montagne);
  map.remap(MontagneCollision);
}
