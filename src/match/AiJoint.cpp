/*
 * Passes a weapon's touch up the hierarchy to the fighter's AiHandler, whose BodyOff copes with
 * several joints reporting the same death.
 */
#include "match/AiJoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "match/AiHandler.h"
#include "match/CollisionWeapon.h"

void AiJoint::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->getComponent<CollisionWeapon>()) return;
  if (AiHandler* handler = gameObject()->getComponentInParent<AiHandler>()) handler->BodyOff();
}
