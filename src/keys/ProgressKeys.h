#pragma once
// Everything the game keeps between runs: one typed entry per preference key, with the
// default a read gets while the key was never written. No other file spells a key.
#include <string>

#include "keys/BtnType.h"

struct IntPref {
  std::string key;
  int fallback;

  int get() const;
  void set(int value) const;
  // One transaction on the stored value; saturates. Returns the new value.
  int add(int delta) const;
  bool exists() const;
};

struct FloatPref {
  std::string key;
  float fallback;

  float get() const;
  void set(float value) const;
  bool exists() const;
};

struct ProgressKeys {
  // The coin balance; a fresh install starts with 600. Only change it through
  // MainMenuController's AddUserCoins.
  static inline const IntPref AddCoins{"AddCoins", 600};

  // Control layout: 0 with the special-effect button, 10 joystick only. Its absence at
  // menu start-up asks the player to choose.
  static inline const IntPref UseBtn{"UseBtn", 0};
  static constexpr int UseBtnWithEffect = 0;
  static constexpr int UseBtnJoystickOnly = 10;

  // 0 = on; any other value is off.
  static inline const IntPref Sound{"Sound", 0};
  static inline const IntPref Music{"Music", 0};

  // 1 once the player has rated the game.
  static inline const IntPref UserHasReviewed{"UserHasReviewed", 0};

  // Survival records: the longest run of the player's health bar, the most kills.
  static inline const FloatPref HighScore{"HighScore", 0.0f};
  static inline const IntPref HighestEnemyKill{"HighestEnemyKill", 0};

  // Daily reward: the day (0-6) whose button is armed next.
  static inline const IntPref SetRewardDay{"SetRewardDay", 0};
  static constexpr int RewardDays = 7;

  // 1: no banner, rectangle, interstitial or app-open adverts. Nothing in the game writes it.
  static inline const IntPref AdsRemoved{"AdsRemoved", 0};

  // Written as 1 at the advert layer's first start-up; only its existence is read
  // (the first launch after install skips the first app-open advert).
  static inline const IntPref ShowAppOpenAfterwards{"ShowAppOpenAfterwards", 0};
  static constexpr int ShowAppOpenAfterwardsValue = 1;

  // 1 once a fight has come to its result (a win, a loss or a survival run's end): before
  // it, no interstitial or app-open advert shows.
  static inline const IntPref FirstFightFinished{"FirstFightFinished", 0};

  // 1 (the default): analytics events are recorded and sent; 0: nothing is recorded.
  static inline const IntPref AnalyticsEnabled{"AnalyticsEnabled", 1};

  // 1 once the first fight has shown its hint at the stick and the special button.
  static inline const IntPref ControlsHintShown{"ControlsHintShown", 0};
  // 1 once the special button has named its move for the weapon in that slot
  // ("SpecialMoveShown13" for the katana).
  static IntPref SpecialMoveShown(int slot);

  // The last choices of the selection screen, preselected at the next menu start: item
  // indexes as in SelectionManager, and the map as SelectedMapIndex (0 = random). A value
  // that is out of range, or an item no longer unlocked, falls back to 0.
  static inline const IntPref LastPlayerSkin{"LastPlayerSkin", 0};
  static inline const IntPref LastPlayerWeapon{"LastPlayerWeapon", 0};
  static inline const IntPref LastEnemySkin{"LastEnemySkin", 0};
  static inline const IntPref LastEnemyWeapon{"LastEnemyWeapon", 0};
  static inline const IntPref LastMap{"LastMap", 0};

  // Written by the menu's two-player unlock; nothing reads it yet.
  static inline const IntPref MultiplayerUnlocked{"MultiplayerUnlocked", 0};
  static constexpr int MultiplayerUnlockedValue = 5;

  // Per item button: 1 = unlocked. The key is "SkinType", the button's sibling index, the
  // kind's name and "True"/"False" for the player's or the opponent's list, e.g.
  // "SkinType12WeaponFalse".
  static std::string UnlockKey(int index, BtnType type, bool isPlayer);
  static IntPref Unlock(int index, BtnType type, bool isPlayer);

  // The daily-reward component's own keys, with "_" and its instance number appended for
  // every instance but the first.
  static std::string DailyRewardKey(const std::string& base, int instanceNumber);
  static inline const std::string LastReward = "LastReward";
  static inline const std::string LastRewardTime = "LastRewardTime";
  static inline const std::string DebugTime = "DebugTime";
};
