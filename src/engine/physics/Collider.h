#pragma once
// Collision shapes. A collider joins the Rigidbody on its object or on the nearest parent
// with one; without any it stands still on a static body of its own that follows its
// object when code moves it. Its shape is taken in its object's space (lossy scale,
// mirror and rotation included) when it is attached; changing a shape setting rebuilds it.
// Its contacts are filtered by its own object's layer.
// "engine/physics/Physics.h" brings this header with the rest of the physics layer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class b2Body;
class b2Fixture;
class PhysicsShapeBuilder;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);
  float density() const { return density_; }
  void setDensity(float density);
  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 offset);

  // The body this collider moves with, or null when it stands on its own.
  Rigidbody* attachedRigidbody() const { return live_.attached; }
  // True while the collider is in the simulation.
  bool isAttached() const { return !live_.fixtures.empty(); }
  bool overlapPoint(Vector2 worldPoint) const;
  // True while this collider and the other one are in contact (or overlap, for triggers).
  bool isTouching(const Collider* other) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // Rebuilds the fixtures after a shape change.
  void rebuild();
  // Adds the shapes in the collider object's own space (offset included).
  virtual void buildShapes(PhysicsShapeBuilder& out) const = 0;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class Effector;

  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
  Vector2 offset_;

  struct Live {
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
    std::uint64_t id = 0;
    bool wanted = false;  // between onEnable and onDisable
    std::vector<b2Fixture*> fixtures;
    Rigidbody* attached = nullptr;
    b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody
    Vector2 ownPosition;        // the pose ownBody last took from the object
    float ownRotation = 0;
    std::uint64_t followedStamp = 0;  // the object's chain stamp when ownPosition was checked
    int layer = 0;  // the layer the fixtures were last filtered with
  } live_;
};

template <class Self>
class ColliderOf : public Collider {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  unsigned phases() const override { return phasesFor<Self>(*this); }
};

class BoxCollider : public ColliderOf<BoxCollider> {
 public:
  Vector2 size() const { return size_; }
  void setSize(Vector2 size);

 protected:
  void buildShapes(PhysicsShapeBuilder& out) const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider : public ColliderOf<CircleCollider> {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  void buildShapes(PhysicsShapeBuilder& out) const override;

 private:
  float radius_ = 0.5f;
};

enum class CapsuleDirection { Vertical, Horizontal };

// Two round ends and a box between them; size is the whole extent.
class CapsuleCollider : public ColliderOf<CapsuleCollider> {
 public:
  Vector2 size() const { return size_; }
  void setSize(Vector2 size);
  CapsuleDirection direction() const { return direction_; }
  void setDirection(CapsuleDirection direction);

 protected:
  void buildShapes(PhysicsShapeBuilder& out) const override;

 private:
  Vector2 size_{0.5f, 1};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

// A closed polygon, convex or not (a concave one is cut into triangles).
class PolygonCollider : public ColliderOf<PolygonCollider> {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void setPoints(std::vector<Vector2> points);

 protected:
  void buildShapes(PhysicsShapeBuilder& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open chain of two-sided segments (ground lines, walls); it has no area, so no mass.
class EdgeCollider : public ColliderOf<EdgeCollider> {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void setPoints(std::vector<Vector2> points);

 protected:
  void buildShapes(PhysicsShapeBuilder& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};
