/*
 * Switches on the scene objects that make up each fighter's weapon and accessory. Two constant
 * tables tie numbers to this component's pointer fields; start() reads the choices from the
 * manager, draws a random pick where a weapon number is 0, and activates the matching fields.
 * onCloned() walks the same tables, so a part field left out of them would be neither shown nor
 * remapped. Parts are only switched on here, so one that is already active stays visible.
 */
#include "match/weaponChoose.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "keys/WeaponSlot.h"

namespace {
using Part = GameObject* weaponChoose::*;

// One row per numbered weapon; its slot is its pick, the number minus one. Parts in the
// order shown.
struct WeaponRow {
  WeaponSlot slot;
  // A weapon with one part per side leaves the second entry null, which show() and onCloned()
  // skip.
  Part left[2];
  Part right[2];
};
// Rows are matched by slot, so their order is free. A row beyond WeaponCount does not compile; a
// missing one leaves a zeroed row whose null parts show nothing.
constexpr WeaponRow kWeapons[weaponChoose::WeaponCount] = {
    {kSwordSlot, {&weaponChoose::Sword1}, {&weaponChoose::Sword2}},
    {kHammerSlot, {&weaponChoose::Marteau11, &weaponChoose::Marteau1}, {&weaponChoose::Marteau22, &weaponChoose::Marteau2}},
    {kGrapplingHookSlot, {&weaponChoose::Grappin1, &weaponChoose::Grappin11}, {&weaponChoose::Grappin2, &weaponChoose::Grappin22}},
    {kGunSlot, {&weaponChoose::Shoot1}, {&weaponChoose::Shoot2}},
    {kWandSlot, {&weaponChoose::Baguette11, &weaponChoose::Baguette1}, {&weaponChoose::Baguette22, &weaponChoose::Baguette2}},
    {kYoyoSlot, {&weaponChoose::Yoyo1}, {&weaponChoose::Yoyo2}},
    {kBowSlot, {&weaponChoose::Arc1}, {&weaponChoose::Arc2}},
    {kBootSlot, {&weaponChoose::Boot1, &weaponChoose::Boot11}, {&weaponChoose::Boot2, &weaponChoose::Boot22}},
    {kPunchSlot, {&weaponChoose::Punch1, &weaponChoose::Punch11}, {&weaponChoose::Punch2, &weaponChoose::Punch22}},
    {kIceCreamSlot, {&weaponChoose::IceCream1}, {&weaponChoose::IceCream2}},
    {kShoeSlot, {&weaponChoose::Chaussure1, &weaponChoose::Chaussure11}, {&weaponChoose::Chaussure2, &weaponChoose::Chaussure22}},
    {kKnifeSlot, {&weaponChoose::Knife1}, {&weaponChoose::Knife2}},
    {kGuitarSlot, {&weaponChoose::Guitare1}, {&weaponChoose::Guitare2}},
    {kKatanaSlot, {&weaponChoose::Katana1}, {&weaponChoose::Katana2}},
    {kBombSlot, {&weaponChoose::Bomb1}, {&weaponChoose::Bomb2}},
    {kPortalGunSlot, {&weaponChoose::PortalGun1}, {&weaponChoose::PortalGun2}},
};

// Row i is accessory number i + 1.
struct AccessoryRow {
  Part left;
  Part right;
};
// Looked up by position, so the order matters. Both sides must be filled, because onCloned() uses
// them without a null test.
constexpr AccessoryRow kAccessories[weaponChoose::AccessoryCount] = {
    {&weaponChoose::TeteGauche, &weaponChoose::TeteDroite},
    {&weaponChoose::ChapeauGauche, &weaponChoose::ChapeauDroite},
    {&weaponChoose::EcharpeGauche, &weaponChoose::EcharpeDroite},
    {&weaponChoose::YeuxGauche, &weaponChoose::YeuxDroite},
    {&weaponChoose::SpartanGauche, &weaponChoose::SpartanDroite},
    {&weaponChoose::SamuraiGauche, &weaponChoose::SamuraiDroite},
};
}  // namespace

void weaponChoose::start() {
  GameObject* managerObject = world().find("GameManager");
  SkinChoose = managerObject ? managerObject->getComponent<GameManager>() : nullptr;
  Choose1 = Choose2 = WeaponCount;
  // Without a manager all four numbers are 0: both fighters get a random weapon and no accessory.
  const int weaponB = SkinChoose ? SkinChoose->weaponB : 0;
  const int weaponR = SkinChoose ? SkinChoose->weaponR : 0;
  const int accessoryB = SkinChoose ? SkinChoose->AccesorieB : 0;
  const int accessoryR = SkinChoose ? SkinChoose->AccesorieR : 0;
  if (weaponB == 0) Choose1 = Random::range(0, WeaponCount);
  if (weaponR == 0) Choose2 = Random::range(0, WeaponCount);

  auto show = [this](Part part) {
    if (part && this->*part) (this->*part)->setActive(true);
  };
  // The range test keeps the index inside the table: 2 shows row 1, while 0 or 7 shows nothing.
  if (accessoryB >= 1 && accessoryB <= AccessoryCount) show(kAccessories[accessoryB - 1].left);
  if (accessoryR >= 1 && accessoryR <= AccessoryCount) show(kAccessories[accessoryR - 1].right);

  for (const WeaponRow& row : kWeapons) {
    const int pick = row.slot;
    // A set number such as 3 matches slot 2 while Choose1 stays at WeaponCount; with 0 the first
    // test fails for all slots and the random pick decides.
    if (weaponB == pick + 1 || Choose1 == pick)
      for (Part part : row.left) show(part);
    if (weaponR == pick + 1 || Choose2 == pick)
      for (Part part : row.right) show(part);
  }
}

void weaponChoose::onCloned(const CloneMap& map) {
  map.remap(SkinChoose);
  for (const WeaponRow& row : kWeapons)
    for (Part part : {row.left[0], row.left[1], row.right[0], row.right[1]})
      if (part) map.remap(this->*part);
  for (const AccessoryRow& row : kAccessories) {
    map.remap(this->*row.left);
    map.remap(this->*row.right);
  }
}
