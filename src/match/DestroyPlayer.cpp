#include "match/DestroyPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

void DestroyPlayer::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || collision.gameObject->name() != "Player") return;
  Log::info("Enter");
  // The trap's own axis in the plane; its rotation in the scene aims the push.
  Vector2 push = transform()->right() * static_cast<float>(speed);
  for (HingeJoint* hinge : AllObjects) {
    if (!hinge) continue;
    hinge->setEnabled(false);
    if (auto* body = hinge->getComponent<Rigidbody>()) body->addForce(push);
  }
  if (face) face->addForce(push);
}

void DestroyPlayer::onCloned(const CloneMap& map) {
  for (HingeJoint*& hinge : AllObjects) map.remap(hinge);
  map.remap(face);
}
