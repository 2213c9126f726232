// The duel as a whole: the scene's wiring per mode, and whole fights played through the
// same pointer events a finger makes.
#include <gtest/gtest.h>

#include "keys/ProgressKeys.h"

#include "engine/render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "app/GameApp.h"
#include "engine/audio/Audio.h"
#include "app/ScriptedPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/KeyboardStick.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "match/FightRecord.h"
#include "match/GameManager.h"
#include "match/barre.h"
#include "menus/CheckInternetConnection.h"
#include "menus/MainMenuController.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "scenes/FighterPrefab.h"
#include "scenes/Scenes.h"
#include "keys/WeaponSlot.h"
#include "weapons/katana.h"

namespace {

class FightSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::global().openInMemory();
    registerScenes();
  }
  void TearDown() override {
    GameManager::OnePlayer = true;
    GameManager::Survival = false;
    GameManager::UseEffectBtn = false;
    GameManager::OnlineMode = false;
    MapSelection::IsRandom = true;
    AppServices::instance().setReachabilityOverride(std::nullopt);
  }

  void load(bool onePlayer, int playerWeapon, int enemyWeapon, bool online = false) {
    GameManager::OnePlayer = onePlayer;
    GameManager::Survival = false;
    GameManager::OnlineMode = online;
    SelectionManager::SelectedPlayerWeapon = playerWeapon;
    SelectionManager::SelectedEnemyWeapon = enemyWeapon;
    // The plain stadium, whatever the rotation has reached.
    MapSelection::IsRandom = false;
    SelectionManager::SelectedMapIndex = 1;
    world.loadSceneNow("GamePlayNew");
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 50); ++i) world.runFrame(0.02f);
  }
  // A finger's press, moves and release, one event a frame.
  void touch(int pointer, std::initializer_list<Vector2> path, bool release = true) {
    auto it = path.begin();
    world.input().pushPointer({PointerEvent::Type::Down, pointer, *it});
    world.runFrame(0.02f);
    Vector2 last = *it;
    for (++it; it != path.end(); ++it) {
      world.input().pushPointer({PointerEvent::Type::Move, pointer, *it});
      world.runFrame(0.02f);
      last = *it;
    }
    if (!release) return;
    world.input().pushPointer({PointerEvent::Type::Up, pointer, last});
    world.runFrame(0.02f);
  }
  // An interface object by its path under the canvas, shown or not.
  GameObject* ui(const std::string& path) { return world.find("Canvas")->transform()->find(path)->gameObject(); }
  UiRect rectOf(const std::string& path) { return ui(path)->getComponent<RectTransform>()->screenRect(); }
  JoyStick* firstStick() { return AllFindGameObjects::instance->PlayerBout->getComponent<PlayerDirection>()->Joystick; }
  Button* specialButton() { return ui("SpecicalBtn")->getComponent<Button>(); }
  World world;
};

bool near(Color a, Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) < 1e-4f;
}

// The strongest colour an image draws: 0 for greys, up to 1 for pure hues.
float saturationDrawn(const Image* image) {
  float most = 0;
  if (!image->sprite) return most;
  Color tint = image->drawColor();
  for (const ShapePrimitive& shape : image->sprite->shapes()) {
    float r = shape.color.r * tint.r, g = shape.color.g * tint.g, b = shape.color.b * tint.b;
    float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi > 0) most = std::max(most, (hi - lo) / hi);
  }
  return most;
}

// The interface's objects in the order they are drawn (later ones cover earlier ones).
void drawOrder(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (Transform* child : o->transform()->children()) drawOrder(child->gameObject(), out);
}

TEST_F(FightSceneTest, RegistrySwitchesOnEachSidesChosenWeapon) {
  load(true, kSwordSlot, kKatanaSlot);
  seconds(0.2f);
  auto* registry = AllFindGameObjects::instance;
  ASSERT_NE(registry, nullptr);
  ASSERT_EQ(registry->PlayerGuns.size(), static_cast<size_t>(kWeaponSlotCount));
  EXPECT_TRUE(registry->PlayerGuns[kSwordSlot]->activeSelf());
  EXPECT_FALSE(registry->PlayerGuns[kKatanaSlot]->activeSelf());
  EXPECT_FALSE(registry->EnemyGuns[kSwordSlot]->activeSelf());
  EXPECT_TRUE(registry->EnemyGuns[kKatanaSlot]->activeSelf());
  EXPECT_EQ(registry->PlayerGuns[kSwordSlot]->name(), "Sword");
  EXPECT_EQ(registry->EnemyGuns[kKatanaSlot]->name(), "Katana");
}

TEST_F(FightSceneTest, ModeDecidesWhoSteersTheSecondFighterAndHowTheBarsNameThem) {
  struct Case {
    bool onePlayer;
    bool secondPiloted;
    bool secondStickShown;
    const char* firstName;
    const char* secondName;
  };
  for (Case c : {Case{true, true, false, "YOU", "CPU"}, Case{false, false, true, "PLAYER 1", "PLAYER 2"}}) {
    SCOPED_TRACE(c.onePlayer ? "one player" : "two players");
    load(c.onePlayer, kSwordSlot, kSwordSlot);
    seconds(0.1f);
    auto* registry = AllFindGameObjects::instance;
    auto* first = registry->PlayerBout->getComponent<PlayerDirection>();
    auto* second = registry->EnemyBout->getComponent<PlayerDirection>();
    EXPECT_FALSE(first->AI);
    EXPECT_EQ(second->AI, c.secondPiloted);
    EXPECT_EQ(second->Joystick->gameObject()->activeInHierarchy(), c.secondStickShown);
    EXPECT_TRUE(first->Joystick->gameObject()->activeInHierarchy());
    EXPECT_EQ(world.find("PlayerBar")->transform()->find("Name")->gameObject()->getComponent<WorldText>()->text,
              c.firstName);
    EXPECT_EQ(world.find("EnemyBar")->transform()->find("Name")->gameObject()->getComponent<WorldText>()->text,
              c.secondName);
  }
}

// The button belongs to the person's weapon only: the computer's katana must not put
// its icon or its ability there. A weapon without an ability leaves it plainly grey.
TEST_F(FightSceneTest, SpecialButtonCarriesOnlyThePersonsWeapon) {
  struct Case {
    const char* name;
    int playerWeapon, enemyWeapon;
    bool live;
  };
  for (Case c : {Case{"player sword, computer katana", kSwordSlot, kKatanaSlot, false},
                 Case{"player katana, computer sword", kKatanaSlot, kSwordSlot, true}}) {
    SCOPED_TRACE(c.name);
    GameManager::UseEffectBtn = true;
    load(true, c.playerWeapon, c.enemyWeapon);
    seconds(0.5f);
    Button* button = specialButton();
    ASSERT_TRUE(button->gameObject()->activeInHierarchy());
    auto* registry = AllFindGameObjects::instance;
    katana* enemyKatana = registry->EnemyGuns[kKatanaSlot]->getComponent<katana>();
    Image* icon = ui("SpecicalBtn/icon")->getComponent<Image>();
    EXPECT_EQ(button->interactable, c.live);
    EXPECT_EQ(button->onClick.listenerCount(), c.live ? 2 : 0);
    if (c.live) {
      // Both katanas show the same drawing (art is shared): a click tells whose it is.
      katana* own = registry->PlayerGuns[kKatanaSlot]->getComponent<katana>();
      EXPECT_EQ(icon->sprite, own->handling.WeaponIcon);
      EXPECT_GT(saturationDrawn(button->getComponent<Image>()), 0.5f) << "a live button is coloured";
      own->handling.directionChosen = enemyKatana->handling.directionChosen = false;
      button->onClick.invoke();
      EXPECT_TRUE(own->handling.directionChosen);
      EXPECT_FALSE(enemyKatana->handling.directionChosen);
    } else {
      EXPECT_NE(icon->sprite, enemyKatana->handling.WeaponIcon);
      EXPECT_LT(saturationDrawn(button->getComponent<Image>()), 0.15f) << "a dead button is grey";
      EXPECT_LT(saturationDrawn(icon), 0.15f);
      // A click fires nothing of the computer's.
      enemyKatana->handling.directionChosen = false;
      touch(5, {rectOf("SpecicalBtn").center()});
      EXPECT_FALSE(enemyKatana->handling.directionChosen);
    }
  }
}

// A fight started straight from the command line shows the stored control layout,
// as a fight started from the menu does.
TEST_F(FightSceneTest, DirectStartAppliesTheStoredControlLayout) {
  for (bool withButton : {true, false}) {
    SCOPED_TRACE(withButton ? "layout with the button" : "stick only");
    MainMenuController::SetEffectValue(withButton);
    GameManager::UseEffectBtn = !withButton;
    AppOptions options;
    options.mode = "one-player";
    applyFightOptions(options);
    world.loadSceneNow("GamePlayNew");
    seconds(0.1f);
    EXPECT_EQ(specialButton()->gameObject()->activeInHierarchy(), withButton);
  }
}

// Every button anywhere in the fight, the survival card's too, clicks once when it takes
// a press; the special button has its weapon's sound instead.
TEST_F(FightSceneTest, EveryButtonClicksOnceButTheSpecialOne) {
  for (bool survival : {false, true}) {
    SCOPED_TRACE(survival ? "survival" : "duel");
    load(true, kSwordSlot, kSwordSlot);
    if (survival) {
      GameManager::Survival = true;
      world.loadSceneNow("GamePlayNew");
    }
    std::vector<Button*> buttons = world.findObjectsOfType<Button>(true);
    ASSERT_GE(buttons.size(), 8u);
    for (Button* b : buttons) {
      SCOPED_TRACE(b->gameObject()->name());
      const int before = world.audio().playCount("click");
      b->onClick.invoke();
      EXPECT_EQ(world.audio().playCount("click") - before, b == specialButton() ? 0 : 1);
    }
    GameManager::WatchAgainRequested = false;
  }
}

// Panels over the fight cover the countdown and the coin box.
TEST_F(FightSceneTest, PanelsAreDrawnOverTheCountdownAndTheCoins) {
  for (const char* panel : {"PausePanel", "GameCompletePanel"}) {
    SCOPED_TRACE(panel);
    load(true, kSwordSlot, kSwordSlot);
    seconds(0.3f);
    if (std::string(panel) == "PausePanel") {
      touch(5, {rectOf("pauseBtn").center()});
    } else {
      GameManager::instance->GameComplete("You Win", true);
      seconds(0.1f);
    }
    ASSERT_TRUE(ui(panel)->activeInHierarchy());
    EXPECT_TRUE(ui("3")->activeInHierarchy()) << "the countdown is still running";
    std::vector<GameObject*> order;
    drawOrder(world.find("Canvas"), order);
    auto at = [&](const std::string& name) {
      return std::find(order.begin(), order.end(), ui(name)) - order.begin();
    };
    for (const char* covered : {"3", "2", "1", "coinsHolder", "JoyStick", "SpecicalBtn"})
      EXPECT_LT(at(covered), at(panel)) << covered;
  }
}

// The stick may follow a finger past its limit, but after the release it is back
// in its corner; pushed all the way, its accent lights up.
TEST_F(FightSceneTest, StickComesHomeAndLightsItsAccentsWhenPushedFully) {
  load(true, kSwordSlot, kSwordSlot);
  seconds(0.2f);
  JoyStick* stick = firstStick();
  UiRect home = rectOf("JoyStick");
  Vector2 c = home.center();
  const Vector2 end = c + Vector2{home.width * 0.9f, home.height * 0.1f};
  touch(1, {c, c + Vector2{home.width * 0.3f, home.height * 0.5f}, end}, false);
  EXPECT_TRUE(near(stick->TensionRight->color, stick->tensionColorFull)) << "pushed to the limit";
  EXPECT_TRUE(near(stick->TensionLeft->color, stick->tensionColorNone));
  world.input().pushPointer({PointerEvent::Type::Up, 1, end});
  seconds(1);
  UiRect after = rectOf("JoyStick");
  EXPECT_NEAR(after.x, home.x, 0.5f);
  EXPECT_NEAR(after.y, home.y, 0.5f);
  EXPECT_TRUE(near(stick->TensionRight->color, stick->tensionColorNone));
  EXPECT_EQ(stick->GetInputDirection(), Vector3{});
}

// Keys and a pad's stick move the knob as a finger would.
TEST_F(FightSceneTest, KnobFollowsTheKeysAndThePad) {
  load(true, kSwordSlot, kSwordSlot);
  seconds(0.2f);
  JoyStick* stick = firstStick();
  Transform* knob = stick->joystickKnobImage->transform();
  Vector2 rest = knob->position().xy();
  const float travel = rectOf("JoyStick").width * 0.125f;  // a finger's reach at the input's limit

  world.input().pushKey(Key::D, true);
  seconds(0.1f);
  EXPECT_GT(knob->position().x - rest.x, travel * 0.9f) << "keys push the knob all the way";
  EXPECT_TRUE(near(stick->TensionRight->color, stick->tensionColorFull));
  world.input().pushKey(Key::D, false);
  seconds(0.5f);
  EXPECT_NEAR(knob->position().x, rest.x, 0.5f);

  world.input().setAxis(0, 1, -0.5f);  // the pad's stick half way up
  seconds(0.1f);
  float up = knob->position().y - rest.y;
  EXPECT_GT(up, travel * 0.3f);
  EXPECT_LT(up, travel * 0.7f) << "a pad moves the knob as far as it is pushed";
  world.input().setAxis(0, 1, 0);
}

// A hit changes the fill only: nothing flashes up around the bar.
TEST_F(FightSceneTest, AHitShowsNothingButTheBarsFill) {
  load(true, kSwordSlot, kSwordSlot);
  seconds(2.5f);  // whatever shows after a change of health has gone again
  barre* bar = GameManager::instance->EnemyhealthBar;
  GameObject* barRoot = bar->transform()->parent()->gameObject();
  auto shown = [&] {
    std::vector<std::string> names;
    for (SpriteRenderer* r : barRoot->getComponentsInChildren<SpriteRenderer>())
      if (r->color.a > 0) names.push_back(r->gameObject()->name());
    return names;
  };
  std::vector<std::string> before = shown();
  bar->damage(0.2f);
  seconds(0.2f);
  EXPECT_EQ(shown(), before);
}

// The end reads as a knock-out: the letters land over the arena with the winner in
// view, and the result card (open from the same step) grows in once they go.
TEST_F(FightSceneTest, KnockOutComesFirstThenTheResultCardGrowsIn) {
  load(true, kSwordSlot, kSwordSlot);
  seconds(2.5f);
  GameManager::instance->EnemyhealthBar->setHp(0);
  seconds(0.1f);
  EXPECT_TRUE(ui("GameCompletePanel")->activeSelf()) << "the panel opens when the fight is decided";
  EXPECT_TRUE(ui("KnockOut")->activeSelf());
  EXPECT_TRUE(AllFindGameObjects::instance->Player->activeSelf()) << "the winner stays in view";
  EXPECT_EQ(rectOf("GameCompletePanel/Card/Rematch").width, 0) << "nothing on the card can be pressed yet";
  seconds(2);
  EXPECT_FALSE(ui("KnockOut")->activeSelf());
  EXPECT_GT(rectOf("GameCompletePanel/Card/Rematch").width, 100);
  EXPECT_FLOAT_EQ(ui("GameCompletePanel/Card")->transform()->localScale().x, 1);
}

// Survival's end pauses the run at once, yet it still reads as a knock-out: the letters
// land over the frozen arena, then the card grows in; nothing on it is pressable first.
TEST_F(FightSceneTest, SurvivalEndPausesAtOnceAndStillPlaysItsKnockOut) {
  load(true, kSwordSlot, kSwordSlot);
  GameManager::Survival = true;
  world.loadSceneNow("GamePlayNew");
  seconds(2.5f);
  GameManager::instance->PlayerHeathBar->setHp(0);
  seconds(0.1f);
  ASSERT_TRUE(ui("SurvivalCompletePanel")->activeSelf());
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_TRUE(ui("KnockOut")->activeSelf());
  EXPECT_EQ(rectOf("SurvivalCompletePanel/Card/Revive").width, 0);
  seconds(2);
  EXPECT_EQ(world.time().timeScale, 0) << "still paused";
  EXPECT_FALSE(ui("KnockOut")->activeSelf());
  EXPECT_GT(rectOf("SurvivalCompletePanel/Card/Revive").width, 100);
}

// The fight's home button asks first, one person's fight and two people's: staying goes on
// where the fight was, leaving goes to the menu and pays nothing.
TEST_F(FightSceneTest, TheHomeButtonAsksBeforeLeavingTheFight) {
  for (bool onePlayer : {true, false}) {
    SCOPED_TRACE(onePlayer ? "one player" : "two players");
    PreferenceStore::global().setInt("AddCoins", 700);
    load(onePlayer, kSwordSlot, kSwordSlot);
    seconds(4.0f);
    ASSERT_EQ(world.time().timeScale, 1);
    touch(5, {rectOf("homeBtn").center()});
    ASSERT_TRUE(ui("LeavePanel")->activeSelf());
    EXPECT_EQ(world.sceneName(), "GamePlayNew");
    EXPECT_EQ(world.time().timeScale, 0) << "the fight waits behind the question";
    touch(5, {rectOf("LeavePanel/Stay").center()});
    EXPECT_FALSE(ui("LeavePanel")->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1);
    seconds(0.5f);
    EXPECT_EQ(world.sceneName(), "GamePlayNew");
    touch(5, {rectOf("homeBtn").center()});
    touch(5, {rectOf("LeavePanel/Leave").center()});
    seconds(0.2f);
    EXPECT_EQ(world.sceneName(), kMenuScene);
    EXPECT_EQ(MainMenuController::UserCoins(), 700);
  }
}

// PLAY AGAIN on survival's card: the survival fight from its start, running, no kills.
TEST_F(FightSceneTest, SurvivalsPlayAgainStartsAFreshRun) {
  load(true, kSwordSlot, kSwordSlot);
  GameManager::Survival = true;
  world.loadSceneNow("GamePlayNew");
  seconds(2.5f);
  GameManager::instance->KillCounter = 4;
  GameManager::instance->PlayerHeathBar->setHp(0);
  seconds(2.6f);
  ASSERT_TRUE(ui("SurvivalCompletePanel")->activeSelf());
  const long loads = world.sceneLoads();
  touch(5, {rectOf("SurvivalCompletePanel/Card/PlayAgain").center()});
  seconds(0.5f);
  EXPECT_GT(world.sceneLoads(), loads);
  EXPECT_EQ(world.sceneName(), "GamePlayNew");
  EXPECT_TRUE(GameManager::Survival);
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_EQ(GameManager::instance->KillCounter, 0);
  EXPECT_FALSE(ui("SurvivalCompletePanel")->activeSelf());
  EXPECT_EQ(world.time().timeScale, 1);
}

// A fresh install's first fight points at the controls for a few seconds, once.
TEST_F(FightSceneTest, FirstFightEverShowsTheControlsHintOnce) {
  GameManager::UseEffectBtn = true;
  load(true, kKatanaSlot, kSwordSlot);
  seconds(0.1f);
  EXPECT_TRUE(ui("StickHint")->activeSelf());
  EXPECT_TRUE(ui("SpecialHint")->activeSelf()) << "the special button is shown, so is its hint";
  EXPECT_EQ(ProgressKeys::ControlsHintShown.get(), 1);
  seconds(4.5f);
  EXPECT_FALSE(ui("StickHint")->activeSelf());
  EXPECT_FALSE(ui("SpecialHint")->activeSelf());
  load(true, kKatanaSlot, kSwordSlot);
  seconds(0.1f);
  EXPECT_FALSE(ui("StickHint")->activeSelf()) << "never a second time";
}

// The word by the special button names exactly the move a weapon gives it: every weapon
// that makes the button live has a word, none that leaves it dead has one, and each
// weapon's word shows in its first fight only.
TEST_F(FightSceneTest, TheSpecialButtonNamesEachWeaponsMoveInItsFirstFightOnly) {
  GameManager::UseEffectBtn = true;
  for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
    SCOPED_TRACE(kWeaponSlotNames[slot]);
    load(true, slot, kSwordSlot);
    seconds(0.5f);
    GameObject* label = ui("SpecicalBtn/SpecialMoveName");
    const bool live = specialButton()->interactable;
    EXPECT_EQ(!kWeaponSlotInfo[slot].move.empty(), live);
    EXPECT_EQ(label->activeSelf(), live);
    if (live) {
      EXPECT_EQ(label->getComponent<Text>()->text, std::string(kWeaponSlotInfo[slot].move));
    }
    seconds(3.0f);
    EXPECT_FALSE(label->activeSelf()) << "gone after a few seconds";
    EXPECT_EQ(ProgressKeys::SpecialMoveShown(slot).get(), live ? 1 : 0);
  }
  load(true, kKatanaSlot, kSwordSlot);
  seconds(0.5f);
  EXPECT_TRUE(specialButton()->interactable);
  EXPECT_FALSE(ui("SpecicalBtn/SpecialMoveName")->activeSelf()) << "never a second time for the same weapon";
}

// Whole fights against the pilot, through the same pointer events a finger makes.
// Box2D favours the bodies made first, so neither seat may always be built first: the
// seed decides, the same way each time it is played.
TEST_F(FightSceneTest, TheSeedPicksWhichFighterIsBuiltFirst) {
  auto redBuiltFirst = [&](unsigned long long seed) {
    Random::seed(seed);
    load(false, kSwordSlot, kSwordSlot);
    const GameObject* blue = AllFindGameObjects::instance->Player;
    const GameObject* red = AllFindGameObjects::instance->Enemy;
    for (const auto& object : world.objects()) {
      if (object.get() == blue) return false;
      if (object.get() == red) return true;
    }
    ADD_FAILURE() << "neither fighter is in the world";
    return false;
  };
  int redFirst = 0;
  for (unsigned long long seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    const bool first = redBuiltFirst(seed);
    EXPECT_EQ(redBuiltFirst(seed), first) << "the same seed builds them in the same order";
    redFirst += first ? 1 : 0;
  }
  EXPECT_GT(redFirst, 0) << "blue was built first in every fight";
  EXPECT_LT(redFirst, 12) << "red was built first in every fight";
}

TEST_F(FightSceneTest, FightsEndWithTheRightTitleAndReward) {
  struct Case {
    ScriptedPlayer::Style style;
    int weapon;
    unsigned long long seed;
  };
  for (Case c : {Case{ScriptedPlayer::Style::Fight, kSwordSlot, 3}, Case{ScriptedPlayer::Style::Fight, kKatanaSlot, 4},
                 Case{ScriptedPlayer::Style::Idle, kSwordSlot, 5}}) {
    SCOPED_TRACE(c.seed);
    Random::seed(c.seed);
    MainMenuController::SetUserCoins(100);
    load(true, c.weapon, c.weapon);
    auto* registry = AllFindGameObjects::instance;
    auto* player = world.createObject("player")->addComponent<ScriptedPlayer>();
    player->style = c.style;
    player->seed = c.seed;
    ScriptedPlayer::Hand hand;
    hand.stick = registry->PlayerBout->getComponent<PlayerDirection>()->Joystick;
    hand.self = registry->PlayerBout->transform();
    hand.opponent = registry->EnemyBout->transform();
    player->hands.push_back(hand);

    for (int step = 0; step < 300 * 50 && !FightRecord::current().finished; ++step) world.runFrame(0.02f);
    const FightRecord& record = FightRecord::current();
    ASSERT_TRUE(record.finished) << "no result in five minutes";
    barre* firstBar = GameManager::instance->PlayerHeathBar;
    barre* secondBar = GameManager::instance->EnemyhealthBar;
    if (record.firstWon) {
      EXPECT_EQ(record.title, "You Win");
      EXPECT_EQ(secondBar->Hp, 0);
      EXPECT_GT(firstBar->Hp, 0);
    } else {
      EXPECT_EQ(record.title, "You Lose");
      EXPECT_EQ(firstBar->Hp, 0);
    }
    if (c.style == ScriptedPlayer::Style::Idle) {
      EXPECT_FALSE(record.firstWon) << "a player who never plays loses";
    }
    EXPECT_GE(record.endedAt - record.startedAt, 3.0) << "no fight is over in a flash";
    seconds(3);  // the count-up
    EXPECT_EQ(MainMenuController::UserCoins(), 100 + (record.firstWon ? 50 : 20));
  }
}

}  // namespace

namespace {

// Escape (also the back key), P and the pad's start pause and resume a fight; losing
// focus pauses it and coming back leaves it paused; over a result they do nothing.
TEST_F(FightSceneTest, PauseKeysAndLosingFocusOpenThePausePanel) {
  load(true, kSwordSlot, kSwordSlot);
  seconds(0.3f);
  auto press = [&](Key key) {
    world.input().pushKey(key, true);
    world.runFrame(0.02f);
    world.input().pushKey(key, false);
    world.runFrame(0.02f);
  };
  auto paused = [&] { return ui("PausePanel")->activeInHierarchy() && world.time().timeScale == 0; };
  for (Key key : {Key::Escape, Key::P, Key::PadStart}) {
    SCOPED_TRACE(static_cast<int>(key));
    press(key);
    EXPECT_TRUE(paused());
    press(key);
    EXPECT_FALSE(ui("PausePanel")->activeInHierarchy());
    EXPECT_EQ(world.time().timeScale, 1);
  }
  AppServices::instance().notifyFocus(false);
  world.runFrame(0.02f);
  EXPECT_TRUE(paused());
  AppServices::instance().notifyFocus(true);
  seconds(0.2f);
  EXPECT_TRUE(paused());
  touch(5, {rectOf("PausePanel/Resume").center()});
  EXPECT_FALSE(ui("PausePanel")->activeInHierarchy());

  GameManager::instance->GameComplete("You Win", true);
  seconds(0.1f);
  press(Key::Escape);
  AppServices::instance().notifyFocus(false);
  world.runFrame(0.02f);
  AppServices::instance().notifyFocus(true);
  EXPECT_FALSE(ui("PausePanel")->activeInHierarchy());
  EXPECT_TRUE(ui("GameCompletePanel")->activeInHierarchy());
}

// An online fight started offline waits behind the notice, and the opponent's status dot
// says the same: not the connected green. Back online, both say connected again.
TEST_F(FightSceneTest, TheOpponentsStatusDotShowsWhatTheConnectionCheckFound) {
  AppServices::instance().setReachabilityOverride(false);
  load(true, kSwordSlot, kSwordSlot, true);
  seconds(CheckInternetConnection::kFirstCheckSeconds + 0.5f);
  ASSERT_TRUE(ui("NoInternetPanel")->activeInHierarchy());
  ASSERT_TRUE(ui("onlinePlayerPanel")->activeInHierarchy());
  const Image* dot = ui("onlinePlayerPanel/Online")->getComponent<Image>();
  EXPECT_LT(saturationDrawn(dot), 0.2f) << "a grey dot, not a coloured one";
  EXPECT_TRUE(near(dot->color, CheckInternetConnection::offlineColor()));

  AppServices::instance().setReachabilityOverride(true);
  seconds(2.5f);
  EXPECT_FALSE(ui("NoInternetPanel")->activeInHierarchy());
  EXPECT_TRUE(near(dot->color, CheckInternetConnection::onlineColor()));
  EXPECT_GT(saturationDrawn(dot), 0.5f);
}

}  // namespace
