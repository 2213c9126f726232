#pragma once
// The selection screen. For now it carries the current choices of both sides, kept
// across the scene change to the fight; the screen resets them each time it starts.
#include "engine/core/Component.h"

class SelectionManager : public ComponentOf<SelectionManager> {
 public:
  static inline SelectionManager* instance = nullptr;

  // Item indexes: a button's position in its panel, the same in the fight's weapon lists.
  static inline int SelectedPlayerSkin = 0;
  static inline int SelectedPlayerWeapon = 0;
  static inline int SelectedEnemySkin = 0;
  static inline int SelectedEnemyWeapon = 0;
  // 0 = random map, k >= 1 = the k-th map of the fight scene's list.
  static inline int SelectedMapIndex = 0;
  // The opponent is the computer (picks the computer panel's highlight lists).
  static inline bool IsCpu = true;
  // Set by the first skin preview of the process.
  static inline bool SkinChanged = false;
};
