/*
 * Keeps one table that ties each slot number to a weapon's class name, builder, recognition test
 * and icon, and answers every slot question from it. Building goes from slot to object:
 * buildWeapons runs the builders in slot order and notes which objects each one added under the
 * fighter's root. Naming the held weapon goes the other way, testing an active object against the
 * rows until one recognises it. A null builder is the one sign of an empty slot.
 */
#include "scenes/WeaponSlots.h"

#include <array>

#include "engine/core/GameObject.h"
#include "scenes/BladePrefabs.h"
#include "scenes/BluntPrefabs.h"
#include "scenes/BombPrefabs.h"
#include "scenes/FighterPrefab.h"
#include "scenes/GadgetArt.h"
#include "scenes/PortalPrefabs.h"
#include "scenes/ProjectilePrefabs.h"
#include "scenes/StickFigureArt.h"
#include "scenes/TetherPrefabs.h"
#include "scenes/WeaponArt.h"
#include "weapons/Arc.h"
#include "weapons/Baguette.h"
#include "weapons/Boot.h"
#include "weapons/Boomerang.h"
#include "weapons/EpeDoublePlayer.h"
#include "weapons/Faux.h"
#include "weapons/FireGlove.h"
#include "weapons/Gauntlet.h"
#include "weapons/Guitarre.h"
#include "weapons/Gun.h"
#include "weapons/Hammer.h"
#include "weapons/IceCream.h"
#include "weapons/Knife.h"
#include "weapons/Lancier.h"
#include "weapons/PortalGun.h"
#include "weapons/Yoyo.h"
#include "weapons/Sword.h"
#include "weapons/bomb.h"
#include "weapons/grappin.h"
#include "weapons/katana.h"

namespace {

// The lambda captures nothing, so it converts to the plain function pointer the entry stores. The
// class name is passed apart from the type and nothing compares them, so both must be changed
// together.
template <class Behaviour>
WeaponSlotEntry weapon(const char* className, WeaponBuilder build, SpriteRef (*icon)()) {
  // The boots and gloves are pairs whose behaviour rides on one of the pair.
  return {className, build,
          [](const GameObject* o) { return !o->getComponentsInChildren<Behaviour>(true).empty(); }, icon};
}
// Also the answer for slot numbers out of range. It lives as long as the program, so a reference
// to it stays valid.
constexpr WeaponSlotEntry kEmpty{};

// One line per slot; a weapon joins the game by replacing its slot's kEmpty.
const std::array<WeaponSlotEntry, kWeaponSlotCount>& table() {
  // A row's position is its slot number; the slot names at the line ends are only remarks.
  // Removing a row from the middle would shift every later weapon, so an emptied slot needs kEmpty
  // in its place. Rows missing at the end are zero-filled and count as empty.
  static const std::array<WeaponSlotEntry, kWeaponSlotCount> slots = {
      weapon<Sword>("Sword", buildSword, Art::swordIcon),       // kSwordSlot
      weapon<Hammer>("Hammer", buildHammer, Art::hammerIcon),  // kHammerSlot
      weapon<grappin>("grappin", buildGrapplingHook, Art::hookIcon),  // kGrapplingHookSlot
      weapon<Gun>("Gun", buildGun, Art::pistolIcon),  // kGunSlot
      weapon<Baguette>("Baguette", buildWand, Art::wandIcon),  // kWandSlot
      weapon<Yoyo>("Yoyo", buildYoyo, Art::yoyoIcon),  // kYoyoSlot
      weapon<Arc>("Arc", buildBow, Art::bowIcon),  // kBowSlot
      weapon<Boot>("Boot", buildBoots, Art::bootIcon),  // kBootSlot
      weapon<Gauntlet>("Gauntlet", buildGloves, Art::gloveIcon),  // kPunchSlot
      weapon<IceCream>("IceCream", buildIceCream, Art::iceCreamIcon),  // kIceCreamSlot
      weapon<Boot>("Boot", buildShoes, Art::trainerIcon),  // kShoeSlot
      weapon<Knife>("Knife", buildKnife, Art::knifeIcon),  // kKnifeSlot
      weapon<Guitarre>("Guitarre", buildGuitar, Art::guitarIcon),  // kGuitarSlot
      weapon<katana>("katana", buildKatana, Art::katanaIcon),  // kKatanaSlot
      weapon<bomb>("bomb", buildBombThrower, Art::bombIcon),  // kBombSlot
      weapon<PortalGun>("PortalGun", buildPortalGun, Art::portalGunIcon),  // kPortalGunSlot
      weapon<Lancier>("Lancier", buildLance, Art::lanceIcon),  // kLanceSlot
      weapon<Faux>("Faux", buildScythe, Art::scytheIcon),  // kScytheSlot
      weapon<EpeDoublePlayer>("EpeDoublePlayer", buildDoubleSword, Art::doubleSwordIcon),  // kDoubleSwordSlot
      weapon<FireGlove>("FireGlove", buildFireGlove, Art::fireGloveIcon),  // kFireGloveSlot
      weapon<Boomerang>("Boomerang", buildBoomerang, Art::boomerangIcon),  // kBoomerangSlot
  };
  return slots;
}

}  // namespace

const WeaponSlotEntry& weaponSlot(int slot) {
  if (slot < 0 || slot >= kWeaponSlotCount) return kEmpty;
  return table()[slot];
}

bool weaponSlotFilled(int slot) { return weaponSlot(slot).build != nullptr; }

int nextFilledWeaponSlot(int slot) {
  for (int step = 1; step <= kWeaponSlotCount; ++step) {
    // The remainder of a negative number is negative in C++, hence the second wrap. With 21 slots,
    // slot -3 and step 1 give -2, then 19; slot -1 starts the search at 0. The last step comes
    // back to the starting slot itself.
    int next = ((slot + step) % kWeaponSlotCount + kWeaponSlotCount) % kWeaponSlotCount;
    if (weaponSlotFilled(next)) return next;
  }
  // Reached only when no slot is filled; the argument comes back unchanged, even if it is out of
  // range.
  return slot;
}

std::string filledWeaponSlotList() {
  std::string list;
  for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
    if (!weaponSlotFilled(slot)) continue;
    // Testing the list and not the slot number avoids a leading comma when the first slots are
    // empty.
    if (!list.empty()) list += ", ";
    list += std::to_string(slot) + " " + std::string(kWeaponSlotNames[slot]);
  }
  return list;
}

std::string heldWeaponClass(const std::vector<GameObject*>& weapons) {
  for (const GameObject* w : weapons) {
    // Empty slots are null in the list that buildWeapons returns. Only the object's own switch is
    // read, so a weapon left on under an inactive parent still counts as held.
    if (!w || !w->activeSelf()) continue;
    // The first matching row wins. Boots and shoes both carry Boot, so the result cannot tell
    // those two slots apart.
    for (const WeaponSlotEntry& entry : table())
      if (entry.carries && entry.carries(w)) return entry.className;
  }
  return "none";
}

std::vector<GameObject*> buildWeapons(World& world, FighterParts& f, const FighterSetup& setup) {
  std::vector<GameObject*> weapons(kWeaponSlotCount, nullptr);
  // Replaces any lists from an earlier build, giving every slot one, empty or not.
  f.slotObjects.assign(kWeaponSlotCount, {});
  // This has to be the live child list and not a copy, because its growth during a build shows
  // what was added.
  const auto& underRoot = f.root->transform()->children();
  for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
    WeaponBuilder build = table()[slot].build;
    if (!build) continue;
    // New children are expected at the end of the list. If the root has 14 children and a builder
    // adds a weapon and two projectiles, entries 14 to 16 go to this slot. A builder that removed
    // or reordered children would break this, and objects parented elsewhere are not recorded.
    const size_t before = underRoot.size();
    weapons[slot] = build(world, f, setup);
    for (size_t i = before; i < underRoot.size(); ++i) f.slotObjects[slot].push_back(underRoot[i]->gameObject());
  }
  return weapons;
}
