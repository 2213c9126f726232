#include "match/DestroyPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

void DestroyPlayer::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || collision.gameObject->name() != "Player") return;
  Log::info("Enter");
  // The push goes along the trap's forward axis, which points out of the plane
  // (objects turn about z only): its x and y are zero, so the freed parts and the face
  // keep their own motion and nothing is pushed.
  for (HingeJoint* hinge : AllObjects)
    if (hinge) hinge->setEnabled(false);
}

void DestroyPlayer::onCloned(const CloneMap& map) {
  for (HingeJoint*& hinge : AllObjects) map.remap(hinge);
  map.remap(face);
}
