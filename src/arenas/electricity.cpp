#include "arenas/electricity.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "fighter/Pied.h"
#include "weapons/teleportable.h"

void electricity::onTriggerEnter(Collider* other) {
  if (!other) return;
  GameObject* entering = other->gameObject();
  Transform* parent = entering->transform()->parent();
  ParentStick = parent ? parent->gameObject() : entering;
  if (!entering->getComponent<teleportable>()) {
    for (Collider* c : ParentStick->getComponentsInChildren<Collider>(true)) {
      if (c->getComponent<teleportable>()) continue;
      c->setEnabled(false);
      Log::info("transparent");
    }
  }
  for (Rigidbody* body : ParentStick->getComponentsInChildren<Rigidbody>(true)) {
    if (body->getComponent<teleportable>()) continue;
    if (auto* foot = body->getComponent<Pied>()) foot->haut = false;
    body->setConstraints(body->constraints() | Constraints::FreezeRotation);
    if (source) source->playOneShot(PowerAbility1);
  }
}

void electricity::onCloned(const CloneMap& map) {
  map.remap(ParentStick);
  map.remap(source);
}
