#pragma once
// Starts a background track picked at random from its list.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class SoundSource;

class RandomSoundChanger : public ComponentOf<RandomSoundChanger> {
 public:
  std::vector<ClipPtr> BgSounds;
  SoundSource* Source = nullptr;

  void start() override;
  void onCloned(const CloneMap& map) override;
};
