/*
 * Checks how a pooled fighter's sensor reacts to being enabled, struck and left knocked out. The
 * fixture wires the sensor to its steering, two sets of eyes and a health bar, and the tests then
 * move strikers onto the fighter and step the world by hand. A hit sets HasTouch, switches the
 * steering off and swaps the eyes; switching the fighter off and on again undoes this and can
 * raise its speed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "fighter/Ai_HP.h"
#include "fighter/PlayerDirection.h"
#include "match/barre.h"

namespace {

// A pooled computer fighter's body part with its eyes, and the player's health bar.
class Ai_HPTest : public ::testing::Test {
 protected:
  World world;
  GameObject* fighter = nullptr;
  PlayerDirection* steer = nullptr;
  Ai_HP* sensor = nullptr;
  GameObject* eyes = nullptr;
  GameObject* deadEyes = nullptr;
  barre* playerBar = nullptr;

  void SetUp() override {
    Log::setEcho(false);
    fighter = world.createObject("ai");
    fighter->setLayer(11);
    auto* body = fighter->addComponent<Rigidbody>();
    body->setGravityScale(0);
    fighter->addComponent<CircleCollider>();
    steer = fighter->addComponent<PlayerDirection>();
    steer->AiMaster = true;
    steer->speed = 5.3f;
    steer->rb = body;
    eyes = world.createObject("yeux", fighter);
    deadEyes = world.createObject("yeuxMort", fighter);
    sensor = fighter->addComponent<Ai_HP>();
    sensor->MouvementAi = steer;
    sensor->yeuxNormal = eyes;
    sensor->yeuxMort = deadEyes;
    // The bar only holds the numbers here; its own behaviour stays off.
    GameObject* barObject = world.createObject("bar");
    barObject->setActive(false);
    playerBar = barObject->addComponent<barre>();
    sensor->JoueurVIe = playerBar;
  }

  GameObject* striker(const std::string& tag, int layer) {
    GameObject* o = world.createObject("striker");
    o->setTag(tag);
    o->setLayer(layer);
    // Starts far from the fighter, so nothing touches it until hitWith moves the striker over.
    o->transform()->setPosition({20, 0, 0});
    o->addComponent<Rigidbody>()->setBodyType(BodyType::Kinematic);
    o->addComponent<BoxCollider>();
    return o;
  }
  void hitWith(GameObject* s) {
    s->transform()->setPosition(fighter->transform()->position());
    world.runFrame(0.02f);
  }
  void frames(float seconds) {
    // Adding a half rounds to the nearest frame: 1.1 s is 55 frames even if the float division
    // lands just under 55.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world.runFrame(0.02f);
  }
};

TEST_F(Ai_HPTest, EachReuseIsFasterUntilSevenAndAHalf) {
  world.runFrame(0.02f);
  EXPECT_FLOAT_EQ(steer->speed, 5.8f);  // the first enable counts
  // Each enable adds 0.5 while the speed is below 7.5, so four more go 6.3, 6.8, 7.3, 7.8.
  for (int i = 0; i < 4; ++i) {
    fighter->setActive(false);
    fighter->setActive(true);
  }
  EXPECT_NEAR(steer->speed, 7.8f, 1e-5f);
  // 7.8 is already past the limit, so further enables add nothing.
  for (int i = 0; i < 3; ++i) {
    fighter->setActive(false);
    fighter->setActive(true);
  }
  EXPECT_NEAR(steer->speed, 7.8f, 1e-5f);
}

TEST_F(Ai_HPTest, FirstHitKnocksOutAndScores) {
  struct Case {
    const char* what;
    const char* tag;
    int layer;
    float hp;
    float score;
  };
  // The weapon tag wins over the layer: a body on layer 8 costs 0.15 health and scores nothing,
  // but with the tag it scores 1 and costs no health.
  const Case cases[] = {
      {"weapon", "arme", 0, 1, 1},
      {"player's body", "Untagged", 8, 0.85f, 0},
      {"player's weapon on the body layer", "arme", 8, 1, 1},
  };
  for (const Case& c : cases) {
    // From the second case on, this revives the fighter that the previous pass left switched off.
    fighter->setActive(true);
    playerBar->setHp(1);
    playerBar->TimeRecord = 0;
    world.runFrame(0.02f);
    ASSERT_TRUE(steer->enabled()) << c.what;
    ASSERT_TRUE(eyes->activeSelf());

    LogCapture log;
    GameObject* s = striker(c.tag, c.layer);
    world.runFrame(0.02f);
    hitWith(s);
    EXPECT_TRUE(log.contains("AI collision"));
    EXPECT_TRUE(sensor->HasTouch) << c.what;
    EXPECT_FALSE(steer->enabled()) << c.what;
    EXPECT_TRUE(deadEyes->activeSelf()) << c.what;
    EXPECT_FALSE(eyes->activeSelf()) << c.what;
    EXPECT_NEAR(playerBar->Hp, c.hp, 1e-6f) << c.what;
    EXPECT_EQ(playerBar->TimeRecord, c.score) << c.what;

    // Knocked out, further contacts change nothing.
    GameObject* again = striker(c.tag, c.layer);
    world.runFrame(0.02f);
    hitWith(again);
    EXPECT_NEAR(playerBar->Hp, c.hp, 1e-6f) << c.what;
    EXPECT_EQ(playerBar->TimeRecord, c.score) << c.what;

    world.destroy(s);
    world.destroy(again);
    world.runFrame(0.02f);
    fighter->setActive(false);
  }
}

TEST_F(Ai_HPTest, NoScoreOnceThePlayerIsDead) {
  playerBar->setHp(0);
  world.runFrame(0.02f);
  hitWith(striker("arme", 0));
  EXPECT_TRUE(sensor->HasTouch);
  EXPECT_EQ(playerBar->TimeRecord, 0);
}

TEST_F(Ai_HPTest, KnockedOutFighterGoesAfterFourTicksAndComesBackRevived) {
  frames(1.0f);
  GameObject* sword = striker("arme", 0);
  world.runFrame(0.02f);
  hitWith(sword);
  // Moved away so that the sword cannot strike the fighter again once it is revived.
  sword->transform()->setPosition({20, 0, 0});
  // The ticks may fall anywhere relative to the hit: 1.1 s holds at most three, while 1.7 s in all
  // holds at least four.
  frames(1.1f);  // at most three ticks of 0.4 s
  EXPECT_TRUE(fighter->activeSelf());
  frames(0.6f);  // the fourth has come
  EXPECT_FALSE(fighter->activeSelf());

  // Read before the fighter is enabled, since that alone adds 0.5.
  float speed = steer->speed;
  fighter->setActive(true);
  EXPECT_FALSE(sensor->HasTouch);
  EXPECT_TRUE(steer->enabled());
  EXPECT_TRUE(eyes->activeSelf());
  EXPECT_FALSE(deadEyes->activeSelf());
  EXPECT_FLOAT_EQ(steer->speed, speed + 0.5f);
  // Longer than four ticks, so a countdown left over from the knockout would show here.
  frames(3.0f);
  EXPECT_TRUE(fighter->activeSelf());
}

TEST_F(Ai_HPTest, UnhurtFighterFacesItsSteering) {
  sensor->angleRot = 45;
  steer->notInGamePlay = true;  // keeps the direction the test gives
  steer->direction = {0, -1};
  frames(0.8f);
  // Straight down is -90 degrees, and taking off angleRot of 45 gives -135.
  EXPECT_NEAR(wrapDegrees(fighter->transform()->rotation()), -135, 1e-3f);
}

}  // namespace
