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

// What the menus and the fight tell a player about each weapon: its name on the selection
// and shop screens, one line on how it plays and what its special does, and the special
// button's word for the move (empty where the button has no move for it).
struct WeaponSlotInfo {
  std::string_view title;
  std::string_view plays;
  std::string_view move;
};

inline constexpr std::array<WeaponSlotInfo, kWeaponSlotCount> kWeaponSlotInfo = {{
    {"SWORD", "A long blade swung by your arms. Fill the bar, let go: a thrust along your aim.", ""},
    {"HAMMER", "Heavy and slow, pushed along your stick. Full bar: it spins round towards your aim.", ""},
    {"GRAPPLING HOOK", "Let go to fire the hook: it grabs walls, weapons or the foe and reels you in.", "HOOK"},
    {"PISTOL", "Fires four shots while you aim, then reloads. Special: three heavy bullets in a spread.",
     "TRIPLE SHOT"},
    {"MAGIC WAND", "Casts a spell, shown by its tip: a bolt, a shield crate or a teleport.", "SPELL"},
    {"YO-YO", "Hangs on its string and follows your stick. Let go: it stops dead and explodes.", ""},
    {"BOW", "Looses an arrow every moment you aim. Special: dash your whole body along the aim.", "DASH"},
    {"BOOTS", "Your legs kick fast on their own. Let go: a jump kick that explodes on contact.", ""},
    {"POWER GLOVES", "Punch with both hands. Special: a dash that fires both fists off at the foe.",
     "POWER PUNCH"},
    {"ICE CREAM", "A cone to swing. Special: throw the scoop along your aim; a new one grows back.", "THROW"},
    {"TRAINERS", "The boots in trainers, at their own price: the same fast legs and exploding jump kick.", ""},
    {"KNIFE", "Short and light. Special: three slashes that fly out and carry you after them.", "SLICE"},
    {"GUITAR", "A heavy swing. Special: a laser, a rising blast or a burst of notes, at random.", "RIFF"},
    {"KATANA", "A quick blade. Special: the blade catches fire and strikes ten times harder.", "FIRE BLADE"},
    {"BOMB", "Let go of your stick to throw a bomb along your aim; it bursts after its fuse.", ""},
    {"PORTAL GUN", "Let go to shoot a portal, then its pair: whoever steps in comes out at the other.", ""},
    {"LANCE", "A long spear your arms drive forward. Special: a battle cry as you thrust.", "CHARGE"},
    {"SCYTHE", "A wide curved blade. Special: a ghost swing four times as long, through walls.", "GHOST SWING"},
    {"DOUBLE SWORD", "Two blades moved straight by your stick; what it strikes is flung further.", ""},
    {"FIRE GLOVE", "Throws fire balls while you aim, four then a reload. Special: one huge fire ball.",
     "FIREBALL"},
    {"BOOMERANG", "Let go to throw it spinning; it swings back to your hand. Special: throw it now.", "THROW"},
}};
