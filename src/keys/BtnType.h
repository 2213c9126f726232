#pragma once
// The kind of an item button on the selection panels. Its value names are part of the
// stored unlock keys, so they must not be renamed.

enum class BtnType { PlayerSkin = 0, Weapon = 1 };

// "PlayerSkin" or "Weapon".
const char* btnTypeName(BtnType type);
