#include "fighter/appTimeOrCol.h"

#include "engine/core/GameObject.h"

void appTimeOrCol::physicsStep() {
  time += 1;
  if (time >= 30) {
    gameObject()->setActive(false);
    swap();
  }
}

void appTimeOrCol::onCollisionEnter(const Collision&) {
  swap();
  time = 0;
  gameObject()->setActive(false);
}

void appTimeOrCol::onDisable() { time = 0; }

// Off and on again, so the replacement starts afresh where this object is.
void appTimeOrCol::swap() {
  if (!ObjectApparaitre) return;
  ObjectApparaitre->setActive(false);
  ObjectApparaitre->transform()->setPosition(transform()->position());
  ObjectApparaitre->setActive(true);
}

void appTimeOrCol::onCloned(const CloneMap& map) { map.remap(ObjectApparaitre); }
