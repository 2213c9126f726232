/*
 * Holds a hinge's settings and has the physics step turn them into a Box2D revolute joint.
 * Enabling just lists the hinge and raises jointsPending; buildJoints makes the joint once both
 * bodies are ready. Changing the connected body or an anchor destroys the joint so that a later
 * step remakes it, while motor and limit settings go straight to a live joint. Angles are held in
 * degrees and converted to radians where they are passed to Box2D.
 */
#include "engine/physics/Joint.h"

#include <algorithm>
#include <utility>

#include "engine/physics/PhysicsInternal.h"

namespace {
b2RevoluteJoint* revolute(b2Joint* joint) { return static_cast<b2RevoluteJoint*>(joint); }
}  // namespace

void HingeJoint::onEnable() {
  auto& I = world().physics().impl();
  if (!live_.registered) {
    I.joints.push_back(this);
    live_.registered = true;
  }
  live_.wanted = true;  // made at the next step, once both bodies are in place
  I.jointsPending = true;
}

// The hinge stays in the joints list while disabled; with wanted false, buildJoints passes over
// it.
void HingeJoint::onDisable() {
  live_.wanted = false;
  destroyJoint();
}

void HingeJoint::onDestroy() {
  destroyJoint();
  live_.wanted = false;
  if (live_.registered) {
    auto& joints = world().physics().impl().joints;
    joints.erase(std::remove(joints.begin(), joints.end(), this), joints.end());
    live_.registered = false;
  }
}

void HingeJoint::onCloned(const CloneMap& map) { map.remap(connectedBody_); }

// Does nothing without a joint. Otherwise it raises jointsPending, so a hinge that is still wanted
// is remade from its current settings.
void HingeJoint::destroyJoint() {
  if (!live_.joint) return;
  auto& I = world().physics().impl();
  I.b2.DestroyJoint(live_.joint);
  live_.joint = nullptr;
  I.jointsPending = true;
}

void HingeJoint::setConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  live_.letGo = false;
  // A new partner means a new zero angle, which buildJoint takes from the pose it finds.
  live_.hasReference = false;
  // A hinge that had let go has no joint, so destroyJoint would return before raising this flag.
  world().physics().impl().jointsPending = true;
  destroyJoint();
}

void HingeJoint::setAnchor(Vector2 anchor) {
  anchor_ = anchor;
  destroyJoint();
}

void HingeJoint::setConnectedAnchor(Vector2 anchor) {
  connectedAnchor_ = anchor;
  autoConfigure_ = false;
  destroyJoint();
}

void HingeJoint::setAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigure_ = automatic;
  destroyJoint();
}

void HingeJoint::setCollideConnected(bool collide) {
  collideConnected_ = collide;
  destroyJoint();
}

void HingeJoint::setUseMotor(bool use) {
  useMotor_ = use;
  if (live_.joint) revolute(live_.joint)->EnableMotor(use);
}

void HingeJoint::setMotorSpeed(float degreesPerSecond) {
  motorSpeed_ = degreesPerSecond;
  if (live_.joint) revolute(live_.joint)->SetMotorSpeed(degreesPerSecond * kDegToRad);
}

void HingeJoint::setMaxMotorTorque(float torque) {
  maxMotorTorque_ = std::max(0.0f, torque);
  if (live_.joint) revolute(live_.joint)->SetMaxMotorTorque(maxMotorTorque_);
}

void HingeJoint::setUseLimits(bool use) {
  useLimits_ = use;
  if (live_.joint) revolute(live_.joint)->EnableLimit(use);
}

void HingeJoint::setLimits(float lowerDegrees, float upperDegrees) {
  // Box2D requires lower <= upper: 30 and -10 are stored as -10 and 30.
  if (lowerDegrees > upperDegrees) std::swap(lowerDegrees, upperDegrees);
  lowerAngle_ = lowerDegrees;
  upperAngle_ = upperDegrees;
  if (live_.joint) revolute(live_.joint)->SetLimits(lowerDegrees * kDegToRad, upperDegrees * kDegToRad);
}

float HingeJoint::jointAngle() const {
  return live_.joint ? revolute(live_.joint)->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint::jointSpeed() const {
  return live_.joint ? revolute(live_.joint)->GetJointSpeed() * kRadToDeg : 0.0f;
}

Vector2 HingeJoint::reactionForce() const {
  if (!live_.joint) return {};
  // Box2D multiplies the last step's impulse by this rate: an impulse of 0.2 over a 0.02 s step is
  // a force of 10.
  return fromB2(live_.joint->GetReactionForce(1.0f / world().time().fixedDeltaTime));
}

Vector2 HingeJoint::worldAnchor() const {
  // buildJoint makes this object's body B and the connected one A.
  return live_.joint ? fromB2(live_.joint->GetAnchorB()) : transform()->transformPoint(anchor_);
}

Vector2 HingeJoint::connectedWorldAnchor() const {
  if (live_.joint) return fromB2(live_.joint->GetAnchorA());
  return connectedBody_ ? connectedBody_->transform()->transformPoint(connectedAnchor_) : connectedAnchor_;
}
