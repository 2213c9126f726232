/*
 * Sets the linked KnockBack object active each time this component is enabled.
 */
#include "match/explsionActiveKnockBack.h"

#include "engine/core/GameObject.h"

void explsionActiveKnockBack::onEnable() {
  if (KnockBack) KnockBack->setActive(true);
}

void explsionActiveKnockBack::onCloned(const CloneMap& map) { map.remap(KnockBack); }
