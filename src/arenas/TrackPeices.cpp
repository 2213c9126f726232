/*
 * Contacts set or clear a flag, and a delayed call reads it to decide whether the piece falls.
 */
#include "arenas/TrackPeices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

void TrackPeices::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag(Collisonname)) return;
  PlayerEnter = true;
  Log::info("enterExit");
  invoke("DownObject", 2);
}

void TrackPeices::onCollisionExit(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("membre")) return;
  PlayerEnter = false;
  Log::info("EnemyExit");
}

void TrackPeices::DownObject() {
  // Tested when the delay ends, not at the touch: a fighter who lands and leaves after 1 s brings
  // nothing down.
  if (!PlayerEnter) return;
  // As a dynamic body it is pulled by gravity, and with its collider off nothing holds it up.
  if (auto* body = getComponent<Rigidbody>()) body->setBodyType(BodyType::Dynamic);
  if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
}
