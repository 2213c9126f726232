// Every filled weapon slot in the real fight: it is the weapon switched on, it strikes
// for its own side, and it offers its ability on the special-effect button when it has one.
#include "scenes/WeaponSlots.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "match/CollisionWeapon.h"
#include "scenes/FighterPrefab.h"
#include "weapons/teleportable.h"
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

// Where each collider of a weapon's build is centred, in its fighter's own frame. Shots
// and blasts (what travels alone) are left out: they are placed when they fly.
void colliderCentres(const Transform* root, const GameObject* object, std::vector<Vector2>& out) {
  if (object->getComponent<teleportable>()) return;
  const Transform* t = object->transform();
  for (const Collider* c : object->getComponents<Collider>())
    out.push_back(root->inverseTransformPoint(t->transformPoint(c->offset())));
  for (const Transform* child : t->children()) colliderCentres(root, child->gameObject(), out);
}

// The red fighter's weapons are the blue one's mirror image: a blade, tip or striking box
// off the weapon's axis on one side only favours one fighter in a mirror match (the wand
// pointed its tip and the scythe hung its blade the same way for both, and red won three
// of four of those fights).
TEST(WeaponSlotsTest, TheSecondFightersWeaponsAreTheFirstsMirrorImage) {
  World world;
  FighterParts blue = buildFighter(world, {false, {0, 0}, nullptr});
  FighterParts red = buildFighter(world, {true, {0, 0}, nullptr});
  for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
    if (!weaponSlotFilled(slot)) continue;
    SCOPED_TRACE(weaponSlot(slot).className);
    std::vector<Vector2> bluePoints, redPoints;
    for (GameObject* o : blue.slotObjects[slot]) colliderCentres(blue.root->transform(), o, bluePoints);
    for (GameObject* o : red.slotObjects[slot]) colliderCentres(red.root->transform(), o, redPoints);
    ASSERT_EQ(bluePoints.size(), redPoints.size());
    // A pair (two gloves, two boots) may come in either order.
    for (Vector2 p : bluePoints) {
      const Vector2 mirrored{-p.x, p.y};
      EXPECT_TRUE(std::any_of(redPoints.begin(), redPoints.end(),
                              [&](Vector2 q) { return (q - mirrored).length() < 1e-3f; }))
          << "blue's collider at (" << p.x << ", " << p.y << ") has no mirror on red's side";
    }
  }
}

}  // namespace
