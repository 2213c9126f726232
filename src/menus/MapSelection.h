#pragma once
// The map chooser of the selection screen. For now it carries the process-wide choice
// read by the fight's set-up.
#include "engine/core/Component.h"

class MapSelection : public ComponentOf<MapSelection> {
 public:
  // A random arena (the rotation) rather than SelectionManager::SelectedMapIndex.
  static inline bool IsRandom = true;
};
