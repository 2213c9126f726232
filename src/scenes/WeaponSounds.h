#pragma once
// The sounds of the returning, tethered, bomb and portal weapons, synthesized the first
// time a prefab asks for them and kept in the built-in bank from then on:
// "boomerang-throw", "boomerang-catch", "hook-shot", "hook-anchor", "yoyo-burst",
// "bomb-throw", "fuse", "portal-blue", "portal-orange", "portal-passage", "tick".
#include <string>

#include "engine/audio/AudioClip.h"

ClipPtr weaponSound(const std::string& name);
