/*
 * Hands made-up collisions straight to a computer fighter's body part and checks how it reacts.
 * Weapon hits stun the first fighter's torsos and, when hard enough, knock the computer out until
 * it goes back to the pool. Repeated touches move the part to another layer for a while, and
 * touching the person drains health. World frames are run just to let the part's countdowns pass,
 * so each test controls exactly how many touches happen and when.
 */
#include <gtest/gtest.h>

#include "fighter/Equilibre.h"
#include "fighter/Jambe.h"
#include "fighter/Pied.h"
#include "match/MatchTestSupport.h"
#include "match/skinad.h"

namespace {

// A pooled computer fighter's body part next to the first fighter's two torso parts,
// whose balances a weapon hit knocks out. Limb components are switched off: only their
// enabled flags matter here.
class MatchSkinadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    GameManager::Survival = true;
    scene = std::make_unique<FightScene>(world);
    for (const char* name : {"Corps", "Corps 2"}) {
      // These two are not assigned to the part, yet a hit must reach both.
      auto* balance = world.createObject(name)->addComponent<Equilibre>();
      balance->setEnabled(false);
      torsos.push_back(balance);
    }
    ai = world.createObject("AI fighter");
    GameObject* partsRoot = world.createObject("AI body", ai);
    GameObject* partObject = world.createObject("AI arm", partsRoot);
    // The resting pose, set before the first frame; the part must be back here when the fighter
    // returns to the pool.
    partObject->transform()->setLocalPosition({0, 0.7f, 0});
    partObject->setLayer(11);
    part = partObject->addComponent<skinad>();
    part->AiPart = true;
    part->AIParent = partsRoot;
    part->AIAllBody = ai;
    part->JoueurVIe = scene->player.bar;
    // The tests read this component's enabled flag as the sign that the computer is conscious.
    part->FollowPlayer1 = scene->enemy.steering;
    part->corpsCode1 = world.createObject("ai corps")->addComponent<Equilibre>();
    part->PiedCode1 = world.createObject("ai pied")->addComponent<Pied>();
    part->JambeCode1 = world.createObject("ai jambe")->addComponent<Jambe>();
    for (Component* c : std::initializer_list<Component*>{part->corpsCode1, part->PiedCode1, part->JambeCode1})
      c->gameObject()->setActive(false);
    scene->frames(1);
  }
  void TearDown() override { resetProcessState(); }

  // Calls the handler directly, with no physics step. The other object needs just the name, tag or
  // layer under test; the speed is zero unless given, and one contact point is supplied.
  void touch(GameObject* other, Vector2 relativeVelocity = {}) {
    Collision c;
    c.gameObject = other;
    c.relativeVelocity = relativeVelocity;
    c.contacts = {{0, 0}};
    part->onCollisionEnter(c);
  }
  GameObject* weapon() {
    GameObject* w = world.createObject("weapon");
    // The tag is what makes this object a weapon; it has no collider or body.
    w->setTag("arme");
    return w;
  }

  World world;
  std::unique_ptr<FightScene> scene;
  std::vector<Equilibre*> torsos;
  GameObject* ai = nullptr;
  skinad* part = nullptr;
};

TEST_F(MatchSkinadTest, WeaponHitStunsBothTorsosAndAHardOneKnocksTheComputerOut) {
  touch(weapon(), {3, 4});  // below ImpactPower
  for (Equilibre* balance : torsos) EXPECT_FLOAT_EQ(balance->stun, 115);
  EXPECT_TRUE(part->FollowPlayer1->enabled());

  touch(weapon(), {0, 12});
  // Stuns add up: speed 5 gave 115 and speed 12 adds 136, which both fit 100 plus three times the
  // speed.
  for (Equilibre* balance : torsos) EXPECT_FLOAT_EQ(balance->stun, 115 + 136);
  EXPECT_FALSE(part->FollowPlayer1->enabled());
  EXPECT_FALSE(part->corpsCode1->enabled());
  EXPECT_FALSE(part->JambeCode1->enabled());
  EXPECT_EQ(part->Desactive, 100);
  // The knockout also adds one to the person's record.
  EXPECT_EQ(scene->player.bar->TimeRecord, 1);

  // Moved away from the resting pose so that its return can be seen.
  part->transform()->setLocalPosition({0.5f, 0.2f, 0});
  // The countdown starts at 100: after 99 frames the fighter is still out in the arena, and the
  // next frame puts it away.
  scene->frames(99);
  EXPECT_TRUE(ai->activeSelf());
  scene->frames(1);
  EXPECT_FALSE(ai->activeSelf());  // back to the pool, ready for reuse
  EXPECT_TRUE(part->FollowPlayer1->enabled());
  EXPECT_TRUE(part->PiedCode1->enabled());
  // The countdown rests below zero, not at zero, while nobody is knocked out.
  EXPECT_EQ(part->Desactive, -5);
  EXPECT_EQ(part->transform()->localPosition(), Vector3(0, 0.7f, 0));
}

TEST_F(MatchSkinadTest, OverTouchedPartPassesThroughForAWhile) {
  GameObject* body = world.createObject("player body");
  body->setLayer(8);
  // Three touches with no frame between them are tolerated; the fourth moves the part to layer 20.
  for (int i = 0; i < 3; ++i) touch(body);
  EXPECT_EQ(part->gameObject()->layer(), 11);
  touch(body);
  EXPECT_EQ(part->gameObject()->layer(), 20);
  ASSERT_EQ(part->invincib, 79);  // from -1: the heat had already cooled past 0
  // 79 frames remain, so the part is still on layer 20 after 78 and back on 11 after one more.
  scene->frames(78);
  EXPECT_EQ(part->gameObject()->layer(), 20);
  scene->frames(1);
  EXPECT_EQ(part->gameObject()->layer(), 11);
}

TEST_F(MatchSkinadTest, LiveComputerDrainsThePersonItTouches) {
  GameObject* perso = world.createObject("Perso 1");
  perso->setName("Perso");
  GameObject* limb = world.createObject("limb", perso);
  // The limb carries the layer, while its parent carries the person's name.
  limb->setLayer(8);
  touch(limb);
  // One touch costs 0.014 of a full bar.
  EXPECT_NEAR(scene->player.bar->Hp, 1 - 0.014f, 1e-6f);

  // Same parent and same layer as the limb, so the name alone sets it apart.
  GameObject* slice = world.createObject("Slice Teleportation", perso);
  slice->setLayer(8);
  touch(slice);  // a portal slice is not the body
  EXPECT_NEAR(scene->player.bar->Hp, 1 - 0.014f, 1e-6f);

  part->FollowPlayer1->setEnabled(false);  // knocked out: harmless
  touch(limb);
  EXPECT_NEAR(scene->player.bar->Hp, 1 - 0.014f, 1e-6f);
}

}  // namespace
