#pragma once
// What a fight needs to be played again exactly: the simulation version that played it
// (app/SimulationVersion.h), everything the
// fight scene starts from (the random source, the set-up, the switches and stored values it
// reads, the clocks, the input already down), every frame's time and every pointer and key
// event with the frame it arrived before, and the result it came to. Written as short text
// lines closed by a checksum, so a damaged or cut-off file is refused whole.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

struct FightTape {
  int simulation = 0;  // the simulation version that recorded it
  // The random source as the fight scene began building: a seed and the draws since.
  unsigned long long seed = 0, draws = 0;
  std::string mode;  // one-player | two-players | survival | network-blue | network-red (the recording side)
  int playerWeapon = 0, enemyWeapon = 0;
  int playerSkin = 0, enemySkin = 0;
  // How the arena was chosen (a fixed choice, or the rotation's position), and the one played.
  bool randomMap = true;
  int mapIndex = 0, rotation = 0;
  int arena = 0;
  std::string arenaName;
  // The process-wide switches the fight reads.
  bool effectButton = false, online = false, cpuOpponent = true, skinChanged = false, aiCoolDown = false;
  // The stored values the fight reads and writes.
  int coins = 0, highestKill = 0, sound = 0, music = 0, controls = 0, controlsHintShown = 0;
  float highScore = 0;
  // The world's clocks as the scene began.
  double time = 0, fixedTime = 0, realtime = 0;
  long frame = 0, physicsStep = 0;
  float timeScale = 1;
  // Keys, pointers, axes and the screen as the first frame found them (events still
  // queued then are the events of frame 0).
  Input::State input;

  std::vector<float> frameSeconds;  // each recorded frame's length, in order
  // Beside it, whether a full-screen advert held the game's clock in that frame (frames past
  // its end were not held).
  std::vector<bool> frameHeld;
  bool heldAt(size_t frame) const { return frame < frameHeld.size() && frameHeld[frame]; }

  struct Event {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Axis, Screen };
    long frame = 0;  // pushed after this many of the fight's frames had run
    Kind kind = Kind::PointerDown;
    int code = 0;        // the pointer id, the key, or pad * 16 + axis
    float x = 0, y = 0;  // a pointer's position; an axis's value in x; the screen's size
  };
  std::vector<Event> events;

  // The simulation's state (every body, both health values, the random source) as
  // fightStateHash gave it before the recorded frame `frame` ran, once a second and at the
  // result: a replay whose simulation parts from the recorded one knows it within a second,
  // long before its result might change.
  struct StateHash {
    long frame = 0;
    unsigned long long hash = 0;
  };
  std::vector<StateHash> hashes;

  std::string result;  // the fight's result as recorded, one JSON object

  std::string encode() const;
};

struct FightTapeRead {
  std::optional<FightTape> tape;
  std::string error;  // why it was refused
};
// Refuses a tape of another simulation version (the fight would not come out the same)
// unless anyVersion, one of another format, one whose checksum does not match, one that
// ends early and one that does not read as a tape.
FightTapeRead decodeFightTape(const std::string& text, int expectedSimulation, bool anyVersion = false);
