/*
 * Enabled effectors sit in a list that runEffectors walks on every step, calling push once for
 * each dynamic body touching the collider that area returns.
 */
#include "engine/physics/Effector.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

void Effector::onEnable() {
  auto& effectors = world().physics().impl().effectors;
  if (!live_.registered) effectors.push_back(this);
  live_.registered = true;
}

void Effector::onDisable() {
  if (!live_.registered) return;
  auto& effectors = world().physics().impl().effectors;
  effectors.erase(std::remove(effectors.begin(), effectors.end(), this), effectors.end());
  live_.registered = false;
}

void Effector::onDestroy() { onDisable(); }

Collider* Effector::area() const { return getComponent<Collider>(); }

Collider* PointEffector::area() const { return getComponent<CircleCollider>(); }

void PointEffector::push(Rigidbody& body, Vector2 centreOfMass) {
  Collider* circle = area();
  // Without a CircleCollider the centre falls back to the object's origin.
  Vector2 centre = transform()->transformPoint(circle ? circle->offset() : Vector2{});
  Vector2 away = centreOfMass - centre;
  float distance = away.length();
  if (distance < 1e-4f) return;  // no direction at the very centre
  float magnitude = forceMagnitude;
  // The floor keeps the division finite near the centre. At distance 4 and scale 0.5, scaled is 2,
  // so a magnitude of 10 becomes 5 or 2.5.
  float scaled = std::max(distance * distanceScale, 1e-3f);
  if (forceMode == EffectorForceMode::InverseLinear) magnitude /= scaled;
  if (forceMode == EffectorForceMode::InverseSquared) magnitude /= scaled * scaled;
  body.addForce(away / distance * magnitude);
}

void AreaEffector::push(Rigidbody& body, Vector2) {
  float angle = useGlobalAngle ? forceAngle : forceAngle + transform()->rotation();
  body.addForce(Vector2{1, 0}.rotated(angle) * forceMagnitude);
}
