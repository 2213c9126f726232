/*
 * Records the world position and rotation at start and on every enable, then writes them back on
 * disable with z set to 0.
 */
#include "fighter/DistanceCorrection.h"

#include "engine/core/Transform.h"

void DistanceCorrection::start() { remember(); }
void DistanceCorrection::onEnable() { remember(); }

void DistanceCorrection::onDisable() {
  transform()->setPosition({InitPosition.x, InitPosition.y, 0});
  transform()->setRotation(InitRotation);
}

void DistanceCorrection::remember() {
  InitPosition = transform()->position().xy();
  InitRotation = transform()->rotation();
}
