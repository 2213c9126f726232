#pragma once
// Position, z rotation and scale of a scene object, relative to its parent.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // World space.
  Vector3 position() const;
  void setPosition(Vector3 p);
  float rotation() const;  // degrees about z
  void setRotation(float degrees);
  Vector3 lossyScale() const;

  // Parent space.
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) {
    if (!(p == localPosition_)) touch();
    localPosition_ = p;
  }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) {
    if (!(degrees == localRotation_)) touch();
    localRotation_ = degrees;
  }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) {
    if (!(s == localScale_)) touch();
    localScale_ = s;
  }

  // Every change of a level's local pose or of its parent takes a fresh stamp from one
  // clock. The newest stamp up the chain tells a pass that copies poses each step
  // whether anything that places this object changed since it last looked.
  std::uint64_t poseStamp() const { return poseStamp_; }
  std::uint64_t chainStamp() const {
    std::uint64_t newest = poseStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) newest = t->poseStamp_ > newest ? t->poseStamp_ : newest;
    return newest;
  }

  // setPosition({xy, positionZ()}) then setRotation(degrees), and the world pose read
  // back as position().xy() and rotation() give it: the same bits. Where the parent sits
  // in the world (or there is none) the levels are not walked and the parent's turn is
  // kept between calls; physics writes every moving body back so after each step.
  struct WorldPose2D {
    Vector2 position;
    float rotation = 0;
  };
  WorldPose2D placeInWorld(Vector2 xy, float degrees);

  void translate(Vector3 delta) { setPosition(position() + delta); }
  void rotate(float degrees) { setRotation(rotation() + degrees); }

  // position().z alone, without turning x and y through every level.
  float positionZ() const;

  // Local point to world point and back (scale, rotation and position of the whole chain).
  Vector2 transformPoint(Vector2 local) const;
  Vector2 inverseTransformPoint(Vector2 world) const;
  // The object's x and y axes in world space (unit length).
  Vector2 right() const;
  Vector2 up() const;

  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays is true.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Direct child by name, or a path "a/b/c" of names.
  Transform* find(const std::string& path) const;
  bool isChildOf(const Transform* ancestor) const;

 private:
  friend class World;
  friend class GameObject;
  void detachFromParent();
  void touch() { poseStamp_ = ++poseClock_; }

  inline static std::uint64_t poseClock_ = 0;
  std::uint64_t poseStamp_ = ++poseClock_;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  // cos and sin of this level's rotation both ways, as Vector2::rotated works them out,
  // for the rotation whose bits are turnBits_.
  struct Turn {
    std::uint32_t bits = 0;
    bool valid = false;
    float c = 1, s = 0, inverseC = 1, inverseS = 0;
  };
  Turn turn_;
  const Turn& turn();
};
