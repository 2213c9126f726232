#pragma once
// A simulated body. Colliders on its object and on children without a Rigidbody of their
// own make its shape. The Box2D body exists from the component's first enable on an
// active object until its destruction; deactivating the object (or disabling the
// component, or setSimulated(false)) takes it out of the simulation and keeps its state.
// "engine/physics/Physics.h" brings this header with the rest of the physics layer.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class b2Body;
class Collider;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

enum class Constraints : unsigned {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = 3,
  FreezeAll = 7,
};
constexpr Constraints operator|(Constraints a, Constraints b) {
  return static_cast<Constraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasConstraint(Constraints set, Constraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

class Rigidbody : public ComponentOf<Rigidbody> {
 public:
  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);
  // False keeps the body out of the simulation (no motion, no contacts).
  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated);
  // True while the body takes part in the simulation.
  bool isSimulating() const;

  // The body's mass in kg whatever the colliders' sizes; their densities only share it out.
  float mass() const;
  void setMass(float kilograms);
  // When true the mass comes from the colliders' areas and densities instead.
  bool useAutoMass() const { return useAutoMass_; }
  void setUseAutoMass(bool automatic);
  float inertia() const;  // kg·m², about the centre of mass

  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  // Swept collision for fast bodies (weapons), so they do not tunnel through thin ones.
  bool continuous() const { return continuous_; }
  void setContinuous(bool continuous);

  Constraints constraints() const { return constraints_; }
  void setConstraints(Constraints constraints);

  Vector2 velocity() const;
  void setVelocity(Vector2 velocity);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  // Velocity of a world point carried by the body.
  Vector2 pointVelocity(Vector2 worldPoint) const;

  // The body origin (its object's world position) and rotation in degrees (not wrapped);
  // once code moved the object, where it put it, until the next step carries the body there.
  Vector2 position() const;
  float rotation() const;
  Vector2 worldCenterOfMass() const;
  // Instant jumps, object included.
  void setPosition(Vector2 position);
  void setRotation(float degrees);
  // Carries the body to the target during the next step, pushing what is in the way;
  // a dynamic body keeps the velocity it had before (gravity does not build up while dragged).
  void movePosition(Vector2 position);
  void moveRotation(float degrees);

  // Force in newtons (or an impulse in N·s) at the centre of mass, in world axes.
  void addForce(Vector2 force, ForceMode mode = ForceMode::Force);
  // The same in the body's own axes.
  void addRelativeForce(Vector2 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode mode = ForceMode::Force);
  // Torque in N·m (an angular impulse in N·m·s), counter-clockwise positive; the
  // resulting spin reads back from angularVelocity() in degrees per second.
  void addTorque(float torque, ForceMode mode = ForceMode::Force);

  void sleep();
  void wakeUp();
  bool isSleeping() const;

  const std::vector<Collider*>& attachedColliders() const { return live_.colliders; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool movedByCodeSinceStep() const;
  friend class PhysicsWorld;
  friend class Collider;
  friend class HingeJoint;
  friend class Effector;

  void applyMass();
  void updateEnabled();

  BodyType type_ = BodyType::Dynamic;
  bool simulated_ = true;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  bool continuous_ = false;
  Constraints constraints_ = Constraints::None;
  Vector2 velocity_;           // until the body exists
  float angularVelocity_ = 0;  // degrees per second, until the body exists

  // Simulation state; a copy starts without any.
  struct Live {
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
    std::uint64_t id = 0;
    b2Body* body = nullptr;
    bool active = false;  // between onEnable and onDisable
    bool dying = false;
    std::vector<Collider*> colliders;
    int depth = 0;
    // The pose last written to the object, to tell moves made by code.
    Vector2 writtenPosition;
    float writtenRotation = 0;
    // The object's chain stamp when the pose above was last known to be the object's
    // (0: never); the stamp right after the last write-back and what it read from the
    // body. A chain and body that did not move skip the copies both ways. zKept: that
    // write left the object's z as it was.
    std::uint64_t seenStamp = 0, writeStamp = 0;
    bool readKept = false, zKept = false;
    Vector2 readPosition;
    float readAngle = 0;
    Vector2 held;  // coordinates kept by frozen axes
    bool movePending = false, rotatePending = false;
    Vector2 moveTarget;
    float rotateTarget = 0;
    // What a move changed for one step and puts back after it.
    bool restoreLinear = false, restoreAngular = false;
    float savedVx = 0, savedVy = 0, savedW = 0, savedGravity = 0, savedLinearDamping = 0, savedAngularDamping = 0;
  } live_;
};
