#pragma once
// The fight scene's weapon slots: which prefab fills each slot of WeaponSlot.h, and
// which behaviour class it carries. A slot without a prefab is empty.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "keys/WeaponSlot.h"

class World;
class GameObject;
struct FighterParts;
struct FighterSetup;

using WeaponBuilder = GameObject* (*)(World&, FighterParts&, const FighterSetup&);

struct WeaponSlotEntry {
  const char* className = nullptr;  // the behaviour component the weapon carries
  WeaponBuilder build = nullptr;    // null: the slot is empty
  bool (*carries)(const GameObject*) = nullptr;
  SpriteRef (*icon)() = nullptr;  // the weapon's picture in menus
};

const WeaponSlotEntry& weaponSlot(int slot);
bool weaponSlotFilled(int slot);
// The next filled slot after slot, wrapping round (slot itself when it is the only one).
int nextFilledWeaponSlot(int slot);
// "0 sword, 11 knife, 13 katana": the slots that hold a weapon, for messages.
std::string filledWeaponSlotList();
// The behaviour class of the weapon switched on among a fighter's weapons ("none" if none is).
std::string heldWeaponClass(const std::vector<GameObject*>& weapons);
// Builds every filled slot's weapon for one fighter; empty slots stay null.
std::vector<GameObject*> buildWeapons(World& world, FighterParts& f, const FighterSetup& setup);
