#pragma once
// Named clips. The built-in bank holds the game's sounds: click, clash, hit, powerhit,
// whoosh, win, lose, countdown, go, coin, explosion. They are lazy clips: their
// lengths are known at once, their samples made when first needed.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundBank {
 public:
  SoundBank() = default;
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;
  SoundBank(SoundBank&&) = default;
  static SoundBank& builtin();
  // Queues every lazy clip on the clip worker, behind anything a voice waits for (when
  // a device opens, so the first blow heard does not wait for its synthesis).
  void synthesizeInBackground();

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
// The same, lazy: only its length is worked out now.
AudioClip lazyBuiltinClip(const std::string& name);
