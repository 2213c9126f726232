/*
 * Turns the animator on its own object back on at every enable, undoing an earlier OffObjects.
 */
#include "menus/FalseAnimator.h"

#include "engine/core/Animator.h"

void FalseAnimator::onEnable() {
  if (auto* animator = getComponent<Animator>()) animator->setEnabled(true);
}

void FalseAnimator::OffObjects() {
  if (auto* animator = getComponent<Animator>()) animator->setEnabled(false);
}
