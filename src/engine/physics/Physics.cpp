/*
 * Runs a Box2D world behind the scene's bodies, colliders, hinges and effectors. A step first
 * brings the Box2D bodies in line with objects that code has moved, builds waiting hinges and
 * applies effectors, then steps Box2D, writes the new poses back to the objects and delivers the
 * contact reports queued by the callbacks. A collider's fixtures sit on the nearest Rigidbody at
 * or above its object, or on a static body of its own. Bodies, fixtures and hinges carry a pointer
 * to their component as user data, which leads the callbacks back to the scene. Reports hold ids
 * instead, because components may be gone by delivery.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace {

// The number of parents above, so a root gives 0.
int depthOf(const Transform* t) {
  int depth = 0;
  for (t = t->parent(); t; t = t->parent()) ++depth;
  return depth;
}

bool validLayer(int layer) { return layer >= 0 && layer < 32; }

template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

float cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace formula: positive for counter-clockwise outlines, negative for clockwise ones. The
// square (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2 and gives an area of 1.
float signedArea(const std::vector<Vector2>& p) {
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) area += cross(p[i], p[(i + 1) % p.size()]);
  return area * 0.5f;
}

// Shapes smaller than this are left out rather than handed to Box2D, which rejects them.
constexpr float kMinArea = 1e-5f;

}  // namespace

// ---- Shape building ----

PhysicsShapeBuilder::PhysicsShapeBuilder(const Transform& space, Vector2 bodyPosition, float bodyRotationDegrees)
    : space_(space), bodyPosition_(bodyPosition), bodyRotation_(bodyRotationDegrees) {
  Vector3 s = space.lossyScale();
  // A Box2D circle cannot be stretched, so the larger axis scale counts, without its sign: a scale
  // of (2, -3) gives 3.
  radiusScale_ = std::max(std::fabs(s.x), std::fabs(s.y));
}

// Goes through world space and then undoes the body's position and rotation. Scale is not undone,
// because a Box2D body has none, so shapes come out at their size in the world.
Vector2 PhysicsShapeBuilder::toBody(Vector2 local) const {
  return (space_.transformPoint(local) - bodyPosition_).rotated(-bodyRotation_);
}

void PhysicsShapeBuilder::circle(Vector2 centre, float radius) {
  float r = radius * radiusScale_;
  // Written as a negated comparison so that a NaN radius is refused along with zero, negative and
  // tiny ones.
  if (!(r > b2_linearSlop)) return;
  auto shape = std::make_unique<b2CircleShape>();
  shape->m_p = toB2(toBody(centre));
  shape->m_radius = r;
  shapes.push_back(std::move(shape));
}

// Adds one convex piece, or adds nothing and returns false when the corner count is outside
// Box2D's range, the area is almost nothing or two corners nearly coincide.
bool PhysicsShapeBuilder::addConvex(const std::vector<Vector2>& p) {
  if (p.size() < 3 || p.size() > b2_maxPolygonVertices || std::fabs(signedArea(p)) < kMinArea) return false;
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j)
      if ((p[i] - p[j]).lengthSquared() < b2_linearSlop * b2_linearSlop) return false;
  std::vector<b2Vec2> v;
  for (Vector2 q : p) v.push_back(toB2(q));
  auto shape = std::make_unique<b2PolygonShape>();
  shape->Set(v.data(), static_cast<int32>(v.size()));
  shapes.push_back(std::move(shape));
  return true;
}

void PhysicsShapeBuilder::polygon(const std::vector<Vector2>& points) {
  if (points.size() < 3) return;
  std::vector<Vector2> p;
  for (Vector2 q : points) p.push_back(toBody(q));
  float area = signedArea(p);
  if (std::fabs(area) < kMinArea) return;
  if (area < 0) std::reverse(p.begin(), p.end());  // mirrored objects turn the winding over

  bool convex = true;
  for (size_t i = 0; i < p.size() && convex; ++i) {
    Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    // The winding is counter-clockwise by now, so a right turn marks a dent. The small tolerance
    // lets corners on a straight line pass despite rounding.
    if (cross(b - a, c - b) < -1e-7f) convex = false;
  }
  // An outline with too many corners for one Box2D polygon, or one that addConvex refuses, goes on
  // to be cut into triangles.
  if (convex && p.size() <= b2_maxPolygonVertices && addConvex(p)) return;

  // Ear clipping: fine for the handful of points a hand-made outline has.
  std::vector<int> idx(p.size());
  std::iota(idx.begin(), idx.end(), 0);
  auto inside = [](Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
    return cross(b - a, q - a) > 0 && cross(c - b, q - b) > 0 && cross(a - c, q - c) > 0;
  };
  // Each round cuts off one ear: a left-turning corner b whose triangle with its neighbours a and
  // c holds no other remaining corner. An outline of n points ends as n - 2 triangles, so a
  // four-point arrowhead is cut once here and its last three corners are added after the loop.
  while (idx.size() > 3) {
    bool cut = false;
    size_t n = idx.size();
    for (size_t i = 0; i < n; ++i) {
      Vector2 a = p[idx[(i + n - 1) % n]], b = p[idx[i]], c = p[idx[(i + 1) % n]];
      if (cross(b - a, c - b) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        int k = idx[j];
        if (k == idx[(i + n - 1) % n] || k == idx[i] || k == idx[(i + 1) % n]) continue;
        if (inside(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      // A sliver may be refused here, yet its corner is still removed below, so the loop keeps
      // getting shorter.
      addConvex({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      cut = true;
      break;
    }
    if (!cut) break;  // self-intersecting outline: keep what was cut
  }
  if (idx.size() == 3) addConvex({p[idx[0]], p[idx[1]], p[idx[2]]});
}

void PhysicsShapeBuilder::edge(Vector2 a, Vector2 b) {
  Vector2 pa = toBody(a), pb = toBody(b);
  // Drops segments too short for Box2D to handle well; the rest of the chain is unaffected.
  if ((pa - pb).length() < b2_linearSlop) return;
  auto shape = std::make_unique<b2EdgeShape>();
  shape->SetTwoSided(toB2(pa), toB2(pb));
  shapes.push_back(std::move(shape));
}

// ---- Impl: registry and attachment ----

PhysicsWorld::Impl::Impl(World& w) : world(w), b2(b2Vec2(0, -9.81f)) {
  // Every layer pair collides until setLayerCollision says otherwise.
  masks.fill(kAllLayers);
  b2.SetContactListener(this);
  b2.SetContactFilter(this);
  b2.SetDestructionListener(this);
  b2BodyDef def;
  // A default body definition is a static body at the origin. Hinges without a connected body are
  // fastened to this one.
  ground = b2.CreateBody(&def);
}

// Gives the next scene a newly built Box2D world, so that it does not start from the internal
// state the old scene's bodies left behind.
void PhysicsWorld::sceneWillBuild() {
  Impl& I = *impl_;
  // A count of one means that just the ground body is left.
  if (I.b2.GetBodyCount() != 1 || I.b2.GetJointCount() != 0) return;  // bodies kept across scenes
  const b2Vec2 gravity = I.b2.GetGravity();
  I.b2.~b2World();
  // Built in the same storage, so the world keeps its address. Gravity is carried over by hand,
  // and the listeners, the filter and the ground have to be set up again because a new b2World
  // starts without them.
  new (&I.b2) b2World(gravity);
  I.b2.SetContactListener(&I);
  I.b2.SetContactFilter(&I);
  I.b2.SetDestructionListener(&I);
  b2BodyDef def;
  I.ground = I.b2.CreateBody(&def);
}

std::uint64_t PhysicsWorld::Impl::enroll(Component* c) {
  // Ids count upwards and are not handed out again, so an id in a waiting report cannot come to
  // mean a later component.
  std::uint64_t id = nextId++;
  live[id] = c;
  return id;
}

void PhysicsWorld::Impl::forget(std::uint64_t id) { live.erase(id); }

// Looks on the object itself first and then upwards. Bodies marked dying are passed over, so while
// one is being destroyed its colliders find the next body above, or null.
Rigidbody* PhysicsWorld::Impl::bodyFor(const GameObject* object) const {
  for (const Transform* t = object->transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject()->getComponents<Rigidbody>())
      if (!rb->live_.dying) return rb;
  return nullptr;
}

void PhysicsWorld::Impl::createBody(Rigidbody& rb) {
  auto& L = rb.live_;
  Transform* t = rb.transform();
  Vector2 p = t->position().xy();
  float r = t->rotation();
  b2BodyDef def;
  def.type = toB2(rb.type_);
  def.position = toB2(p);
  def.angle = r * kDegToRad;
  def.linearVelocity = toB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDegToRad;
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.bullet = rb.continuous_;
  def.fixedRotation = hasConstraint(rb.constraints_, Constraints::FreezeRotation);
  def.enabled = rb.simulated_ && L.active;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  L.body = b2.CreateBody(&def);
  // The starting pose is recorded as if it had been written by the physics, so the first prepare
  // does not mistake it for a move by code. held is the position that frozen axes are kept at.
  L.writtenPosition = p;
  L.writtenRotation = r;
  L.seenStamp = t->chainStamp();
  L.readKept = false;
  L.held = p;
  L.depth = depthOf(t);
  bodies.push_back(&rb);
  bodiesChanged = true;
  // Colliders below that stood alone or belonged to a body higher up move over to this one. L.body
  // has to be set by now, because attach returns early while it is null.
  reattachSubtree(rb.gameObject());
  // attach does this after adding a collider; this call covers a body that gained none.
  rb.applyMass();
}

void PhysicsWorld::Impl::destroyBody(Rigidbody& rb) {
  auto& L = rb.live_;
  // Set before anything else, so that bodyFor skips this body when colliders look for a new home
  // and detach does not recompute its mass.
  L.dying = true;
  dropConnections(rb);
  // A copy, because detach removes colliders from the list being walked.
  std::vector<Collider*> attached = L.colliders;
  for (Collider* c : attached) detach(*c);
  if (L.body) {
    b2.DestroyBody(L.body);  // hinges on it say goodbye
    L.body = nullptr;
  }
  eraseValue(bodies, &rb);
  // The colliders left without a body join one higher up or get static bodies of their own.
  reattachSubtree(rb.gameObject());
}

// Moves the wanted colliders of a subtree to the body that bodyFor now gives them. Calling it
// again without a change in between does nothing, since settled colliders are skipped.
void PhysicsWorld::Impl::reattachSubtree(GameObject* root) {
  if (root->isDestroyed()) return;
  for (Collider* c : root->getComponents<Collider>()) {
    if (!c->live_.wanted || c->gameObject()->isDestroyed()) continue;
    Rigidbody* target = bodyFor(c->gameObject());
    // With a body above, the collider must hang on exactly that one; without any, it must have its
    // own static body.
    bool settled = target ? c->live_.attached == target : c->live_.ownBody != nullptr;
    if (settled) continue;
    detach(*c);
    attach(*c);
  }
  for (Transform* child : root->transform()->children()) {
    GameObject* o = child->gameObject();
    bool ownBody = false;
    for (Rigidbody* rb : o->getComponents<Rigidbody>())
      if (!rb->live_.dying) ownBody = true;
    // A child with a live Rigidbody keeps the colliders below it, so its branch is not entered.
    if (!ownBody) reattachSubtree(o);
  }
}

// Gives the collider its fixtures. The collider must be detached beforehand: this adds to its
// fixture list and to the colliders list without looking for earlier entries.
void PhysicsWorld::Impl::attach(Collider& c) {
  auto& L = c.live_;
  GameObject* o = c.gameObject();
  Rigidbody* rb = bodyFor(o);
  if (rb && !rb->live_.body) return;  // joins that body when it is made
  b2Body* body;
  Vector2 framePosition;
  float frameRotation;
  if (rb) {
    body = rb->live_.body;
    // The body takes its object's pose at the next step if code moved it meanwhile.
    framePosition = rb->transform()->position().xy();
    frameRotation = rb->transform()->rotation();
  } else {
    framePosition = o->transform()->position().xy();
    frameRotation = o->transform()->rotation();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(framePosition);
    def.angle = frameRotation * kDegToRad;
    body = b2.CreateBody(&def);
    L.ownBody = body;
    L.ownPosition = framePosition;
    L.ownRotation = frameRotation;
    L.followedStamp = 0;
  }
  PhysicsShapeBuilder shapes(*o->transform(), framePosition, frameRotation);
  c.buildShapes(shapes);
  // One fixture for each shape, so a concave polygon has several; BeginContact therefore counts
  // touches by collider pair. CreateFixture clones the shape, and the builder's own copies can go
  // when it leaves scope.
  for (auto& shape : shapes.shapes) {
    b2FixtureDef fd;
    fd.shape = shape.get();
    fd.density = c.density_;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.isSensor = c.isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    L.fixtures.push_back(body->CreateFixture(&fd));
  }
  L.layer = o->layer();
  colliders.push_back(&c);
  if (rb) {
    L.attached = rb;
    rb->live_.colliders.push_back(&c);
    rb->applyMass();
  }
}

void PhysicsWorld::Impl::detach(Collider& c) {
  auto& L = c.live_;
  std::vector<b2Fixture*> fixtures;
  // Emptied up front, so isAttached is already false during the EndContact calls that destroying
  // the fixtures sets off.
  fixtures.swap(L.fixtures);
  if (L.attached) {
    b2Body* body = L.attached->live_.body;
    for (b2Fixture* f : fixtures) body->DestroyFixture(f);  // ends its contacts
    eraseValue(L.attached->live_.colliders, &c);
    if (!L.attached->live_.dying) L.attached->applyMass();
  } else if (L.ownBody) {
    for (b2Fixture* f : fixtures) L.ownBody->DestroyFixture(f);
    b2.DestroyBody(L.ownBody);
  }
  // Cleared after the fixtures are gone, because EndContact, through describe, still reads which
  // body the collider belonged to.
  L.attached = nullptr;
  L.ownBody = nullptr;
  eraseValue(colliders, &c);
}

// Applies changed shape settings. When the new shapes match the fixtures in number and type they
// are overwritten in place, which keeps the contacts, so a resized collider that goes on touching
// does not report an exit and a new enter. Otherwise it is detached and attached again, as when a
// convex polygon (one shape) becomes a concave one (two or more triangles).
void PhysicsWorld::Impl::reshape(Collider& c) {
  auto& L = c.live_;
  b2Body* body = L.attached ? L.attached->live_.body : L.ownBody;
  // Without fixtures there is nothing to overwrite; attach decides whether the collider can join
  // now.
  if (!body || L.fixtures.empty()) {
    detach(c);
    attach(c);
    return;
  }
  const Transform* frame = L.attached ? L.attached->transform() : c.transform();
  PhysicsShapeBuilder shapes(*c.transform(), frame->position().xy(), frame->rotation());
  c.buildShapes(shapes);
  bool same = shapes.shapes.size() == L.fixtures.size();
  for (size_t i = 0; same && i < L.fixtures.size(); ++i)
    same = shapes.shapes[i]->GetType() == L.fixtures[i]->GetType();
  if (!same) {
    detach(c);
    attach(c);
    return;
  }
  for (size_t i = 0; i < L.fixtures.size(); ++i) {
    b2Shape* dst = L.fixtures[i]->GetShape();
    const b2Shape* src = shapes.shapes[i].get();
    switch (src->GetType()) {
      case b2Shape::e_circle: *static_cast<b2CircleShape*>(dst) = *static_cast<const b2CircleShape*>(src); break;
      case b2Shape::e_polygon: *static_cast<b2PolygonShape*>(dst) = *static_cast<const b2PolygonShape*>(src); break;
      case b2Shape::e_edge: *static_cast<b2EdgeShape*>(dst) = *static_cast<const b2EdgeShape*>(src); break;
      default: break;
    }
  }
  body->SetTransform(body->GetPosition(), body->GetAngle());  // refits the broad-phase boxes
  body->SetAwake(true);
  if (L.attached) L.attached->applyMass();
}

// Box2D mixes the friction and bounciness of two fixtures when their contact is created and keeps
// the result, so contacts that already exist have to be told to mix again.
void PhysicsWorld::Impl::remix(Collider& c) {
  for (b2Fixture* f : c.live_.fixtures)
    for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next)
      if (ce->contact->GetFixtureA() == f || ce->contact->GetFixtureB() == f) {
        ce->contact->ResetFriction();
        ce->contact->ResetRestitution();
      }
}

bool PhysicsWorld::Impl::layerAllowed(const Collider& a, const Collider& b) const {
  int la = a.gameObject()->layer(), lb = b.gameObject()->layer();
  // Reads one row of the matrix; setLayerCollision writes both rows of a pair, so the order of a
  // and b does not matter.
  return (masks[la] & layerBit(lb)) != 0;
}

// ---- Impl: hinges ----

void PhysicsWorld::Impl::buildJoints() {
  if (!jointsPending) return;
  bool pending = false;
  // Hinges that have let go are left out until setConnectedBody clears that mark.
  for (HingeJoint* h : joints)
    if (h->live_.wanted && !h->live_.joint && !h->live_.letGo) {
      buildJoint(*h);
      if (!h->live_.joint) pending = true;  // its bodies are not ready yet: try again next step
    }
  jointsPending = pending;
}

// Makes the Box2D joint, or returns without one when a body is absent, dying or disabled. The
// caller sees the null joint and tries again next step; the warned flag limits the log to one
// message over all those attempts.
void PhysicsWorld::Impl::buildJoint(HingeJoint& h) {
  Rigidbody* own = bodyFor(h.gameObject());
  // bodyFor may answer with a parent's body, but a hinge needs a Rigidbody on its own object.
  if (!own || own->gameObject() != h.gameObject()) {
    if (!h.live_.warned) Log::warning("HingeJoint on '" + h.gameObject()->name() + "' needs a Rigidbody on its object");
    h.live_.warned = true;
    return;
  }
  Rigidbody* con = h.connectedBody_;
  if (!own->live_.body || !own->live_.body->IsEnabled()) return;
  b2Body* cb = ground;
  if (con) {
    if (con->live_.dying || !con->live_.body || !con->live_.body->IsEnabled()) return;
    cb = con->live_.body;
  }
  b2Body* ob = own->live_.body;
  if (cb == ob) {
    if (!h.live_.warned) Log::warning("HingeJoint on '" + h.gameObject()->name() + "' is connected to its own body");
    h.live_.warned = true;
    return;
  }
  Vector2 worldAnchor = own->transform()->transformPoint(h.anchor_);
  // Picks the point of the connected object that lies under this anchor now. For an unturned,
  // unscaled partner at (2, 0) and an anchor at (3, 1) in the world, that is (1, 1).
  if (h.autoConfigure_) h.connectedAnchor_ = con ? con->transform()->inverseTransformPoint(worldAnchor) : worldAnchor;
  Vector2 connectedWorld = con ? con->transform()->transformPoint(h.connectedAnchor_) : h.connectedAnchor_;

  float relative = ob->GetAngle() - cb->GetAngle();
  // The pose at the first creation is angle zero. It is kept when the hinge is disabled and
  // enabled again, so the limits go on meaning the same directions.
  if (!h.live_.hasReference) {
    h.live_.referenceAngle = relative;
    h.live_.hasReference = true;
  } else {
    // Bodies may have turned whole turns since; keep the angle within one turn.
    float turns = std::round((relative - h.live_.referenceAngle) / (2 * b2_pi));
    // With a reference of 0.1 and a relative angle of 6.5, the difference of 6.4 rounds to one
    // turn. The reference becomes about 6.38 and the joint angle about 0.12 instead of 6.4, which
    // could lie outside the limits.
    h.live_.referenceAngle += turns * 2 * b2_pi;
  }

  b2RevoluteJointDef d;
  // Box2D measures a joint angle as B minus A, so with this object's body as B, positive angles
  // and speeds turn it counter-clockwise against the connected one.
  d.bodyA = cb;
  d.bodyB = ob;
  d.localAnchorA = cb->GetLocalPoint(toB2(connectedWorld));
  d.localAnchorB = ob->GetLocalPoint(toB2(worldAnchor));
  d.referenceAngle = h.live_.referenceAngle;
  d.enableLimit = h.useLimits_;
  d.lowerAngle = h.lowerAngle_ * kDegToRad;
  d.upperAngle = h.upperAngle_ * kDegToRad;
  d.enableMotor = h.useMotor_;
  d.motorSpeed = h.motorSpeed_ * kDegToRad;
  d.maxMotorTorque = h.maxMotorTorque_;
  d.collideConnected = h.collideConnected_;
  d.userData.pointer = reinterpret_cast<uintptr_t>(&h);
  h.live_.joint = b2.CreateJoint(&d);
  ob->SetAwake(true);
  cb->SetAwake(true);
}

// Releases the hinges that name this body as their connected one. Those on the body's own object
// go when DestroyBody calls SayGoodbye.
void PhysicsWorld::Impl::dropConnections(Rigidbody& rb) {
  for (HingeJoint* h : joints) {
    if (h->connectedBody_ != &rb) continue;
    h->destroyJoint();
    h->connectedBody_ = nullptr;
    // Without this mark, the null connectedBody_ would make buildJoints fasten the hinge to the
    // ground.
    h->live_.letGo = true;
  }
}

// ---- Impl: the step ----

void PhysicsWorld::Impl::sortBodies() {
  // Depths change only with the trees' shape; the order only with them or the bodies.
  if (!bodiesChanged && sortedStructure == world.structureVersion()) return;
  bodiesChanged = false;
  sortedStructure = world.structureVersion();
  // Parents come before children so that finish places a parent first; the other way round, the
  // parent's write would carry along a child that was already placed. The stable sort keeps bodies
  // of equal depth in their former order.
  bool sorted = true;
  for (size_t i = 0; i < bodies.size(); ++i) {
    bodies[i]->live_.depth = depthOf(bodies[i]->transform());
    if (i > 0 && bodies[i]->live_.depth < bodies[i - 1]->live_.depth) sorted = false;
  }
  if (!sorted)
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->live_.depth < b->live_.depth; });
}

// Readies one body for the step: first a pose set by code, then a requested move or turn, then
// frozen axes. Velocities and damping changed here for a move are put back by finish.
void PhysicsWorld::Impl::prepare(Rigidbody& rb, float dt) {
  auto& L = rb.live_;
  b2Body* b = L.body;
  if (!b->IsEnabled()) {
    // Requests made while the body is disabled are dropped, not saved for later.
    L.movePending = L.rotatePending = false;
    return;
  }
  Transform* t = rb.transform();
  // Unchanged chain: the pose is the one written (a NaN never compares equal, so it
  // takes the long way as before).
  std::uint64_t stamp = t->chainStamp();
  bool same = L.seenStamp != 0 && stamp == L.seenStamp && L.writtenPosition == L.writtenPosition &&
              L.writtenRotation == L.writtenRotation;
  Vector2 p = same ? L.writtenPosition : t->position().xy();
  float r = same ? L.writtenRotation : t->rotation();
  if (!same) L.seenStamp = stamp;  // either way the pose below is the object's now
  if (!same && (p != L.writtenPosition || r != L.writtenRotation)) {
    // Code moved the object: the body jumps there, keeping its angle unwrapped.
    float angle = b->GetAngle();
    // Adds the short way round to the current angle, so whole turns are kept: a body at 370
    // degrees whose object is set to 20 goes to 380.
    if (r != L.writtenRotation) angle += wrapDegrees(r - angle * kRadToDeg) * kDegToRad;
    b->SetTransform(toB2(p), angle);
    b->SetAwake(true);
    L.writtenPosition = p;
    L.writtenRotation = r;
    // A move by code is also the new place for frozen axes; finish would otherwise pull the body
    // back.
    L.held = p;
  }

  bool moving = L.movePending || L.rotatePending;
  // Box2D does not move static bodies by velocity, so their pose is set directly.
  if (moving && b->GetType() == b2_staticBody) {
    b->SetTransform(L.movePending ? toB2(L.moveTarget) : b->GetPosition(),
                    L.rotatePending ? L.rotateTarget * kDegToRad : b->GetAngle());
  } else if (moving) {
    // A velocity that lands the body on the target at the end of this step; gravity and
    // drag are off for the step so that they do not pull it short.
    float angle = b->GetAngle();
    float nextAngle = angle + dt * b->GetAngularVelocity();
    if (L.rotatePending) {
      nextAngle = angle + wrapDegrees(L.rotateTarget - angle * kRadToDeg) * kDegToRad;
      // Box2D limits the turn of one step to b2_maxRotation, a quarter turn. A turn of 80 degrees
      // is done by velocity, while one of 120 is set as a pose.
      if (std::fabs(nextAngle - angle) >= 0.99f * b2_maxRotation) {
        b->SetTransform(b->GetPosition(), nextAngle);  // beyond what one step can turn
      } else {
        L.restoreAngular = true;
        L.savedW = b->GetAngularVelocity();
        L.savedAngularDamping = b->GetAngularDamping();
        b->SetAngularDamping(0);
        b->SetAngularVelocity((nextAngle - angle) / dt);
      }
    }
    if (L.movePending) {
      b2Vec2 target = toB2(L.moveTarget);
      if ((target - b->GetPosition()).Length() >= 0.99f * b2_maxTranslation) {
        b->SetTransform(target, b->GetAngle());  // beyond what one step can carry
      } else {
        b2Vec2 v = b->GetLinearVelocity();
        L.restoreLinear = true;
        L.savedVx = v.x;
        L.savedVy = v.y;
        L.savedGravity = b->GetGravityScale();
        L.savedLinearDamping = b->GetLinearDamping();
        // Box2D's velocity moves the centre of mass, while the target is for the body's origin.
        // With a target of (4, 0), a local centre of (1, 0) and a final angle of 90 degrees, the
        // centre has to reach (4, 1).
        b2Vec2 centreNext = target + b2Mul(b2Rot(nextAngle), b->GetLocalCenter());
        b->SetGravityScale(0);
        b->SetLinearDamping(0);
        b->SetLinearVelocity((1.0f / dt) * (centreNext - b->GetWorldCenter()));
      }
    }
    b->SetAwake(true);
  }
  L.movePending = L.rotatePending = false;

  // Comes after the move above, so a requested move does not carry the body along a frozen axis
  // either. The solver may still push it there during the step; finish corrects that.
  bool fx = hasConstraint(rb.constraints_, Constraints::FreezePositionX);
  bool fy = hasConstraint(rb.constraints_, Constraints::FreezePositionY);
  if (fx || fy) {
    b2Vec2 v = b->GetLinearVelocity();
    if (fx) v.x = 0;
    if (fy) v.y = 0;
    b->SetLinearVelocity(v);
  }
}

// Undoes what prepare changed for the step, puts frozen axes back and writes the body's pose to
// its object.
void PhysicsWorld::Impl::finish(Rigidbody& rb) {
  auto& L = rb.live_;
  b2Body* b = L.body;
  if (!b->IsEnabled()) return;
  // The velocity used to reach the target was just a means for one step. The body gets its earlier
  // velocity back, so what contacts did to it during that step is dropped.
  if (L.restoreLinear) {
    b->SetLinearVelocity({L.savedVx, L.savedVy});
    b->SetGravityScale(L.savedGravity);
    b->SetLinearDamping(L.savedLinearDamping);
    L.restoreLinear = false;
  }
  if (L.restoreAngular) {
    b->SetAngularVelocity(L.savedW);
    b->SetAngularDamping(L.savedAngularDamping);
    L.restoreAngular = false;
  }
  bool fx = hasConstraint(rb.constraints_, Constraints::FreezePositionX);
  bool fy = hasConstraint(rb.constraints_, Constraints::FreezePositionY);
  if (fx || fy) {
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    bool off = false;
    if (fx) {
      v.x = 0;
      off = off || p.x != L.held.x;
      p.x = L.held.x;
    }
    if (fy) {
      v.y = 0;
      off = off || p.y != L.held.y;
      p.y = L.held.y;
    }
    b->SetLinearVelocity(v);
    if (off) b->SetTransform(p, b->GetAngle());
  }
  // A static body does not move in the step, so its object already has the right pose.
  if (b->GetType() == b2_staticBody) return;

  Transform* t = rb.transform();
  b2Vec2 p = b->GetPosition();
  float angle = b->GetAngle();
  // The write-back depends only on the body's pose, the levels above and the object's
  // own z: with none of them changed since a write that kept z, it would write the
  // very values already there.
  if (L.readKept && L.zKept && p.x == L.readPosition.x && p.y == L.readPosition.y && angle == L.readAngle &&
      t->chainStamp() == L.writeStamp)
    return;
  float zBefore = t->localPosition().z;
  const Transform::WorldPose2D written = t->placeInWorld({p.x, p.y}, angle * kRadToDeg);
  // Keeps the pose that placeInWorld returned, not the one asked for. prepare compares exactly,
  // and a rounding difference from passing through the parents would look like a move by code.
  L.writtenPosition = written.position;
  L.writtenRotation = written.rotation;
  // Taken after the write, so that the write itself does not count as a change at the next
  // prepare.
  L.seenStamp = L.writeStamp = t->chainStamp();
  L.readKept = true;
  L.zKept = t->localPosition().z == zBefore;
  L.readPosition = {p.x, p.y};
  L.readAngle = angle;
}

void PhysicsWorld::Impl::followObject(Collider& c) {
  auto& L = c.live_;
  Transform* t = c.transform();
  // An unchanged chain gives the pose the body already took (a NaN never compares
  // equal, so it takes the long way as before).
  const std::uint64_t stamp = t->chainStamp();
  if (stamp == L.followedStamp && L.ownPosition == L.ownPosition && L.ownRotation == L.ownRotation) return;
  L.followedStamp = stamp;
  Vector2 p = t->position().xy();
  float r = t->rotation();
  if (p == L.ownPosition && r == L.ownRotation) return;
  // Position and rotation are followed here; a new scale reaches the fixtures when the collider is
  // next rebuilt.
  L.ownBody->SetTransform(toB2(p), r * kDegToRad);
  L.ownPosition = p;
  L.ownRotation = r;
}

void PhysicsWorld::Impl::refilterChangedLayers() {
  // A collider takes its object's layer when it attaches, so only a setLayer since the
  // last pass can leave one behind.
  if (refilteredLayers == world.layerVersion()) return;
  refilteredLayers = world.layerVersion();
  for (Collider* c : colliders) {
    int layer = c->gameObject()->layer();
    if (layer == c->live_.layer) continue;
    c->live_.layer = layer;
    // Flags its contacts so the step ends those the matrix no longer allows.
    for (b2Fixture* f : c->live_.fixtures) f->Refilter();
  }
}

// Calls push on the dynamic bodies touching each effector's area. It runs before the Box2D step,
// so touching means what the previous step found: a body that enters an area is pushed from the
// following step on.
void PhysicsWorld::Impl::runEffectors() {
  std::vector<Rigidbody*> inside;
  // A copy, so that the walk is not upset if a push changes the effectors list.
  std::vector<Effector*> active = effectors;
  for (Effector* e : active) {
    Collider* area = e->area();
    if (!area) continue;
    inside.clear();
    for (b2Fixture* f : area->live_.fixtures) {
      for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
        b2Contact* contact = ce->contact;
        if (!contact->IsTouching()) continue;
        // The contact list belongs to the whole body, so contacts made by its other fixtures turn
        // up too; for those f is neither side and the result is null.
        b2Fixture* other = contact->GetFixtureA() == f ? contact->GetFixtureB()
                           : contact->GetFixtureB() == f ? contact->GetFixtureA() : nullptr;
        if (!other) continue;
        Collider* oc = colliderOf(other);
        Rigidbody* rb = oc ? oc->live_.attached : nullptr;
        if (!rb || rb->type_ != BodyType::Dynamic || !rb->isSimulating()) continue;
        if (!(e->colliderMask & layerBit(oc->gameObject()->layer()))) continue;
        // A body touching with three fixtures is still pushed once.
        if (std::find(inside.begin(), inside.end(), rb) == inside.end()) inside.push_back(rb);
      }
    }
    for (Rigidbody* rb : inside) e->push(*rb, fromB2(rb->live_.body->GetWorldCenter()));
  }
}

// Hands out the queued reports after the step. Both sides are told, and on each side the
// collider's object comes first and then its Rigidbody's object if that is a different one, so one
// report can reach up to four objects.
void PhysicsWorld::Impl::deliver() {
  if (events.empty()) return;
  std::vector<Event> batch;
  batch.swap(events);  // reports raised by the callbacks wait for the next step
  // The components told, as they were when their object's turn came; only those that
  // override a report (the others' calls would do nothing). Kept between steps.
  std::vector<Component*> listeners;
  listeners.swap(listenerScratch);
  for (const Event& e : batch) {
    for (int s = 0; s < 2; ++s) {
      const Side& me = e.sides[s];
      const Side& other = e.sides[1 - s];
      for (int which = 0; which < 2; ++which) {
        const ObjectRef& ref = which == 0 ? me.object : me.bodyObject;
        GameObject* target = ref.get();
        if (!target || (which == 1 && target == me.object.get()) || !target->activeInHierarchy()) continue;
        listeners.clear();
        for (const auto& comp : target->components())
          if (!comp->isDestroyed() && (comp->keptPhases() & kContactPhase)) listeners.push_back(comp.get());
        if (listeners.empty()) continue;
        Collision collision;
        collision.contacts = e.points;
        // Seen from the receiver: with its own velocity (2, 0) and the other's (-1, 0) it gets
        // (-3, 0), and the other side gets (3, 0).
        collision.relativeVelocity = other.velocity - me.velocity;
        for (Component* comp : listeners) {
          // A callback may deactivate or destroy what the next one would be told about.
          Collider* mine = resolve<Collider>(me.collider);
          Collider* theirs = resolve<Collider>(other.collider);
          if (!mine || !theirs || !ref.get() || !target->activeInHierarchy()) break;
          if (e.trigger) {
            if (e.enter)
              comp->onTriggerEnter(theirs);
            else
              comp->onTriggerExit(theirs);
            continue;
          }
          collision.collider = theirs;
          collision.gameObject = theirs->gameObject();
          collision.rigidbody = resolve<Rigidbody>(other.rigidbody);
          collision.otherCollider = mine;
          if (e.enter)
            comp->onCollisionEnter(collision);
          else
            comp->onCollisionExit(collision);
        }
      }
    }
  }
  listenerScratch.swap(listeners);
}

// ---- Impl: Box2D callbacks ----

void PhysicsWorld::Impl::describe(Event& e, b2Contact* contact) {
  b2Fixture* fs[2] = {contact->GetFixtureA(), contact->GetFixtureB()};
  for (int i = 0; i < 2; ++i) {
    const Collider* c = colliderOf(fs[i]);
    Rigidbody* rb = c->live_.attached;
    e.sides[i].collider = c->live_.id;
    e.sides[i].rigidbody = rb ? rb->live_.id : 0;
    e.sides[i].object = c->gameObject();
    e.sides[i].bodyObject = rb ? rb->gameObject() : nullptr;
    // Box2D updates contacts ahead of solving, so an enter report normally carries the speed at
    // impact, not the one after the bounce.
    e.sides[i].velocity = fromB2(fs[i]->GetBody()->GetLinearVelocity());
  }
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* ca = colliderOf(fa);
  Collider* cb = colliderOf(fb);
  if (!ca || !cb) return;
  // Counts fixture contacts for the pair of colliders. When two triangles of one polygon land on
  // the same floor, the count goes to 1 and then 2, with a single enter report; the exit report
  // comes when EndContact brings it back to 0.
  Touch& touch = touching[key(ca->live_.id, cb->live_.id)];
  if (touch.count++ > 0) return;  // another fixture of the same pair already touches
  // Remembered so that the exit is reported as the same kind as its enter.
  touch.trigger = fa->IsSensor() || fb->IsSensor();
  Event e;
  e.enter = true;
  e.trigger = touch.trigger;
  describe(e, contact);
  if (!e.trigger) {
    // World points are gathered for solid contacts; Box2D computes no manifold for sensors, so
    // trigger reports carry none.
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    for (int i = 0; i < contact->GetManifold()->pointCount; ++i) e.points.push_back(fromB2(wm.points[i]));
  }
  events.push_back(std::move(e));
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* ca = colliderOf(fa);
  Collider* cb = colliderOf(fb);
  if (!ca || !cb) return;
  auto it = touching.find(key(ca->live_.id, cb->live_.id));
  // Skips pairs that have no record and pairs that still touch through another fixture.
  if (it == touching.end() || --it->second.count > 0) return;
  Event e;
  e.enter = false;
  e.trigger = it->second.trigger;
  touching.erase(it);
  // This also runs outside a step, when detach destroys fixtures; the report then waits in the
  // queue for the next deliver.
  describe(e, contact);
  events.push_back(std::move(e));
}

// Takes the place of Box2D's own category and mask filter. A fixture without a collider is allowed
// to collide.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider* ca = colliderOf(a);
  Collider* cb = colliderOf(b);
  if (!ca || !cb) return true;
  return layerAllowed(*ca, *cb);
}

// Box2D calls this when destroying a body takes the joint with it, but not for DestroyJoint. The
// pointer must be cleared, or destroyJoint would destroy the joint a second time.
void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
  if (auto* h = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer)) {
    h->live_.joint = nullptr;
    jointsPending = true;
  }
}

// Reached for fixtures that are destroyed along with their body; detach removes its fixtures one
// by one instead.
void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
  if (Collider* c = colliderOf(fixture)) eraseValue(c->live_.fixtures, fixture);
}

// ---- PhysicsWorld ----

namespace {
// Constructed during static initialisation, so worlds built after that get a PhysicsWorld.
const WorldSystemRegistrar<PhysicsWorld> registered(WorldSystemSlot::Physics);
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

// The order matters. Sorting comes before the two walks over bodies, and prepare comes before the
// hinges, which read the bodies' poses. Reports go out last, when the objects stand at their new
// poses and no list is being walked, because callbacks may create or destroy bodies and Box2D does
// not allow that inside its own step.
void PhysicsWorld::step(float dt) {
  if (dt <= 0) return;
  Impl& I = *impl_;
  I.sortBodies();
  I.refilterChangedLayers();
  for (Rigidbody* rb : I.bodies) I.prepare(*rb, dt);
  for (Collider* c : I.colliders)
    if (c->live_.ownBody) I.followObject(*c);
  I.buildJoints();
  I.runEffectors();
  if (I.timeBox2d) {
    auto start = std::chrono::steady_clock::now();
    I.b2.Step(dt, kVelocityIterations, kPositionIterations);
    I.box2dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } else {
    I.b2.Step(dt, kVelocityIterations, kPositionIterations);
  }
  for (Rigidbody* rb : I.bodies) I.finish(*rb);
  I.deliver();
}

Vector2 PhysicsWorld::gravity() const { return fromB2(impl_->b2.GetGravity()); }
void PhysicsWorld::setGravity(Vector2 gravity) { impl_->b2.SetGravity(toB2(gravity)); }

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  if (!validLayer(a) || !validLayer(b)) {
    Log::error("setLayerCollision: layers must be in 0..31");
    return;
  }
  // Both rows are kept alike: separating layers 3 and 5 clears bit 5 in masks[3] and bit 3 in
  // masks[5].
  auto& m = impl_->masks;
  if (collide) {
    m[a] |= layerBit(b);
    m[b] |= layerBit(a);
  } else {
    m[a] &= ~layerBit(b);
    m[b] &= ~layerBit(a);
  }
  // Existing contacts are not filtered again by themselves. Refilter flags them, and the next step
  // ends those that are no longer allowed, which queues their exit reports.
  for (Collider* c : impl_->colliders)
    if (c->gameObject()->layer() == a || c->gameObject()->layer() == b)
      for (b2Fixture* f : c->live_.fixtures) f->Refilter();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (!validLayer(a) || !validLayer(b)) return false;
  return (impl_->masks[a] & layerBit(b)) != 0;
}

std::uint32_t PhysicsWorld::collisionMask(int layer) const { return validLayer(layer) ? impl_->masks[layer] : 0; }

std::optional<RaycastHit> PhysicsWorld::raycast(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask, bool hitTriggers) const {
  Vector2 dir = direction.normalized();
  // A ray needs a length: a zero direction, or a distance that is zero, negative or NaN, hits
  // nothing.
  if (dir == Vector2{} || !(distance > 0)) return std::nullopt;
  struct Callback : b2RayCastCallback {
    std::uint32_t mask;
    bool triggers;
    std::optional<RaycastHit> hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider* c = Impl::colliderOf(f);
      // Returning -1 tells Box2D to carry on as if this fixture were not there.
      if (!c || (f->IsSensor() && !triggers) || !(mask & layerBit(c->gameObject()->layer()))) return -1;
      // The last field holds the fraction of the ray for now; it becomes a distance after the
      // cast, so 0.25 of a ray of length 8 gives 2.
      hit = RaycastHit{c, c->attachedRigidbody(), fromB2(point), fromB2(normal), fraction};
      return fraction;  // look only for nearer ones from here
    }
  } cb;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  b2Vec2 a = toB2(origin), b = toB2(origin + dir * distance);
  impl_->b2.RayCast(&cb, a, b);
  if (cb.hit) cb.hit->distance *= distance;
  return cb.hit;
}

std::vector<Collider*> PhysicsWorld::overlapCircle(Vector2 centre, float radius, std::uint32_t layerMask,
                                                   bool hitTriggers) const {
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xf;
  xf.Set(toB2(centre), 0);
  struct Callback : b2QueryCallback {
    const b2CircleShape* circle;
    const b2Transform* xf;
    std::uint32_t mask;
    bool triggers;
    std::vector<Collider*> found;
    bool ReportFixture(b2Fixture* f) override {
      Collider* c = Impl::colliderOf(f);
      if (!c || (f->IsSensor() && !triggers) || !(mask & layerBit(c->gameObject()->layer()))) return true;
      // Lists a collider once even when several of its fixtures overlap.
      if (std::find(found.begin(), found.end(), c) != found.end()) return true;
      const b2Shape* shape = f->GetShape();
      for (int32 i = 0; i < shape->GetChildCount(); ++i) {
        // The query finds fixtures by their bounding boxes, which can meet the circle's box
        // without touching the circle, so the real shapes are tested here.
        if (b2TestOverlap(circle, 0, shape, i, *xf, f->GetBody()->GetTransform())) {
          found.push_back(c);
          break;
        }
      }
      return true;
    }
  } cb;
  cb.circle = &circle;
  cb.xf = &xf;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  b2AABB box;
  box.lowerBound = toB2(centre - Vector2{radius, radius});
  box.upperBound = toB2(centre + Vector2{radius, radius});
  // Works on the fixtures as they stand, so an object moved by code since the last step is still
  // found at its old place.
  impl_->b2.QueryAABB(&cb, box);
  return cb.found;
}

// Condenses the state of the bodies, the ground included, into one number for comparing runs. It
// works on raw bits in body list order, so 0 and -0 differ, and so do equal bodies created in
// another order.
std::uint64_t PhysicsWorld::bodyStateHash() const {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the values' bits
  auto add = [&h](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      h ^= static_cast<const unsigned char*>(data)[i];
      h *= 1099511628211ull;
    }
  };
  for (const b2Body* b = impl_->b2.GetBodyList(); b; b = b->GetNext()) {
    const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    const float values[] = {p.x, p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity()};
    // Awake is bit 0, enabled is bit 1 and the type starts at bit 2: an awake, enabled dynamic
    // body gives 1 + 2 + 8 = 11.
    const unsigned char flags = static_cast<unsigned char>(b->IsAwake() | b->IsEnabled() << 1 | b->GetType() << 2);
    add(values, sizeof values);
    add(&flags, 1);
  }
  return h;
}

b2World* PhysicsWorld::nativeWorld() { return &impl_->b2; }
void PhysicsWorld::timeBox2dSteps(bool on) { impl_->timeBox2d = on; }
// The running total over the steps made while timing was on; switching it off or on does not reset
// it.
double PhysicsWorld::box2dStepSeconds() const { return impl_->box2dSeconds; }
