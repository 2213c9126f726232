/*
 * Rolls the sense once at start, then counts physics steps and turns the transform directly after
 * the delay.
 */
#include "arenas/roundGo.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"

namespace {
constexpr int kStillSteps = 150;
}

void roundGo::start() {
  // -5..4: reversed four times in ten.
  sens = Random::range(-5, 5);
  if (sens > 0) turnSpeed = -turnSpeed;
}

void roundGo::physicsStep() {
  time += 1;
  // Step 151 is the first to turn it.
  if (time > kStillSteps) transform()->rotate(turnSpeed);
}

void roundGo::onCloned(const CloneMap& map) { map.remap(rb); }
