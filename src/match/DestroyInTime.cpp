/*
 * Counts physics steps from zero after each enable; the default of 50 lasts fifty steps.
 */
#include "match/DestroyInTime.h"

#include "engine/core/GameObject.h"

void DestroyInTime::onEnable() { time = 0; }

void DestroyInTime::physicsStep() {
  time += 1;
  if (time >= timeToDesactive) {
    // Pooled: switched off, not destroyed.
    time = 0;
    gameObject()->setActive(false);
  }
}
