// A real fighter through the portal gun's real portals: the whole ragdoll arrives, no
// joint is left stretched across the arena, and it is solid again with what it had.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceStore.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "scenes/Scenes.h"
#include "weapons/Portal.h"
#include "weapons/PortalGun.h"
#include "keys/WeaponSlot.h"

namespace {

// Loads a fight with the portal gun in the player's hand, places the gun's two portals directly
// instead of firing them, and checks the ragdoll before, during and after the passage. Mode,
// weapons and map are statics, so SetUp fills them before it loads the scene. worstJointGap and
// enabledColliders take the measurements beforehand that the later ones are compared with.
class PortalCarryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::global().openInMemory();
    registerScenes();
    GameManager::OnePlayer = true;
    GameManager::Survival = GameManager::OnlineMode = false;
    SelectionManager::SelectedPlayerWeapon = kPortalGunSlot;
    SelectionManager::SelectedEnemyWeapon = kSwordSlot;
    MapSelection::IsRandom = false;
    SelectionManager::SelectedMapIndex = 1;
    world.loadSceneNow("GamePlayNew");
  }
  // The static outlives this test and would stay false for the next one in the process.
  void TearDown() override { MapSelection::IsRandom = true; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  }
  World world;
};

// A closed joint has both anchors at the same point, so their distance tells how far it is pulled
// apart. Joints without a connected body are skipped.
float worstJointGap(GameObject* root) {
  float worst = 0;
  for (HingeJoint* joint : root->getComponentsInChildren<HingeJoint>())
    if (joint->isConnected())
      worst = std::max(worst, (joint->worldAnchor() - joint->connectedWorldAnchor()).length());
  return worst;
}

int enabledColliders(GameObject* root) {
  int n = 0;
  for (Collider* c : root->getComponentsInChildren<Collider>()) n += c->enabled();
  return n;
}

TEST_F(PortalCarryTest, FighterArrivesWholeAndSolidWithItsJointsClosed) {
  // 150 frames of 0.02 s are 3 seconds.
  frames(150);  // past the settling and the countdown
  auto* registry = AllFindGameObjects::instance;
  GameObject* fighter = registry->Player;
  auto* gun = registry->PlayerGuns[kPortalGunSlot]->getComponent<PortalGun>();
  ASSERT_NE(gun, nullptr);
  const int solidBefore = enabledColliders(fighter);
  const float gapBefore = worstJointGap(fighter);

  // The way in where the fighter's hand is, the way out up and to the right.
  Vector2 hand = registry->PlayerBout->transform()->position().xy();
  Vector2 exit = hand + Vector2(6, 3);
  // The way out is placed first, so it is already in position when the way in lands on the hand.
  for (auto [portal, at] : {std::pair{gun->SuperBullet2, exit}, std::pair{gun->SuperBullet1, hand}}) {
    portal->setActive(true);
    portal->getComponent<Rigidbody>()->setPosition(at);
    portal->getComponent<Rigidbody>()->setVelocity({});
  }
  Portal* in = gun->SuperBullet1->getComponent<Portal>();
  // A TimeUndoRotation above 0 marks that someone went through; ten more frames are allowed for
  // it.
  int steps = 0;
  while (in->TimeUndoRotation == 0 && steps++ < 10) frames(1);
  ASSERT_GT(in->TimeUndoRotation, 0) << "nobody went through";
  EXPECT_EQ(in->ParentStick, fighter);
  EXPECT_EQ(enabledColliders(fighter), 0);
  // The exit is about 6.7 units away (6 across, 3 up), so a part left behind would stretch its
  // joint far beyond this 0.3 margin.
  EXPECT_LT(worstJointGap(fighter), gapBefore + 0.3f);  // moved together, not one by one
  EXPECT_NEAR(registry->PlayerBout->transform()->position().x, exit.x, 1.5f);

  // The two extra frames leave room for the countdown to reach 0.
  frames(Portal::kRestoreSteps + 2);
  EXPECT_EQ(in->TimeUndoRotation, 0);
  EXPECT_EQ(enabledColliders(fighter), solidBefore);
  EXPECT_LT(worstJointGap(fighter), 0.3f);
  for (Rigidbody* body : fighter->getComponentsInChildren<Rigidbody>())
    EXPECT_FALSE(hasConstraint(body->constraints(), Constraints::FreezeRotation)) << body->gameObject()->name();
}

}  // namespace
