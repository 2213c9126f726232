/*
 * Drops bodies with real colliders onto two out-of-arena zones and checks when that ends the
 * match, for whom, and how often. The zones and the health bars share one result: whichever comes
 * first decides it and switches both zones off, and later falls or emptied bars change nothing.
 * Object name and layer decide whether a contact counts. The scene must run a frame before a drop,
 * and results are read some frames later, once the body has landed.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "match/MatchTestSupport.h"
#include "match/TransisionScene.h"
#include "match/endgame.h"

namespace {

class endgameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    GameManager::OnePlayer = true;
  }
  void TearDown() override {
    // The hook is static and a bar calls it when a match ends, so one left behind would reach into
    // the next test.
    barre::disableOutOfArenaZones = nullptr;
    resetProcessState();
  }
};

// The fight scene with two out-of-arena zones: one under the left side, one under the right.
struct ZoneScene : FightScene {
  endgame* left = nullptr;
  endgame* right = nullptr;

  explicit ZoneScene(World& w) : FightScene(w) {
    left = zone("Boundry Left", -10);
    right = zone("Boundry Right", 10);
  }
  // Each box is 8 wide and 1 high, so the two cover x -14 to -6 and x 6 to 14 with their tops at y
  // -9.5. They are solid, not triggers, and a body can come to rest on them.
  endgame* zone(const std::string& name, float x) {
    GameObject* o = world.createObject(name);
    o->transform()->setPosition({x, -10});
    o->addComponent<BoxCollider>()->setSize({8, 1});
    auto* z = o->addComponent<endgame>();
    z->rbjoueur1 = player.headBody;
    z->rbjoueur2 = enemy.headBody;
    return z;
  }
  // A body part falling onto the zone below x.
  GameObject* drop(const std::string& name, int layer, float x) {
    // The circle's lower edge starts at -9.2, 0.3 above the zone. At speed 5 and 0.02 s a frame it
    // sinks at least 0.1 a frame, so it lands within a few of the 30 frames the tests run.
    GameObject* o = world.createObject(name);
    o->setLayer(layer);
    o->transform()->setPosition({x, -9});
    o->addComponent<Rigidbody>()->setVelocity({0, -5});
    o->addComponent<CircleCollider>()->setRadius(0.2f);
    return o;
  }
  bool zoneColliderOn(endgame* z) const { return z->getComponent<Collider>()->enabled(); }
};

TEST_F(endgameTest, AFallEndsTheMatchOnceWithTheFallersResult) {
  struct Case {
    int layer;
    const char* title;
    int reward;
  };
  // Layer 11 is the second fighter, whose fall wins the match for the first; layer 8 is the first
  // fighter, whose fall loses it.
  for (const Case& c : {Case{11, "YOU WIN", 50}, Case{8, "YOU LOSE", 20}}) {
    SCOPED_TRACE(c.title);
    resetProcessState();
    GameManager::OnePlayer = true;
    World world;
    ZoneScene scene(world);
    scene.frames(1);
    int coinsBefore = scene.coins();
    LogCapture log;
    scene.drop("Corps", c.layer, -10);
    scene.frames(30);

    EXPECT_EQ(scene.title->text, c.title);
    EXPECT_EQ(log.count("Complete"), 1);
    EXPECT_TRUE(scene.left->STOP);
    EXPECT_FALSE(scene.zoneColliderOn(scene.left));
    EXPECT_FALSE(scene.zoneColliderOn(scene.right));
    EXPECT_EQ(scene.player.headBody->constraints(), Constraints::FreezeAll);
    EXPECT_EQ(scene.enemy.headBody->constraints(), Constraints::FreezeAll);

    // Later contacts, with either zone or through an emptied bar, give no second result.
    scene.right->getComponent<Collider>()->setEnabled(true);
    // The other fighter now falls on the right zone, whose collider was just switched back on by
    // hand. If that contact counted, the title would turn to the opposite one.
    scene.drop("Corps", c.layer == 8 ? 11 : 8, 10);
    scene.player.bar->setHp(0);
    // Four seconds leave time for a second reward to show up in the balance checked below.
    scene.frames(200);
    EXPECT_EQ(log.count("Complete"), 1);
    EXPECT_EQ(scene.title->text, c.title);
    EXPECT_EQ(scene.coins() - coinsBefore, c.reward);
  }
}

TEST_F(endgameTest, BothFightersFallingInTheSameStepEndTheMatchOnce) {
  World world;
  ZoneScene scene(world);
  scene.frames(1);
  LogCapture log;
  // Both bodies start at the same height and speed, so they land in the same step. Only the number
  // of results is checked, not who wins.
  scene.drop("Corps", 8, -10);
  scene.drop("Corps", 11, 10);
  scene.frames(30);
  EXPECT_EQ(log.count("Complete"), 1);
}

TEST_F(endgameTest, APortalSliceOrAnythingButAFighterNeverEndsTheMatch) {
  struct Case {
    const char* name;
    int layer;
  };
  // The first two cases have a fighter's layer but a name that is ignored; the third has a
  // fighter's part name but layer 0.
  for (const Case& c : {Case{"Slice Teleportation", 11}, Case{"Slice Teleportation", 8}, Case{"Corps", 0}}) {
    SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(c.layer));
    World world;
    ZoneScene scene(world);
    scene.frames(1);
    LogCapture log;
    GameObject* body = scene.drop(c.name, c.layer, -10);
    scene.frames(30);
    // Proves that the body really landed; without it the test would also pass if the drop had
    // missed the zone.
    EXPECT_TRUE(body->getComponent<Collider>()->isTouching(scene.left->getComponent<Collider>()));
    EXPECT_EQ(log.count("Complete"), 0);
    EXPECT_FALSE(scene.left->STOP);
    EXPECT_TRUE(scene.zoneColliderOn(scene.left));
  }
}

TEST_F(endgameTest, AnEmptiedHealthBarSwitchesEveryZoneOff) {
  World world;
  ZoneScene scene(world);
  scene.frames(1);
  LogCapture log;
  scene.enemy.bar->setHp(0);
  scene.frames(1);
  EXPECT_FALSE(scene.zoneColliderOn(scene.left));
  EXPECT_FALSE(scene.zoneColliderOn(scene.right));

  // A fall on layer 8 would give YOU LOSE, so the title staying YOU WIN shows that the bar's
  // result stood.
  scene.drop("Corps", 8, -10);
  scene.frames(30);
  EXPECT_EQ(log.count("Complete"), 1);
  EXPECT_EQ(scene.title->text, "YOU WIN");
}

TEST_F(endgameTest, FadesAreSwitchedOff160StepsAfterTheEnd) {
  World world;
  ZoneScene scene(world);
  auto fade = [&](GameObject* parent) {
    Image* image = Ui::createPanel(parent, "Fade", Color::black());
    image->gameObject()->addComponent<TransisionScene>();
    return image->gameObject();
  };
  GameObject* shown = fade(scene.canvas->gameObject());
  GameObject* hiddenPanel = Ui::createRect(scene.canvas, "PausePanel", Ui::Anchors::stretch(), {}, {})->gameObject();
  // This fade sits under a panel that is switched off next. Its own active flag stays true, so the
  // change checked at the end shows that fades under inactive parents are found too.
  GameObject* underHidden = fade(hiddenPanel);
  hiddenPanel->setActive(false);
  scene.frames(1);

  scene.drop("Corps", 11, -10);
  // Stepping one frame at a time stops right at the frame of the result, so the count starts
  // there: 159 more frames leave the fades on, and the 160th switches them off.
  for (int i = 0; i < 30 && scene.title->text.empty(); ++i) scene.frames(1);
  ASSERT_EQ(scene.title->text, "YOU WIN");
  scene.frames(159);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(underHidden->activeSelf());
  scene.frames(1);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(underHidden->activeSelf());
}

}  // namespace
