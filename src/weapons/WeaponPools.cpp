/*
 * Reuses switched-off objects as projectiles: a caller picks one with firstFree and hands it to
 * launch or shoot. Null passes through harmlessly, so an exhausted pool needs no check.
 */
#include "weapons/WeaponPools.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace Pools {

GameObject* firstFree(const std::vector<GameObject*>& pool) {
  for (GameObject* object : pool)
    if (object && !object->activeSelf()) return object;
  return nullptr;
}

void launch(GameObject* object, Vector2 position, float rotationDegrees) {
  if (!object) return;
  // Only x and y move; the object keeps its own depth.
  object->transform()->setPosition({position.x, position.y, object->transform()->position().z});
  object->transform()->setRotation(rotationDegrees);
  object->setActive(true);
  if (auto* body = object->getComponent<Rigidbody>()) {
    body->setPosition(position);
    body->setRotation(rotationDegrees);
    body->setVelocity({});
    body->setAngularVelocity(0);
  }
}

void shoot(GameObject* object, Vector2 position, float rotationDegrees, Vector2 localImpulse) {
  launch(object, position, rotationDegrees);
  // The impulse has to follow launch, which zeroes the velocity.
  if (auto* body = object ? object->getComponent<Rigidbody>() : nullptr)
    body->addRelativeForce(localImpulse, ForceMode::Impulse);
}

}  // namespace Pools
