#pragma once
// The background music: short synthesized loops, made on first use and kept in the
// built-in sound bank under their names.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace MusicLoops {
// "music-menu-1", "music-menu-2": calm loops for the menu.
std::vector<ClipPtr> menuLoops();
// "music-fight-1", "music-fight-2": driving loops for the fight.
std::vector<ClipPtr> fightLoops();
// Mixed under the effects, loud enough to be heard on a phone's speaker (the mixer
// ducks it under heavy blows).
inline constexpr float kMusicVolume = 0.8f;
}  // namespace MusicLoops
