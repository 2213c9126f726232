#pragma once
// 2D physics over Box2D. (Placeholder until the physics layer lands.)
class World;
struct Collision {};
class Collider;
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(world) {}
  void step(float dt) { (void)dt; (void)world_; }
 private:
  World& world_;
};
