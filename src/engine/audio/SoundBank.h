#pragma once
// Named clips. The built-in bank holds the game's sounds, synthesized on first use:
// click, clash, hit, powerhit, whoosh, win, lose, countdown, go, coin, explosion.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundBank {
 public:
  SoundBank() = default;
  static SoundBank& builtin();

  // Replaces any clip of the same name.
  void add(ClipPtr clip);
  void add(AudioClip clip);
  // Null (and one logged line per unknown name) when the bank has no such clip.
  ClipPtr get(const std::string& name) const;
  bool has(const std::string& name) const { return clips_.count(name) > 0; }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ClipPtr> clips_;
  mutable std::map<std::string, bool> reportedMissing_;
};

// The recipes behind the built-in bank, one per name (empty clip for an unknown name).
AudioClip synthesizeBuiltinClip(const std::string& name);
