#pragma once
// What the last fight came to, for the program's headless report and its tests.
#include <string>

struct FightRecord {
  bool finished = false;
  std::string title;       // the result's name in reports and tapes ("You Win", "Red Wins")
  bool firstWon = false;   // the first (blue) fighter won
  double startedAt = 0;    // game seconds when the fight scene began
  long startStep = 0;
  double endedAt = 0;
  long endStep = 0;
  float firstHp = 1, secondHp = 1;

  static FightRecord& current();
  // A new fight scene begins: clears the record.
  static void begin(double time, long step);
};
