/*
 * Gives the source a random clip from the list and starts it; with no source or no clips nothing
 * happens.
 */
#include "menus/RandomSoundChanger.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"

void RandomSoundChanger::start() {
  if (!Source || BgSounds.empty()) return;
  Source->clip = BgSounds[Random::range(0, static_cast<int>(BgSounds.size()))];
  Source->play();
}

void RandomSoundChanger::onCloned(const CloneMap& map) { map.remap(Source); }
