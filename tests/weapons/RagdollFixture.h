#pragma once
// A two-part ragdoll for the tests of what carries fighters: a root holding a torso and
// a leg joined by a hinge, on a fighter's body layer, with a pooled teleportable bomb
// hanging under the same root. The leg starts with its rotation frozen, so that a
// restore can be told from a reset.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/teleportable.h"

struct Ragdoll {
  GameObject* root = nullptr;
  GameObject* torso = nullptr;
  GameObject* leg = nullptr;
  GameObject* bomb = nullptr;  // teleportable, travels alone
  Rigidbody* torsoBody = nullptr;
  Rigidbody* legBody = nullptr;
  Rigidbody* bombBody = nullptr;

  Ragdoll(World& world, Vector2 at, int layer = 8) {
    root = world.createObject("Ragdoll");
    torso = part(world, "torso", at, layer);
    leg = part(world, "leg", at + Vector2(0, -1), layer);
    torsoBody = torso->getComponent<Rigidbody>();
    legBody = leg->getComponent<Rigidbody>();
    legBody->setConstraints(Constraints::FreezeRotation);
    auto* hinge = leg->addComponent<HingeJoint>();
    hinge->setConnectedBody(torsoBody);
    bomb = part(world, "bomb", at + Vector2(0, 2), 0);
    bomb->addComponent<teleportable>();
    bombBody = bomb->getComponent<Rigidbody>();
  }

  GameObject* part(World& world, const char* name, Vector2 at, int layer) {
    GameObject* o = world.createObject(name, root);
    o->setLayer(layer);
    o->transform()->setPosition(at);
    o->addComponent<Rigidbody>()->setGravityScale(0);
    o->addComponent<BoxCollider>()->setSize({0.5f, 0.5f});
    return o;
  }

  bool solid(GameObject* o) const { return o->getComponent<Collider>()->enabled(); }
  Vector2 shape() const { return legBody->position() - torsoBody->position(); }
};
