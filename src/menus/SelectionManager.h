#pragma once
// The current choices of both sides, kept across the scene change to the fight.
// The selection screen resets them each time it starts.

class SelectionManager {
 public:
  static inline int SelectedPlayerSkin = 0;
  static inline int SelectedPlayerWeapon = 0;
  static inline int SelectedEnemySkin = 0;
  static inline int SelectedEnemyWeapon = 0;
  // 0 = random map, k >= 1 = the k-th map.
  static inline int SelectedMapIndex = 0;
};
