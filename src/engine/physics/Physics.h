#pragma once
// 2D physics over Box2D: the world's physics step, the layer collision matrix, queries
// and the reports a step delivers. Include this header for every physics component
// (Rigidbody, the colliders, HingeJoint, the effectors).
//
// Units are metres, kilograms and seconds; every angle at this API is in degrees.
// A step (run by World once per fixed step, after every component's physicsStep):
//   1. bodies whose object was moved or turned by code jump to the new pose; pending
//      movePosition / moveRotation, frozen axes and effector forces are applied
//   2. the Box2D step
//   3. body poses are written back to their objects (world pose)
//   4. that step's collision and trigger reports are delivered
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/WorldSystem.h"

class World;
class GameObject;
class Collider;
class Rigidbody;
class HingeJoint;
class Effector;
class b2World;

constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t layerBit(int layer) { return 1u << layer; }

// What onCollisionEnter / onCollisionExit receive. Pointers are live for the call.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  GameObject* gameObject = nullptr;   // the other collider's object
  Rigidbody* rigidbody = nullptr;     // the other body; null for a collider without one
  Collider* otherCollider = nullptr;  // our own collider in this contact
  std::vector<Vector2> contacts;      // world points at first contact (empty on exit)
  Vector2 relativeVelocity;           // other's velocity minus ours, at the report
};

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // null for a collider without one
  Vector2 point;
  Vector2 normal;
  float distance = 0;
};

class PhysicsWorld : public WorldSystem {
 public:
  void fixedStep(float dt) override { step(dt); }
  // With no body left from the old scene, the new one starts on a fresh Box2D world:
  // Box2D's pairs come out in the order of its proxy ids, which a world that has held
  // other bodies hands out differently, so a scene would not play the same after another.
  void sceneWillBuild() override;
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  void step(float dt);

  Vector2 gravity() const;
  void setGravity(Vector2 gravity);

  // The 32-layer matrix, symmetric; every pair collides until told otherwise.
  // Takes effect on live contacts at the next step.
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  std::uint32_t collisionMask(int layer) const;

  // The nearest non-trigger collider (unless hitTriggers) along the ray, on the layers of layerMask.
  std::optional<RaycastHit> raycast(Vector2 origin, Vector2 direction, float distance = 1e4f,
                                    std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
  // Every collider overlapping the circle, each once.
  std::vector<Collider*> overlapCircle(Vector2 centre, float radius, std::uint32_t layerMask = kAllLayers,
                                       bool hitTriggers = false) const;

  // A hash of the bits of every body's pose, velocities, type and awake state, in the
  // order the solver takes them: two runs whose hashes part are no longer the same
  // simulation, however close their bodies still are.
  std::uint64_t bodyStateHash() const;

  // Escape hatch for tools and benchmarks.
  b2World* nativeWorld();
  // Wall time spent inside Box2D's own step while timing is on (benchmarks: the
  // engine's frame against the physics it steps).
  void timeBox2dSteps(bool on);
  double box2dStepSeconds() const;

  struct Impl;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class HingeJoint;
  friend class Effector;
  Impl& impl() { return *impl_; }
  std::unique_ptr<Impl> impl_;
};

#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
