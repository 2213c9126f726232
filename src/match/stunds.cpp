/*
 * Switches Anim off at start, then back on after a random delay drawn between DelayTime.x and
 * DelayTime.y.
 */
#include "match/stunds.h"

#include "engine/core/Random.h"

stunds::stunds() { bindMethod("EnableAnimation", &stunds::EnableAnimation); }

void stunds::start() {
  if (Anim) Anim->setEnabled(false);
  invoke("EnableAnimation", Random::range(DelayTime.x, DelayTime.y));
}

void stunds::EnableAnimation() {
  if (Anim) Anim->setEnabled(true);
}

void stunds::onCloned(const CloneMap& map) { map.remap(Anim); }
