#pragma once
// The weapon slots: one number per weapon, shared by the fight scene's weapon arrays,
// the menu's picker, weaponChoose and the command line. Slots 0-15 are the weapon
// numbers minus one; the weapons that have no number follow from 16.
#include <array>
#include <string_view>

enum WeaponSlot : int {
  kSwordSlot = 0,
  kHammerSlot = 1,
  kGrapplingHookSlot = 2,
  kGunSlot = 3,
  kWandSlot = 4,
  kYoyoSlot = 5,
  kBowSlot = 6,
  kBootSlot = 7,
  kPunchSlot = 8,
  kIceCreamSlot = 9,
  kShoeSlot = 10,
  kKnifeSlot = 11,
  kGuitarSlot = 12,
  kKatanaSlot = 13,
  kBombSlot = 14,
  kPortalGunSlot = 15,
  kLanceSlot = 16,
  kScytheSlot = 17,
  kDoubleSwordSlot = 18,
  kFireGloveSlot = 19,
  kBoomerangSlot = 20,
  kWeaponSlotCount = 21,
};

// The numbered weapons (weaponChoose's numbers 1-16).
inline constexpr int kNumberedWeaponCount = 16;

// What players call the weapon in each slot.
inline constexpr std::array<std::string_view, kWeaponSlotCount> kWeaponSlotNames = {
    "sword", "hammer", "grappling hook", "gun",  "wand",   "yo-yo", "bow",         "boot",
    "punch", "ice cream", "shoe",        "knife", "guitar", "katana", "bomb",      "portal gun",
    "lance", "scythe", "double sword",   "fire glove", "boomerang",
};
