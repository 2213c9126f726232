#pragma once
// Pooled objects a weapon launches (arrows, bullets, spells, fists): switched on where
// the weapon is and off again when spent, never created or destroyed during a fight.
#include <vector>

#include "engine/core/MathTypes.h"

class GameObject;

namespace Pools {

// The first object of the pool that is switched off, in array order; null when all fly.
GameObject* firstFree(const std::vector<GameObject*>& pool);

// Puts the object at a world pose, switches it on and stops whatever motion its body
// kept from its last flight.
void launch(GameObject* object, Vector2 position, float rotationDegrees);

// launch, then an impulse given in the object's own frame.
void shoot(GameObject* object, Vector2 position, float rotationDegrees, Vector2 localImpulse);

}  // namespace Pools
