#pragma once
// The main menu. For now it carries the stored values every scene reaches through it:
// the coin balance, the control layout and the rate-us mark. Each property writes the
// store at once; a coin change is one read-modify-write transaction on the stored balance.
#include "engine/core/Component.h"

class MainMenuController : public ComponentOf<MainMenuController> {
 public:
  // Main-menu visits of this process (never stored).
  static inline int _menuVisibilityCount = 0;

  // The balance. Change it with AddUserCoins: the stored total is read, changed and written
  // in one transaction (another game instance may be adding too), saturating at the int
  // range. Returns the new balance.
  static int UserCoins();
  static void SetUserCoins(int value);
  static int AddUserCoins(int amount);

  // True for the layout with the special-effect button.
  static bool EffectValue();
  static void SetEffectValue(bool value);

  static bool UserHasReviewed();
  static void SetUserHasReviewed(bool value);
};
