#pragma once
// The sounds of the returning, tethered, bomb and portal weapons, synthesized the first
// time a prefab asks for them and kept in the built-in bank from then on:
// "boomerang-throw", "boomerang-catch", "hook-shot", "hook-anchor", "yoyo-burst",
// "bomb-throw", "fuse", "portal-blue", "portal-orange", "portal-passage", "tick".
#include <string>

#include "engine/audio/AudioClip.h"

// Null for a name not listed here (after the bank's own clips are asked for it).
ClipPtr weaponSound(const std::string& name);
// The sound made at once, not lazily (an empty clip for an unknown name).
AudioClip synthesizeWeaponSound(const std::string& name);
