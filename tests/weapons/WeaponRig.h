#pragma once
// What the weapon behaviour tests share: the test fight, a hand to hold the weapon, and
// the first fighter's stick pushed and let go as a finger would.
#include "engine/physics/Joint.h"
#include "match/MatchTestSupport.h"
#include "weapons/WeaponControl.h"

struct WeaponRig {
  World world;
  FightScene scene{world};
  GameObject* hand = nullptr;
  Rigidbody* handBody = nullptr;

  WeaponRig() {
    scene.player.steering->setEnabled(false);
    scene.enemy.steering->setEnabled(false);
    hand = world.createObject("Hand");
    hand->transform()->setPosition({0, 0});
    handBody = hand->addComponent<Rigidbody>();
    handBody->setBodyType(BodyType::Kinematic);
  }
  // A weapon body at the hand, without gravity.
  GameObject* weaponAt(const char* name, Vector2 at = {0, 0}) {
    GameObject* o = world.createObject(name);
    o->transform()->setPosition(at);
    o->addComponent<Rigidbody>()->setGravityScale(0);
    return o;
  }
  HingeJoint* holdInHand(GameObject* weapon) {
    auto* joint = weapon->addComponent<HingeJoint>();
    joint->setConnectedBody(handBody);
    return joint;
  }
  JoyStick* stick() { return scene.player.stick; }
  void step(int n = 1) { scene.frames(n); }
  void push(Vector2 v) {
    stick()->inputVector = Vector3(v);
    stick()->IsTouching = true;
  }
  void lift() {
    stick()->inputVector = {};
    stick()->IsTouching = false;
  }
  // Push and let go: the release comes on the second step.
  void flick(Vector2 v = {0.25f, 0}) {
    push(v);
    step();
    lift();
    step();
  }
  int plays(const char* clip) const { return scene.plays(clip); }
};

inline Collision touching(GameObject* other, std::vector<Vector2> points = {{0, 0}}) {
  Collision c;
  c.gameObject = other;
  c.collider = other->getComponent<Collider>();
  c.rigidbody = other->getComponent<Rigidbody>();
  c.contacts = std::move(points);
  return c;
}
