#pragma once
// Effectors push the dynamic bodies whose colliders touch a collider on the effector's
// object (normally a trigger) every physics step. Fields are read every step.
// "engine/physics/Physics.h" brings this header with the rest of the physics layer.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class Effector : public Component {
 public:
  std::uint32_t colliderMask = 0xffffffffu;  // layers of the bodies' colliders that are pushed

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // Called once per step for each dynamic body inside.
  virtual void push(Rigidbody& body, Vector2 centreOfMass) = 0;
  // The collider whose contacts select the bodies.
  virtual Collider* area() const;

 private:
  friend class PhysicsWorld;
  struct Live {
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
    bool registered = false;
  } live_;
};

template <class Self>
class EffectorOf : public Effector {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  unsigned phases() const override { return phasesFor<Self>(*this); }
};

enum class EffectorForceMode { Constant, InverseLinear, InverseSquared };

// Pushes bodies away from the centre of the CircleCollider on its object (negative pulls).
class PointEffector : public EffectorOf<PointEffector> {
 public:
  float forceMagnitude = 10;  // newtons at distance 1 for the inverse modes
  EffectorForceMode forceMode = EffectorForceMode::Constant;
  float distanceScale = 1;  // multiplies the distance used by the inverse modes

 protected:
  void push(Rigidbody& body, Vector2 centreOfMass) override;
  Collider* area() const override;
};

// Pushes bodies in one direction.
class AreaEffector : public EffectorOf<AreaEffector> {
 public:
  float forceAngle = 0;        // degrees; relative to the object's rotation unless useGlobalAngle
  float forceMagnitude = 10;   // newtons
  bool useGlobalAngle = false;

 protected:
  void push(Rigidbody& body, Vector2 centreOfMass) override;
};
