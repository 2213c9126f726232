// Every filled weapon slot in the real fight: it is the weapon switched on, it strikes
// for its own side, and it offers its ability on the special-effect button when it has one.
#include "scenes/WeaponSlots.h"

#include <set>
#include <string>

#include "match/CollisionWeapon.h"
#include "../weapons/WeaponSceneSupport.h"

namespace {

// The classes that put an ability on the button.
const std::set<std::string> kWithAbility = {"katana",   "Knife",   "Lancier",  "Faux",     "Arc",
                                             "Gun",      "FireGlove", "grappin", "Boomerang", "Guitarre",
                                             "Baguette", "IceCream", "Gauntlet"};

TEST(WeaponSlotsTest, EachFilledSlotFightsAndOffersItsAbility) {
  for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
    if (!weaponSlotFilled(slot)) continue;
    const std::string name = weaponSlot(slot).className;
    SCOPED_TRACE(name);
    WeaponScene s(slot, kSwordSlot, true);
    GameObject* held = s.weaponObject();
    ASSERT_TRUE(held->activeSelf());
    EXPECT_EQ(heldWeaponClass(AllFindGameObjects::instance->PlayerGuns), name);
    EXPECT_EQ(heldWeaponClass(AllFindGameObjects::instance->EnemyGuns), "Sword");
    EXPECT_EQ(s.effectButton()->onClick.listenerCount(), kWithAbility.count(name) ? 2 : 0);
    ASSERT_FALSE(held->getComponentsInChildren<CollisionWeapon>(true).empty());
    // Every hit component on the first fighter's side, launched objects included, drains
    // the other side's bar.
    for (CollisionWeapon* hit : AllFindGameObjects::instance->Player->getComponentsInChildren<CollisionWeapon>(true))
      EXPECT_EQ(hit->AutreJoueur, GameManager::instance->EnemyhealthBar) << hit->gameObject()->name();
  }
}

}  // namespace
