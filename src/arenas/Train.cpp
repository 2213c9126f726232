#include "arenas/Train.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

void Train::physicsStep() {
  auto* body = getComponent<Rigidbody>();
  if (!body) return;
  const float dt = world().time().fixedDeltaTime;
  Vector2 p = body->position();
  bool outside = std::fabs(p.x) >= turnAround && p.x * direction > 0;
  if (outside) {
    waited += dt;
    if (waited < waitSeconds) return;
    waited = 0;
    direction = -direction;
  }
  body->movePosition({p.x + direction * speed * dt, p.y});
}
