#pragma once
// What a fight needs to be played again exactly: the build that played it, the seed,
// the set-up, and every pointer and key event with the frame it arrived in. Written as
// short text lines closed by a checksum, so a damaged or cut-off file is refused whole.
#include <optional>
#include <string>
#include <vector>

struct FightTape {
  std::string build;  // the identity of the build that recorded it
  unsigned long long seed = 0;
  std::string mode;
  int playerWeapon = 0, enemyWeapon = 0;
  int map = 0;  // the arena played

  struct Event {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    long frame = 0;
    Kind kind = Kind::PointerDown;
    int code = 0;  // the pointer id, or the key
    float x = 0, y = 0;  // pointer events only, screen pixels
  };
  std::vector<Event> events;

  std::string encode() const;
};

struct FightTapeRead {
  std::optional<FightTape> tape;
  std::string error;  // why it was refused
};
// Refuses a tape from another build (the fight would not come out the same), one
// whose checksum does not match, and one that ends early.
FightTapeRead decodeFightTape(const std::string& text, const std::string& expectedBuild);
