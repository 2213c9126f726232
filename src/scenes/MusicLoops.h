#pragma once
// The background music: each loop is a theme for a MIDI player with real instruments
// (MusicThemes) and, for a device without MIDI, short synthesized loops made on first
// use; both kept in the built-in sound bank under the loop's name.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace MusicLoops {
// "music-menu-1", "music-menu-2": calm loops for the menu.
std::vector<ClipPtr> menuLoops();
// "music-fight-1", "music-fight-2": driving loops for the fight.
std::vector<ClipPtr> fightLoops();
// "music-survival-1", "music-survival-2": tense loops for survival's waves.
std::vector<ClipPtr> survivalLoops();
// Mixed under the effects, loud enough to be heard on a phone's speaker (the mixer
// ducks it under heavy blows).
inline constexpr float kMusicVolume = 0.8f;
}  // namespace MusicLoops
