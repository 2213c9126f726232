#pragma once
// A hinge between the Rigidbody on this object and connectedBody (or a fixed point in
// the world when it is null). Angles are in degrees and measured as this body's rotation
// relative to the connected one, from the pose they had when the hinge was first made;
// a positive motor speed turns this body counter-clockwise against the connected one.
// The Box2D joint is made at the first step where both bodies exist; disabling the
// component removes it, enabling makes it again. If the connected body is destroyed the
// hinge lets go (connectedBody becomes null) until it is given a body again.
// "engine/physics/Physics.h" brings this header with the rest of the physics layer.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class b2Joint;

struct JointAngleLimits {
  float min = 0;  // degrees
  float max = 0;
};

class HingeJoint : public ComponentOf<HingeJoint> {
 public:
  // Changing the body, the anchors or collideConnected remakes a live hinge at the next step.
  Rigidbody* connectedBody() const { return connectedBody_; }
  void setConnectedBody(Rigidbody* body);
  // In this object's local space.
  Vector2 anchor() const { return anchor_; }
  void setAnchor(Vector2 anchor);
  // In the connected object's local space (world space with no connected body). While
  // autoConfigureConnectedAnchor is on it is worked out from anchor when the hinge is made;
  // setting it turns that off.
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vector2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void setAutoConfigureConnectedAnchor(bool automatic);
  bool collideConnected() const { return collideConnected_; }
  void setCollideConnected(bool collide);

  // These take effect at once on a live hinge.
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool use);
  float motorSpeed() const { return motorSpeed_; }  // degrees per second
  void setMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }  // N·m
  void setMaxMotorTorque(float torque);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool use);
  JointAngleLimits limits() const { return {lowerAngle_, upperAngle_}; }
  void setLimits(float lowerDegrees, float upperDegrees);
  float lowerAngle() const { return lowerAngle_; }
  float upperAngle() const { return upperAngle_; }

  // True while the Box2D joint exists.
  bool isConnected() const { return live_.joint != nullptr; }
  float jointAngle() const;  // degrees; 0 while not connected
  float jointSpeed() const;  // degrees per second
  // The force the hinge applied on this body during the last step (for breaking limbs off).
  Vector2 reactionForce() const;
  // The anchor in world space.
  Vector2 worldAnchor() const;
  Vector2 connectedWorldAnchor() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onCloned(const CloneMap& map) override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  void destroyJoint();

  Rigidbody* connectedBody_ = nullptr;
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool autoConfigure_ = true;
  bool collideConnected_ = false;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;
  bool useLimits_ = false;
  float lowerAngle_ = 0;
  float upperAngle_ = 359;

  struct Live {
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
    bool registered = false;
    bool wanted = false;  // between onEnable and onDisable
    bool letGo = false;   // the connected body was destroyed
    b2Joint* joint = nullptr;
    bool hasReference = false;  // the reference angle is kept across re-creation
    float referenceAngle = 0;   // radians
    bool warned = false;
  } live_;
};
