/*
 * Swings one leg of a pair by turning its body at a fixed rate, with state 1 turning it negative
 * and state 2 positive. Each leg reads the other's state and last recorded angle, and may write
 * the other's state, so the two keep opposite phases. The steering and WeaponMoove choose the end
 * joint's limits and whether a stride may reverse.
 */
#include "fighter/Jambe.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "fighter/PlayerDirection.h"

void Jambe::start() {
  autrejambe = jambe2 ? jambe2->getComponent<Jambe>() : nullptr;
  BrasMove = DirectionBras ? DirectionBras->getComponent<PlayerDirection>() : nullptr;
  hinge_ = getComponent<HingeJoint>();
  endHinge_ = pied ? pied->getComponent<HingeJoint>() : nullptr;
}

void Jambe::physicsStep() {
  HingeJoint* H = hinge_;
  HingeJoint* L = endHinge_;
  if (!H || !rb) return;
  float d = BrasMove ? BrasMove->direction.x : 0;
  float w = WeaponMoove.x;
  float dt = world().time().fixedDeltaTime;

  anglejambe = H->jointAngle();
  // Uses the direction set in the previous step, so a state change reaches the body only after the
  // next step has updated direction.
  rb->moveRotation(rb->rotation() + revSpeed * direction * dt);

  if (L) {
    // The end joint faces the way the fighter (or its weapon) is going.
    if (d > 0.1f || w > 0.1f)
      L->setLimits(0, 90);
    else if (d < -0.1f || w < 0.1f)
      L->setLimits(-45, 0);
    // Standing still, the two ends settle into opposite limits.
    if (d == 0 && w == 0) {
      // Replaces the limits just set above; with a state other than 1 or 2 those stay.
      if (state == 1) L->setLimits(-40, 0);
      else if (state == 2) L->setLimits(0, 40);
    }
  }

  // A leg without a partner keeps its direction and still gets its end joint limits.
  if (!autrejambe) return;
  bool firm = std::fabs(d) > 0.4f || std::fabs(w) > 0.4f;
  if (state == 1) {
    direction = -1;
    time += 1;
    if (time >= 3 && autrejambe->state == 1) {
      // Both ended up swinging the same way: split them again.
      if (H->jointAngle() > anglejambe) {
        state = 2;
        autrejambe->state = 1;
      } else {
        autrejambe->state = 2;
      }
    }
    // The stride reverses only when both legs are spread: at 50 here and -50 on the other, state 1
    // becomes 2.
    if (firm && H->jointAngle() > 45 && autrejambe->anglejambe < -45) {
      state = 2;
      time = 0;
    }
  } else if (state == 2) {
    direction = 1;
    time += 1;
    if (time >= 3 && autrejambe->state == 2) {
      if (H->jointAngle() >= anglejambe) {
        autrejambe->state = 1;
      } else {
        state = 1;
        autrejambe->state = 2;
      }
    }
    if (firm && H->jointAngle() < -45 && autrejambe->anglejambe > 45) {
      state = 1;
      time = 0;
    }
  }
}

void Jambe::onCloned(const CloneMap& map) {
  map.remap(jambe2);
  map.remap(rb);
  map.remap(autrejambe);
  map.remap(DirectionBras);
  map.remap(BrasMove);
  map.remap(pied);
  map.remap(hinge_);
  map.remap(endHinge_);
}
