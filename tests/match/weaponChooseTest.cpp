/*
 * Builds a small world with a weapon and an accessory number for each side, runs one frame and
 * compares the parts that came on with hand-written tables. Hidden parts write their names to a
 * shared list when they are enabled, so the list tells both which parts were shown and in what
 * order. The endings of the names then split it into left and right. Each case needs a new scene,
 * because the choice is made in the frame that the scene's constructor runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/weaponChoose.h"

namespace {

// Records the order in which the chooser shows its parts.
struct ShownOrder : ComponentOf<ShownOrder> {
  std::vector<std::string>* log = nullptr;
  // The log is used unchecked, so it has to be set before the part is first enabled.
  void onEnable() override { log->push_back(gameObject()->name()); }
};

struct Row {
  int number;
  std::vector<std::string> left, right;
};
// The row for number n sits at index n - 1, and the lookups below rely on it. The order inside a
// list counts too: number 2 shows Marteau11 before Marteau1, but number 3 shows Grappin1 before
// Grappin11.
const std::vector<Row> kWeaponTable = {
    {1, {"Sword1"}, {"Sword2"}},
    {2, {"Marteau11", "Marteau1"}, {"Marteau22", "Marteau2"}},
    {3, {"Grappin1", "Grappin11"}, {"Grappin2", "Grappin22"}},
    {4, {"Shoot1"}, {"Shoot2"}},
    {5, {"Baguette11", "Baguette1"}, {"Baguette22", "Baguette2"}},
    {6, {"Yoyo1"}, {"Yoyo2"}},
    {7, {"Arc1"}, {"Arc2"}},
    {8, {"Boot1", "Boot11"}, {"Boot2", "Boot22"}},
    {9, {"Punch1", "Punch11"}, {"Punch2", "Punch22"}},
    {10, {"IceCream1"}, {"IceCream2"}},
    {11, {"Chaussure1", "Chaussure11"}, {"Chaussure2", "Chaussure22"}},
    {12, {"Knife1"}, {"Knife2"}},
    {13, {"Guitare1"}, {"Guitare2"}},
    {14, {"Katana1"}, {"Katana2"}},
    {15, {"Bomb1"}, {"Bomb2"}},
    {16, {"PortalGun1"}, {"PortalGun2"}},
};
const std::vector<std::pair<std::string, std::string>> kAccessoryTable = {
    {"TeteGauche", "TeteDroite"},       {"ChapeauGauche", "ChapeauDroite"},
    {"EcharpeGauche", "EcharpeDroite"}, {"YeuxGauche", "YeuxDroite"},
    {"SpartanGauche", "SpartanDroite"}, {"SamuraiGauche", "SamuraiDroite"},
};

// Only the last character matters for weapons, so doubled digits work as well: Marteau11 is left,
// Marteau22 is not.
bool isLeft(const std::string& name) {
  return name.ends_with("1") || name.ends_with("Gauche");
}

// A manager with the four numbers and a chooser with every part, all hidden.
struct ChooserScene {
  World world;
  GameManager* manager;
  weaponChoose* chooser;
  std::vector<std::string> shown;

  ChooserScene(int weaponB, int weaponR, int accessoryB = 0, int accessoryR = 0) {
    GameObject* managerObject = world.createObject("GameManager");
    manager = managerObject->addComponent<GameManager>();
    manager->weaponB = weaponB;
    manager->weaponR = weaponR;
    manager->AccesorieB = accessoryB;
    manager->AccesorieR = accessoryR;
    chooser = world.createObject("weaponChoose")->addComponent<weaponChoose>();
    weaponChoose* c = chooser;
// The field's name also becomes the object's name, which is what the tables and isLeft compare.
#define PART(field) c->field = part(#field)
    PART(Sword1); PART(Sword2);
    PART(Marteau11); PART(Marteau1); PART(Marteau22); PART(Marteau2);
    PART(Grappin1); PART(Grappin11); PART(Grappin2); PART(Grappin22);
    PART(Shoot1); PART(Shoot2);
    PART(Baguette11); PART(Baguette1); PART(Baguette22); PART(Baguette2);
    PART(Yoyo1); PART(Yoyo2);
    PART(Arc1); PART(Arc2);
    PART(Boot1); PART(Boot11); PART(Boot2); PART(Boot22);
    PART(Punch1); PART(Punch11); PART(Punch2); PART(Punch22);
    PART(IceCream1); PART(IceCream2);
    PART(Chaussure1); PART(Chaussure11); PART(Chaussure2); PART(Chaussure22);
    PART(Knife1); PART(Knife2);
    PART(Guitare1); PART(Guitare2);
    PART(Katana1); PART(Katana2);
    PART(Bomb1); PART(Bomb2);
    PART(PortalGun1); PART(PortalGun2);
    PART(TeteGauche); PART(TeteDroite);
    PART(ChapeauGauche); PART(ChapeauDroite);
    PART(EcharpeGauche); PART(EcharpeDroite);
    PART(YeuxGauche); PART(YeuxDroite);
    PART(SpartanGauche); PART(SpartanDroite);
    PART(SamuraiGauche); PART(SamuraiDroite);
#undef PART
    // The parts are shown during this frame, so the numbers and all the parts must be in place
    // before it.
    world.runFrame(0.02f);
  }

  GameObject* part(const std::string& name) {
    GameObject* o = world.createObject(name);
    // The part keeps the address of this scene's list, so a scene must stay where it was built.
    o->addComponent<ShownOrder>()->log = &shown;
    o->setActive(false);
    return o;
  }
  std::vector<std::string> shownOn(bool left) const {
    std::vector<std::string> out;
    for (const std::string& name : shown)
      if (isLeft(name) == left) out.push_back(name);
    return out;
  }
  std::vector<std::string> weaponsOn(bool left) const {
    std::vector<std::string> out;
    for (const std::string& name : shownOn(left))
      if (!name.ends_with("Gauche") && !name.ends_with("Droite")) out.push_back(name);
    return out;
  }
};

class weaponChooseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // The flags are static and would otherwise carry over from an earlier test in the same
    // process.
    GameManager::OnePlayer = GameManager::Survival = GameManager::OnlineMode = false;
  }
};

TEST_F(weaponChooseTest, EachNumberShowsItsWeaponPartsInOrder) {
  for (const Row& row : kWeaponTable) {
    // The right side takes the mirror number so that the two sides differ.
    const Row& mirror = kWeaponTable[kWeaponTable.size() - row.number];
    // Row 1 takes index 16 - 1 = 15, which is number 16: Sword1 on the left, PortalGun2 on the
    // right.
    SCOPED_TRACE("left " + std::to_string(row.number) + ", right " + std::to_string(mirror.number));
    ChooserScene scene(row.number, mirror.number);
    // The scene never sets SkinChoose, so this shows that the chooser found the manager by itself.
    EXPECT_EQ(scene.chooser->SkinChoose, scene.manager);
    // Random picks run from 0 to 15; 16 lies just past them and stays when the number was given.
    EXPECT_EQ(scene.chooser->Choose1, 16);
    EXPECT_EQ(scene.chooser->Choose2, 16);
    EXPECT_EQ(scene.shownOn(true), row.left);
    EXPECT_EQ(scene.shownOn(false), mirror.right);
  }
}

TEST_F(weaponChooseTest, AccessoryNumbersDressEachSide) {
  for (int number = 0; number <= 7; ++number) {
    SCOPED_TRACE("accessory " + std::to_string(number));
    // The sides get different numbers, wrapping at 8: 4 goes with 7, and 5 with 0. Both 0 and 7
    // lie outside the six accessories and must show nothing.
    const int other = (number + 3) % 8;
    ChooserScene scene(1, 1, number, other);
    auto expected = [](int n, bool left) {
      std::vector<std::string> out;
      if (n >= 1 && n <= 6) out.push_back(left ? kAccessoryTable[n - 1].first : kAccessoryTable[n - 1].second);
      return out;
    };
    std::vector<std::string> leftAccessories, rightAccessories;
    for (const std::string& name : scene.shownOn(true))
      if (name.ends_with("Gauche")) leftAccessories.push_back(name);
    for (const std::string& name : scene.shownOn(false))
      if (name.ends_with("Droite")) rightAccessories.push_back(name);
    EXPECT_EQ(leftAccessories, expected(number, true));
    EXPECT_EQ(rightAccessories, expected(other, false));
  }
}

TEST_F(weaponChooseTest, NumberZeroPicksOneOfTheSixteenAtRandom) {
  std::set<int> rightPicks;
  for (int seed = 1; seed <= 200; ++seed) {
    Random::seed(seed);
    ChooserScene scene(7, 0);
    EXPECT_EQ(scene.weaponsOn(true), std::vector<std::string>{"Arc1"});
    const int pick = scene.chooser->Choose2;
    // A pick counts from 0 while weapon numbers count from 1, so it indexes the table directly:
    // pick 6 is number 7. The range is asserted first because a pick outside it would read beyond
    // the table.
    ASSERT_GE(pick, 0);
    ASSERT_LT(pick, 16);
    EXPECT_EQ(scene.weaponsOn(false), kWeaponTable[pick].right) << "pick " << pick;
    rightPicks.insert(pick);
  }
  // With even odds, 200 picks would miss one of the sixteen only about once in 25,000 tries.
  EXPECT_EQ(rightPicks.size(), 16u);

  Random::seed(5);
  ChooserScene both(0, 0);
  EXPECT_EQ(both.weaponsOn(true), kWeaponTable[both.chooser->Choose1].left);
  EXPECT_EQ(both.weaponsOn(false), kWeaponTable[both.chooser->Choose2].right);
}

}  // namespace
