#pragma once
// The Box2D side of the physics layer, shared by its source files only.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"

inline b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline b2BodyType toB2(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Collects a collider's shapes, mapping points from the collider object's space
// into the frame of the body they go on.
class PhysicsShapeBuilder {
 public:
  PhysicsShapeBuilder(const Transform& space, Vector2 bodyPosition, float bodyRotationDegrees);
  void circle(Vector2 centre, float radius);
  // Any simple polygon; concave or large ones are cut into triangles.
  void polygon(const std::vector<Vector2>& points);
  void edge(Vector2 a, Vector2 b);

  std::vector<std::unique_ptr<b2Shape>> shapes;

 private:
  Vector2 toBody(Vector2 local) const;
  bool addConvex(const std::vector<Vector2>& bodyPoints);

  const Transform& space_;
  Vector2 bodyPosition_;
  float bodyRotation_;
  float radiusScale_;
};

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Impl(World& world);

  World& world;
  b2World b2;
  b2Body* ground = nullptr;  // the other end of hinges without a connected body
  std::array<std::uint32_t, 32> masks{};
  bool timeBox2d = false;
  double box2dSeconds = 0;

  // Physics components by id, so reports never hold a pointer that outlived its component.
  std::unordered_map<std::uint64_t, Component*> live;
  std::uint64_t nextId = 1;

  std::vector<Rigidbody*> bodies;     // with a Box2D body, parents before children
  bool bodiesChanged = false;          // bodies gained one since it was last sorted
  std::uint64_t sortedStructure = ~std::uint64_t{0};
  std::uint64_t refilteredLayers = ~std::uint64_t{0};  // the world's layer version at the last refilter
  std::vector<Collider*> colliders;   // with fixtures
  std::vector<HingeJoint*> joints;    // awake and not destroyed
  // False once a pass left no hinge waiting to be made; set again by whatever can leave one
  // waiting (enabling, breaking, reconnecting), so the pass is skipped in between.
  bool jointsPending = true;
  std::vector<Effector*> effectors;   // enabled

  struct Side {
    std::uint64_t collider = 0;
    std::uint64_t rigidbody = 0;
    ObjectRef object;
    ObjectRef bodyObject;
    Vector2 velocity;
  };
  struct Event {
    bool enter = true;
    bool trigger = false;
    Side sides[2];
    std::vector<Vector2> points;
  };
  std::vector<Event> events;
  std::vector<Component*> listenerScratch;  // deliver's, kept for its buffer

  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct PairHash {
    std::size_t operator()(const PairKey& k) const { return std::hash<std::uint64_t>()(k.first * 0x9e3779b97f4a7c15ull ^ k.second); }
  };
  struct Touch {
    int count = 0;  // touching fixture contacts between the two colliders
    bool trigger = false;
  };
  std::unordered_map<PairKey, Touch, PairHash> touching;

  static PairKey key(std::uint64_t a, std::uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }
  static Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

  std::uint64_t enroll(Component* c);
  void forget(std::uint64_t id);
  template <class T> T* resolve(std::uint64_t id) const {
    auto it = live.find(id);
    return it == live.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Bodies and the colliders that make them.
  void createBody(Rigidbody& rb);
  void destroyBody(Rigidbody& rb);
  Rigidbody* bodyFor(const GameObject* object) const;
  void attach(Collider& c);
  void detach(Collider& c);
  // New shape settings: in place when the pieces match, so contacts carry on.
  void reshape(Collider& c);
  // Friction and bounciness changes reach contacts already made.
  void remix(Collider& c);
  // Re-homes every wanted collider under root whose nearest body may have changed.
  void reattachSubtree(GameObject* root);
  bool layerAllowed(const Collider& a, const Collider& b) const;

  // Hinges.
  void buildJoints();
  void buildJoint(HingeJoint& h);
  void dropConnections(Rigidbody& rb);

  // Step phases.
  void sortBodies();
  void prepare(Rigidbody& rb, float dt);
  void finish(Rigidbody& rb);
  void followObject(Collider& c);
  void refilterChangedLayers();
  void runEffectors();
  void deliver();

  void describe(Event& e, b2Contact* contact);
  // Box2D callbacks: reports are only collected here.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
};
