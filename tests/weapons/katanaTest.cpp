#include <gtest/gtest.h>

#include "match/MatchTestSupport.h"
#include "weapons/katana.h"

namespace {

// A katana on one fighter of the test fight. The steering components are switched
// off so that each test sets the pilot's output itself.
struct KatanaRig {
  World world;
  FightScene scene{world};
  Fighter* fighter = nullptr;
  katana* blade = nullptr;

  explicit KatanaRig(bool secondFighter = false, bool aiMaster = false) {
    fighter = secondFighter ? &scene.enemy : &scene.player;
    scene.player.steering->setEnabled(false);
    scene.enemy.steering->setEnabled(false);
    fighter->steering->AiMaster = aiMaster;
    GameObject* object = world.createObject("katana");
    object->addComponent<Rigidbody>()->setGravityScale(0);
    blade = object->addComponent<katana>();
    blade->handling.PlayerOneOrTwo = secondFighter;
    blade->handling.joyStick = fighter->stick;
    blade->handling.maniment = 100;
    blade->PowerAbility = SoundBank::builtin().get("powerhit");
    blade->handling.WeaponIcon = std::make_shared<Sprite>("katana icon");
    blade->fire = world.createObject("fire", object);
    blade->fire->setActive(false);
  }
  void step(int n = 1) { scene.frames(n); }
  void push(Vector2 v = {0.25f, 0}) {
    fighter->stick->inputVector = Vector3(v);
    fighter->stick->IsTouching = true;
  }
  void holdCentre() { push({0, 0}); }
  void lift() {
    fighter->stick->inputVector = {};
    fighter->stick->IsTouching = false;
  }
  // Pushes for a step, then lets go for a step.
  void flick() {
    push();
    step();
    lift();
    step();
  }
  int hits() const { return scene.plays("powerhit"); }
};

class katanaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    GameManager::OnePlayer = GameManager::UseEffectBtn = true;
  }
  void TearDown() override { resetProcessState(); }
};

TEST_F(katanaTest, FiresOnTheStepAfterTheFingerLifts) {
  KatanaRig k;
  k.push();
  k.step(100);
  k.lift();
  k.step();
  EXPECT_EQ(k.hits(), 0);  // no arming in the first 100 steps

  k.push();
  k.step();
  EXPECT_TRUE(k.blade->handling.PowerhitReady);
  k.holdCentre();
  k.step(5);
  EXPECT_EQ(k.hits(), 0);  // a finger resting on the centre does not release
  k.lift();
  k.step();
  EXPECT_EQ(k.hits(), 1);
  EXPECT_EQ(k.blade->handling.Cooldown, 375);
  EXPECT_TRUE(k.blade->fire->activeSelf());
  EXPECT_EQ(k.blade->handling.maniment, 1000);
}

TEST_F(katanaTest, FireBurnsFor148StepsAndTheCooldownBlocksTheStick) {
  KatanaRig k;
  k.step(101);
  k.flick();
  ASSERT_EQ(k.hits(), 1);

  k.step(147);
  EXPECT_TRUE(k.blade->fire->activeSelf());
  EXPECT_EQ(k.blade->handling.maniment, 1000);
  k.step();
  EXPECT_FALSE(k.blade->fire->activeSelf());
  EXPECT_EQ(k.blade->handling.maniment, 100);

  // 148 steps since the hit; the stick does nothing until the cooldown has run out.
  for (int i = 148; i < 372; i += 2) k.flick();
  EXPECT_EQ(k.hits(), 1);
  k.push();
  k.step(3);  // the cooldown reaches 0 on the last of these
  k.lift();
  k.step();
  EXPECT_EQ(k.hits(), 2);
}

TEST_F(katanaTest, EffectButtonFiresAtOnceAndKeepsASingleBoost) {
  KatanaRig k;
  k.step();
  ASSERT_EQ(k.scene.effectButton->onClick.listenerCount(), 2);  // the ability, then the block
  k.scene.tapEffectButton();
  k.step();
  EXPECT_EQ(k.hits(), 1);  // even before the warm-up is over

  k.step(110);  // the button is usable again; the fire still burns
  ASSERT_TRUE(k.blade->fire->activeSelf());
  k.scene.tapEffectButton();
  k.step();
  EXPECT_EQ(k.hits(), 2);
  EXPECT_EQ(k.blade->handling.maniment, 1000);  // the fire restarts; no second boost
  EXPECT_EQ(k.blade->FireCooldown, 149);
  k.step(146);
  EXPECT_TRUE(k.blade->fire->activeSelf());
  k.step();
  EXPECT_FALSE(k.blade->fire->activeSelf());
  EXPECT_EQ(k.blade->handling.maniment, 100);
}

TEST_F(katanaTest, RegistersOnTheEffectButtonUnlessItsFighterIsAComputer) {
  struct Case {
    bool secondFighter, aiMaster;
    int listeners;
  };
  for (const Case& c : {Case{false, false, 2}, Case{true, false, 2}, Case{true, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "second " << c.secondFighter << " aiMaster " << c.aiMaster);
    KatanaRig k(c.secondFighter, c.aiMaster);
    k.step();
    EXPECT_EQ(k.scene.effectButton->onClick.listenerCount(), c.listeners);
  }
}

TEST_F(katanaTest, OnlyTheSecondFightersWeaponFollowsThePilot) {
  struct Case {
    const char* name;
    bool secondFighter, piloted;
    bool firesOnZeroPilot, firesOnLift;
  };
  const Case cases[] = {
      {"second fighter, piloted: its stick is ignored", true, true, true, false},
      {"second fighter, steered by a person", true, false, false, true},
      {"first fighter, piloted: still its stick", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KatanaRig k(c.secondFighter);
    PlayerDirection* pilot = k.fighter->steering;
    pilot->AI = c.piloted;
    pilot->direction = {0.6f, 0.8f};
    k.push();
    k.step(102);
    EXPECT_EQ(k.hits(), 0);
    pilot->direction = {0, 0};  // the pilot stops dead; the finger stays on the stick
    k.step();
    EXPECT_EQ(k.hits(), c.firesOnZeroPilot ? 1 : 0);
    k.step(400);  // past any cooldown
    int before = k.hits();
    k.push();
    k.step();
    k.lift();
    k.step();
    EXPECT_EQ(k.hits() - before, c.firesOnLift ? 1 : 0);
  }
}

}  // namespace
