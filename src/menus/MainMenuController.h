#pragma once
// The menu's stored coin balance. Every change is a read-modify-write stored at once.

class MainMenuController {
 public:
  static int UserCoins();
  static void SetUserCoins(int value);
};
