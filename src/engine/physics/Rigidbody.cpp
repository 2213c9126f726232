/*
 * Keeps a component's settings and its Box2D body in step: a setter stores the value and, while a
 * body exists, passes it on at once. The body is made on first enable, switched in and out of the
 * simulation after that, and given up on destroy. Jumps move object and body together, while
 * movePosition and moveRotation leave a target in live_ for the step to carry out. Forces without
 * a body are dropped. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

void Rigidbody::onEnable() {
  auto& I = world().physics().impl();
  if (!live_.id) live_.id = I.enroll(this);
  // Set before updateEnabled runs, since that reads it.
  live_.active = true;
  if (!live_.body)
    I.createBody(*this);
  else
    updateEnabled();
}

void Rigidbody::onDisable() {
  live_.active = false;
  updateEnabled();
}

void Rigidbody::onDestroy() {
  auto& I = world().physics().impl();
  if (live_.body)
    I.destroyBody(*this);
  else
    I.dropConnections(*this);
  if (live_.id) I.forget(live_.id);
  // A zero id makes a later enable enroll again.
  live_.id = 0;
}

// Both switches must be on: setSimulated(true) on a disabled component changes nothing in the
// simulation until onEnable.
void Rigidbody::updateEnabled() {
  // Box2D ends the body's contacts when it leaves the simulation.
  if (live_.body) live_.body->SetEnabled(simulated_ && live_.active);
}

void Rigidbody::applyMass() {
  b2Body* b = live_.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures' densities, so the centre and inertia below are not left over
  // from an earlier SetMassData.
  b->ResetMassData();
  if (useAutoMass_) return;
  bool hasArea = false;
  // Edges have no area and zero density adds no mass, so only these fixtures give md.mass
  // something to divide by.
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
    if (f->GetDensity() > 0 && (f->GetType() == b2Shape::e_circle || f->GetType() == b2Shape::e_polygon)) hasArea = true;
  b2MassData md;
  b->GetMassData(&md);
  if (hasArea) {
    // Same shape of mass, scaled to the body's mass.
    float c2 = b2Dot(md.center, md.center);
    // Box2D's inertia is about the body origin, so the centre's share comes off before scaling.
    // With mass 2, centre 1 away and I 5, the rest is 3; for mass_ 4 it doubles to 6, and adding 4
    // back gives 10.
    float centred = (md.I - md.mass * c2) * (mass_ / md.mass);
    md.mass = mass_;
    // With fixed rotation the centred part is just rounding noise. Zero makes Box2D skip the
    // inertia, where a tiny value could fail its check that the centred part is positive.
    md.I = centred > 1e-9f ? centred + mass_ * c2 : 0;
  } else {
    // No area to spread the mass over: treat it as a unit square.
    md.mass = mass_;
    md.center.SetZero();
    // A square of side 1 has m * (1 + 1) / 12, so mass 3 gives 0.5.
    md.I = mass_ / 6;
  }
  b->SetMassData(&md);
}

void Rigidbody::setBodyType(BodyType type) {
  type_ = type;
  if (!live_.body) return;
  live_.body->SetType(toB2(type));
  // SetType recomputes the mass from the fixtures, so a set mass has to be put back.
  applyMass();
}

void Rigidbody::setSimulated(bool simulated) {
  simulated_ = simulated;
  updateEnabled();
}

bool Rigidbody::isSimulating() const { return live_.body && live_.body->IsEnabled(); }

float Rigidbody::mass() const {
  // Kinematic and static bodies read 0 from Box2D; mass_ is kept for a return to Dynamic.
  if (live_.body && (useAutoMass_ || type_ != BodyType::Dynamic)) return live_.body->GetMass();
  return mass_;
}

void Rigidbody::setMass(float kilograms) {
  // The negated test catches NaN as well as zero and negatives.
  if (!(kilograms > 0)) {
    Log::warning("Rigidbody mass must be positive on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'");
    kilograms = 1e-4f;
  }
  mass_ = kilograms;
  applyMass();
}

void Rigidbody::setUseAutoMass(bool automatic) {
  useAutoMass_ = automatic;
  applyMass();
}

float Rigidbody::inertia() const {
  if (!live_.body) return 0;
  b2Vec2 c = live_.body->GetLocalCenter();
  // Moves the inertia from the body origin to the centre of mass: 10 with mass 4 and centre 1 away
  // gives 6.
  return live_.body->GetInertia() - live_.body->GetMass() * b2Dot(c, c);
}

void Rigidbody::setLinearDrag(float drag) {
  linearDrag_ = drag;
  if (live_.body) live_.body->SetLinearDamping(drag);
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (live_.body) live_.body->SetAngularDamping(drag);
}

void Rigidbody::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (live_.body) live_.body->SetGravityScale(scale);
}

void Rigidbody::setContinuous(bool continuous) {
  continuous_ = continuous;
  if (live_.body) live_.body->SetBullet(continuous);
}

void Rigidbody::setConstraints(Constraints constraints) {
  constraints_ = constraints;
  if (!live_.body) return;
  // Axes frozen now hold the place the body has at this moment.
  live_.held = fromB2(live_.body->GetPosition());
  bool fixed = hasConstraint(constraints, Constraints::FreezeRotation);
  if (fixed != live_.body->IsFixedRotation()) {
    live_.body->SetFixedRotation(fixed);  // resets the mass data
    applyMass();
  }
}

Vector2 Rigidbody::velocity() const { return live_.body ? fromB2(live_.body->GetLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (live_.body) live_.body->SetLinearVelocity(toB2(velocity));
}

float Rigidbody::angularVelocity() const {
  return live_.body ? live_.body->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (live_.body) live_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vector2 Rigidbody::pointVelocity(Vector2 worldPoint) const {
  if (!live_.body) return velocity_;
  return fromB2(live_.body->GetLinearVelocityFromWorldPoint(toB2(worldPoint)));
}

// An object that code moved since the last step (it or a level above): its body jumps
// there at the next step, so that is where the body is. A fighter put on an arena's
// start mark kept its dragged hand where it was built, the hand's drag having been
// worked out from the body's old place.
bool Rigidbody::movedByCodeSinceStep() const {
  // Stamp 0 means no pose has been recorded yet, so nothing counts as moved.
  return live_.seenStamp != 0 && transform()->chainStamp() != live_.seenStamp;
}

Vector2 Rigidbody::position() const {
  if (!live_.body) return transform()->position().xy();
  if (movedByCodeSinceStep()) {
    Vector2 p = transform()->position().xy();
    // A changed stamp does not tell what changed. If the position still equals the one last
    // written, the body's own value stands.
    if (p != live_.writtenPosition) return p;
  }
  return fromB2(live_.body->GetPosition());
}

float Rigidbody::rotation() const {
  if (!live_.body) return transform()->rotation();
  const float angle = live_.body->GetAngle() * kRadToDeg;
  if (movedByCodeSinceStep()) {
    float r = transform()->rotation();
    // With the body at 370 and the object at 20, the difference -350 wraps to 10 and the result is
    // 380.
    if (r != live_.writtenRotation) return angle + wrapDegrees(r - angle);  // unwrapped, as the jump keeps it
  }
  return angle;
}

Vector2 Rigidbody::worldCenterOfMass() const {
  return live_.body ? fromB2(live_.body->GetWorldCenter()) : position();
}

void Rigidbody::setPosition(Vector2 position) {
  Transform* t = transform();
  t->setPosition({position.x, position.y, t->positionZ()});
  if (!live_.body) return;
  live_.body->SetTransform(toB2(position), live_.body->GetAngle());
  live_.body->SetAwake(true);
  // Read back rather than taken from the argument, because a parent's transform can round it and
  // position() compares exactly.
  live_.writtenPosition = t->position().xy();
  live_.held = position;
  // Drops an earlier movePosition, which would otherwise drag the body away from here at the next
  // step.
  live_.movePending = false;
}

void Rigidbody::setRotation(float degrees) {
  Transform* t = transform();
  t->setRotation(degrees);
  if (!live_.body) return;
  live_.body->SetTransform(live_.body->GetPosition(), degrees * kDegToRad);
  live_.body->SetAwake(true);
  live_.writtenRotation = t->rotation();
  live_.rotatePending = false;
}

void Rigidbody::movePosition(Vector2 position) {
  if (!live_.body) {
    setPosition(position);
    return;
  }
  // Nothing moves yet; a second call before the step replaces the target.
  live_.movePending = true;
  live_.moveTarget = position;
}

void Rigidbody::moveRotation(float degrees) {
  if (!live_.body) {
    setRotation(degrees);
    return;
  }
  live_.rotatePending = true;
  live_.rotateTarget = degrees;
}

void Rigidbody::addForce(Vector2 force, ForceMode mode) {
  if (!live_.body) return;
  // The true passed to Box2D wakes a sleeping body, which would otherwise ignore the push. Bodies
  // that are not dynamic ignore it either way.
  if (mode == ForceMode::Impulse)
    live_.body->ApplyLinearImpulseToCenter(toB2(force), true);
  else
    live_.body->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody::addRelativeForce(Vector2 force, ForceMode mode) {
  if (!live_.body) return;
  // Turns the direction without adding the body's position: at 90 degrees (1, 0) becomes (0, 1).
  addForce(fromB2(live_.body->GetWorldVector(toB2(force))), mode);
}

void Rigidbody::addForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode mode) {
  if (!live_.body) return;
  // Away from the centre of mass this also spins the body.
  if (mode == ForceMode::Impulse)
    live_.body->ApplyLinearImpulse(toB2(force), toB2(worldPosition), true);
  else
    live_.body->ApplyForce(toB2(force), toB2(worldPosition), true);
}

void Rigidbody::addTorque(float torque, ForceMode mode) {
  if (!live_.body) return;
  if (mode == ForceMode::Impulse)
    live_.body->ApplyAngularImpulse(torque, true);
  else
    live_.body->ApplyTorque(torque, true);
}

void Rigidbody::sleep() {
  // Box2D clears velocities and pending forces here, so wakeUp does not resume the old motion.
  if (live_.body) live_.body->SetAwake(false);
}

void Rigidbody::wakeUp() {
  if (live_.body) live_.body->SetAwake(true);
}

bool Rigidbody::isSleeping() const { return live_.body && !live_.body->IsAwake(); }
