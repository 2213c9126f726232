/*
 * Each collider keeps its settings on the component and mirrors them into the Box2D fixtures
 * listed in live_ while it is enabled. Enabling attaches the fixtures to a body, disabling takes
 * them away, and the id given at the first enable lasts until onDestroy. Material setters write
 * straight to the live fixtures, while geometry setters go through rebuild, which calls
 * buildShapes again. Each buildShapes works in the object's own space and leaves scaling and size
 * checks to the builder.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/PhysicsInternal.h"

void Collider::onEnable() {
  auto& I = world().physics().impl();
  if (!live_.id) live_.id = I.enroll(this);
  live_.wanted = true;
  I.attach(*this);
}

void Collider::onDisable() {
  live_.wanted = false;
  world().physics().impl().detach(*this);
}

// The fixtures go before the id is cleared, because destroying them raises EndContact, which finds
// the touching pair by that id.
void Collider::onDestroy() {
  auto& I = world().physics().impl();
  if (live_.wanted || !live_.fixtures.empty()) I.detach(*this);
  live_.wanted = false;
  if (live_.id) I.forget(live_.id);
  live_.id = 0;
}

// On a disabled collider the new setting is just stored; the next attach reads it.
void Collider::rebuild() {
  if (live_.wanted) world().physics().impl().reshape(*this);
}

void Collider::setIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (!live_.wanted) return;
  // A full rebuild, so the pair's reports switch kind with an exit and an enter.
  auto& I = world().physics().impl();
  I.detach(*this);
  I.attach(*this);
}

// Existing contacts hold a friction value mixed when they began, so remix has to refresh them as
// well.
void Collider::setFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : live_.fixtures) f->SetFriction(friction);
  if (!live_.fixtures.empty()) world().physics().impl().remix(*this);
}

void Collider::setBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : live_.fixtures) f->SetRestitution(bounciness);
  if (!live_.fixtures.empty()) world().physics().impl().remix(*this);
}

void Collider::setDensity(float density) {
  density_ = density;
  for (b2Fixture* f : live_.fixtures) f->SetDensity(density);
  // SetDensity leaves the body's mass as it was until the mass is worked out again.
  if (live_.attached) live_.attached->applyMass();
}

void Collider::setOffset(Vector2 offset) {
  offset_ = offset;
  rebuild();
}

bool Collider::overlapPoint(Vector2 worldPoint) const {
  for (b2Fixture* f : live_.fixtures)
    if (f->TestPoint(toB2(worldPoint))) return true;
  return false;
}

// An id of 0 means not yet enabled or already destroyed, so there is no pair to look up.
bool Collider::isTouching(const Collider* other) const {
  if (!other || !live_.id || !other->live_.id) return false;
  auto& I = world().physics().impl();
  return I.touching.count(PhysicsWorld::Impl::key(live_.id, other->live_.id)) > 0;
}

// ---- Shapes ----

void BoxCollider::setSize(Vector2 size) {
  size_ = size;
  rebuild();
}

void BoxCollider::buildShapes(PhysicsShapeBuilder& out) const {
  Vector2 h = size_ * 0.5f, o = offset();
  out.polygon({o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y}, o + Vector2{-h.x, h.y}});
}

void CircleCollider::setRadius(float radius) {
  radius_ = radius;
  rebuild();
}

void CircleCollider::buildShapes(PhysicsShapeBuilder& out) const { out.circle(offset(), radius_); }

void CapsuleCollider::setSize(Vector2 size) {
  size_ = size;
  rebuild();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
  direction_ = direction;
  rebuild();
}

void CapsuleCollider::buildShapes(PhysicsShapeBuilder& out) const {
  bool vertical = direction_ == CapsuleDirection::Vertical;
  float width = vertical ? size_.x : size_.y;
  float length = vertical ? size_.y : size_.x;
  float r = width * 0.5f;
  float half = length * 0.5f - r;  // from the centre to each end's centre
  Vector2 o = offset();
  // With length no greater than width the box between the ends would vanish, so one circle stands
  // in. Otherwise a vertical 0.5 by 1 capsule has r 0.25 and half 0.25: circles at y -0.25 and
  // 0.25, joined by a 0.5 square.
  if (half <= 0) {
    out.circle(o, r);
    return;
  }
  Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
  Vector2 side = vertical ? Vector2{1, 0} : Vector2{0, 1};
  out.circle(o + axis * half, r);
  out.circle(o - axis * half, r);
  out.polygon({o - axis * half - side * r, o - axis * half + side * r, o + axis * half + side * r, o + axis * half - side * r});
}

void PolygonCollider::setPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  rebuild();
}

void PolygonCollider::buildShapes(PhysicsShapeBuilder& out) const {
  std::vector<Vector2> p;
  for (Vector2 q : points_) p.push_back(q + offset());
  out.polygon(p);
}

void EdgeCollider::setPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  rebuild();
}

void EdgeCollider::buildShapes(PhysicsShapeBuilder& out) const {
  // Writing i + 1 < size avoids unsigned wrap-around on an empty list; n points give n - 1
  // segments, with no closing one.
  for (size_t i = 0; i + 1 < points_.size(); ++i) out.edge(points_[i] + offset(), points_[i + 1] + offset());
}
