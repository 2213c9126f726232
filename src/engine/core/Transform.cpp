/*
 * Turns local poses into world poses and back by walking the parent chain, and edits the tree
 * itself. World values are computed on demand from the local ones: reading goes from the object up
 * to the root, while setting a world pose first undoes the parents and then stores a local value.
 * Rotation and scale work in the xy plane, and z offsets simply add up. Changes of parent also
 * refresh the owner's kept activity and tell the world that the structure changed.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {
// Applies one level's scale, rotation and translation to a point.
Vector2 applyLevel(const Transform& t, Vector2 p) {
  // The order is scale, rotate, translate; unapplyLevel undoes the same steps backwards, so the
  // two must change together.
  Vector3 s = t.localScale();
  Vector2 scaled{p.x * s.x, p.y * s.y};
  Vector2 r = scaled.rotated(t.localRotation());
  return {r.x + t.localPosition().x, r.y + t.localPosition().y};
}
Vector2 unapplyLevel(const Transform& t, Vector2 p) {
  Vector2 moved{p.x - t.localPosition().x, p.y - t.localPosition().y};
  Vector2 r = moved.rotated(-t.localRotation());
  Vector3 s = t.localScale();
  // A zero scale has no inverse, so that axis gives 0 rather than infinity or NaN.
  return {s.x != 0 ? r.x / s.x : 0.0f, s.y != 0 ? r.y / s.y : 0.0f};
}
// Gives -1 when an odd number of levels from t up to the root are mirrored, else 1. Two mirrors
// cancel out, and scaling both x and y by -1 is a half turn, not a mirror.
float mirrorSign(const Transform* t) {
  float sign = 1;
  for (; t; t = t->parent()) {
    Vector3 s = t->localScale();
    if (s.x * s.y < 0) sign = -sign;
  }
  return sign;
}
}  // namespace

Vector3 Transform::position() const {
  Vector2 p{localPosition_.x, localPosition_.y};
  float z = localPosition_.z;
  // Starts at the parent because localPosition_ is already a point in the parent's space; this
  // object's own scale and rotation do not move it.
  for (Transform* t = parent_; t; t = t->parent_) {
    p = applyLevel(*t, p);
    z += t->localPosition_.z;
  }
  return {p.x, p.y, z};
}

float Transform::positionZ() const {
  float z = localPosition_.z;
  for (Transform* t = parent_; t; t = t->parent_) z += t->localPosition_.z;
  return z;
}

void Transform::setPosition(Vector3 p) {
  if (!parent_) {
    setLocalPosition(p);
    return;
  }
  Vector2 local = parent_->inverseTransformPoint(p.xy());
  float parentZ = parent_->positionZ();
  setLocalPosition({local.x, local.y, p.z - parentZ});
}

float Transform::rotation() const {
  // A mirrored level (negative scale determinant) turns its children's rotation the other way.
  float r = localRotation_;
  for (Transform* t = parent_; t; t = t->parent_) {
    float sign = t->localScale_.x * t->localScale_.y < 0 ? -1.0f : 1.0f;
    r = t->localRotation_ + sign * r;
  }
  return wrapDegrees(r);
}

void Transform::setRotation(float degrees) {
  float parentRotation = parent_ ? parent_->rotation() : 0.0f;
  float sign = parent_ ? mirrorSign(parent_) : 1.0f;
  // Under a mirrored chain the local angle runs backwards. With the parent at 30 and 50 wanted,
  // the local angle is (50 - 30) * -1 = -20, which rotation() reads back as 30 + 20 = 50.
  setLocalRotation(wrapDegrees((degrees - parentRotation) * sign));
}

// Keeps the sines and cosines of the local rotation until its bits change. Comparing bits rather
// than values tells 0 from -0 and lets a NaN match itself.
const Transform::Turn& Transform::turn() {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(localRotation_);
  if (!turn_.valid || turn_.bits != bits) {
    // The very expressions of Vector2::rotated(localRotation_) and rotated(-localRotation_).
    const float r = localRotation_ * kDegToRad, ri = -localRotation_ * kDegToRad;
    detmath::sincos(r, &turn_.s, &turn_.c);
    detmath::sincos(ri, &turn_.inverseS, &turn_.inverseC);
    turn_.bits = bits;
    turn_.valid = true;
  }
  return turn_;
}

Transform::WorldPose2D Transform::placeInWorld(Vector2 xy, float degrees) {
  // Objects without a parent, or with a grandparent, take the general path; the short form below
  // is valid for exactly one level.
  if (!parent_ || parent_->parent_) {
    setPosition({xy.x, xy.y, positionZ()});
    setRotation(degrees);
    return {position().xy(), rotation()};
  }
  // One level above, in the world: setPosition, setRotation, position() and rotation()
  // written out for it, operation for operation.
  Transform& p = *parent_;
  const Turn& t = p.turn();
  const Vector3 at = p.localPosition_, scale = p.localScale_;
  // Looks redundant, as at.z is subtracted again below, but the float round trip may not return
  // the same z, and the general path makes it too.
  const float z = localPosition_.z + at.z;  // positionZ()
  // setPosition: the parent's inverse, then z less the parent's.
  const Vector2 moved{xy.x - at.x, xy.y - at.y};
  const Vector2 turned{moved.x * t.inverseC - moved.y * t.inverseS, moved.x * t.inverseS + moved.y * t.inverseC};
  setLocalPosition({scale.x != 0 ? turned.x / scale.x : 0.0f, scale.y != 0 ? turned.y / scale.y : 0.0f, z - at.z});
  // setRotation: against the parent's rotation, the other way round under a mirror.
  const float sign = scale.x * scale.y < 0 ? -1.0f : 1.0f;
  setLocalRotation(wrapDegrees((degrees - wrapDegrees(p.localRotation_)) * sign));
  // position() and rotation() read back through the parent.
  const Vector2 scaled{localPosition_.x * scale.x, localPosition_.y * scale.y};
  // Worked from the stored local values, not from xy and degrees: rounding or a zero parent scale
  // can make the real pose differ from the one asked for.
  const Vector2 placed{scaled.x * t.c - scaled.y * t.s, scaled.x * t.s + scaled.y * t.c};
  return {{placed.x + at.x, placed.y + at.y}, wrapDegrees(p.localRotation_ + sign * localRotation_)};
}

// Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1) and turned by 90
// degrees, a child of scale 1 still reports x = 2.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* t = parent_; t; t = t->parent_) {
    s.x *= t->localScale_.x;
    s.y *= t->localScale_.y;
    s.z *= t->localScale_.z;
  }
  return s;
}

Vector2 Transform::transformPoint(Vector2 local) const {
  Vector2 p = local;
  for (const Transform* t = this; t; t = t->parent_) p = applyLevel(*t, p);
  return p;
}

Vector2 Transform::inverseTransformPoint(Vector2 world) const {
  // Undone from the root down. Called for every body after every step: the chain is
  // walked into a stack buffer, and only a deeper tree than that takes the heap.
  constexpr int kShallow = 16;
  const Transform* shallow[kShallow];
  int depth = 0;
  const Transform* t = this;
  for (; t && depth < kShallow; t = t->parent_) shallow[depth++] = t;
  std::vector<const Transform*> deeper;
  // In a chain of 20 levels the nearest 16 are in shallow and the last 4, ending with the root,
  // are here. Both are then read backwards, so the root is undone first.
  for (; t; t = t->parent_) deeper.push_back(t);
  Vector2 p = world;
  for (auto it = deeper.rbegin(); it != deeper.rend(); ++it) p = unapplyLevel(**it, p);
  for (int i = depth - 1; i >= 0; --i) p = unapplyLevel(*shallow[i], p);
  return p;
}

// Built from rotation() alone, so a mirroring scale does not flip these directions.
Vector2 Transform::right() const { return Vector2{1, 0}.rotated(rotation()); }
Vector2 Transform::up() const { return Vector2{0, 1}.rotated(rotation()); }

// Leaves the local values as they are, so the world pose may jump, and runs no enable or disable
// calls itself; setParent handles both.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  touch();
  owner_->refreshActivity();
  owner_->world().structureChanged();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  // Refusing itself and its own descendants keeps the tree free of cycles, on which the parent
  // walks would never end.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
  // Pose and activity must be read before detaching, which changes both.
  Vector3 worldPos = position();
  float worldRot = rotation();
  bool wasActive = owner_->activeInHierarchy();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  touch();
  owner_->refreshActivity();
  owner_->world().structureChanged();
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  // Comes last, so whatever it runs sees the new parent and the final pose.
  owner_->hierarchyActivityChanged(wasActive);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so index is the final place: among three siblings, 5 becomes 2, the
  // end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  owner_->world().structureChanged();
}

Transform* Transform::find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() == head) {
      if (slash == std::string::npos) return c;
      // Siblings may share a name: for "Door/Handle", a first Door without a Handle does not end
      // the search, and the next Door is tried.
      if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}
