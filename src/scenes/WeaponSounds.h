#pragma once
// The sounds of the returning, tethered, bomb and portal weapons, synthesized the first
// time a prefab asks for them and kept in the built-in bank from then on:
// "boomerang-throw", "boomerang-catch", "hook-shot", "hook-anchor", "yoyo-burst",
// "bomb-throw", "fuse", "portal-blue", "portal-orange", "portal-passage", "tick"; and
// each family's blow and swing as a family of takes (played one at a time, varied):
// "hit-blade", "hit-blunt", "hit-projectile", "hit-bomb", "hit-portal", "swing-blade",
// "swing-blunt", "swing-projectile".
#include <string>

#include "engine/audio/AudioClip.h"

// Null for a name not listed here (after the bank's own clips are asked for it).
ClipPtr weaponSound(const std::string& name);
// The sound made at once, not lazily (an empty clip for an unknown name).
AudioClip synthesizeWeaponSound(const std::string& name);
// One take (0-3) of a family, made at once (an empty clip for an unknown family or take).
AudioClip synthesizeWeaponSoundTake(const std::string& family, int take);
