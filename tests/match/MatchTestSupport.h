/*
 * Builds the scene that the match tests act on and offers the helpers they share.
 * resetProcessState comes first, since it clears static flags and the preference store, which
 * outlive a World; then a FightScene is constructed over a World and creates and wires the
 * objects. Tests may still change fields until the first frame. From there frames and
 * tapEffectButton move time on, and the public pointers, coins and plays give the outcome.
 */
#pragma once
// A small fight scene for the match and weapon tests: the match manager with its
// panels, labels and special-effect button, the registry, two fighters (a head and a
// dragged part each, with a stick), both health bars and the shared sound source.
// Fields are set the way scene code sets them; the lifecycle starts on the first frame.
#include <gmock/gmock.h>

#include <string>

#include "ads/AdsTestSupport.h"
#include "ads/Vesk_AdsManager.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"
#include "match/barre.h"
#include "menus/SelectionManager.h"

// The tolerance limits the straight-line distance between the two vectors, not each axis, and a
// distance equal to it fails.
MATCHER_P2(NearVector, expected, tolerance, "") { return (arg - expected).length() < tolerance; }

// Process-wide values back to a fresh start, and a fresh in-memory store.
inline void resetProcessState() {
  Log::setEcho(false);
  Random::seed(7);
  GameManager::OnePlayer = GameManager::Survival = GameManager::OnlineMode = GameManager::UseEffectBtn = false;
  SelectionManager::SelectedPlayerWeapon = SelectionManager::SelectedEnemyWeapon = 0;
  resetAdsState();
  // Earlier stored values are gone after this, so a test must write its preferences after the
  // reset. With nothing stored, coins() reads its fallback of 600.
  PreferenceStore::global().openInMemory();
}

// Plain pointers to objects that live in the World, so copies refer to the same fighter. The stick
// and the bar are created outside root, which means that hiding root leaves both of them as they
// are.
struct Fighter {
  GameObject* root = nullptr;
  GameObject* head = nullptr;
  Rigidbody* headBody = nullptr;
  GameObject* bout = nullptr;
  PlayerDirection* steering = nullptr;
  JoyStick* stick = nullptr;
  barre* bar = nullptr;
  GameObject* barRoot = nullptr;
};

// Holds the World by reference and must not be used after it is gone. There is no destructor, so
// the objects stay in the World when a scene goes out of scope.
struct FightScene {
  World& world;
  Canvas* canvas = nullptr;
  GameManager* manager = nullptr;
  AllFindGameObjects* registry = nullptr;
  Button* effectButton = nullptr;
  Image* effectFill = nullptr;
  Image* effectIcon = nullptr;
  GameObject* indicator = nullptr;
  GameObject* completePanel = nullptr;
  GameObject* survivalPanel = nullptr;
  GameObject* displayCoins = nullptr;
  Text* title = nullptr;
  Text* coinsGivenText = nullptr;
  Text* displayCoinsText = nullptr;
  Text* currentKill = nullptr;
  Text* bestKills = nullptr;
  Text* killCount = nullptr;
  GameObject* endEffect = nullptr;
  GameObject* soundEffect = nullptr;
  Fighter player, enemy;

  explicit FightScene(World& w) : world(w) {
    canvas = Ui::createCanvas(world, "Canvas");
    GameObject* managerObject = world.createObject("GameManager");
    managerObject->setTag("GameManager");
    manager = managerObject->addComponent<GameManager>();
    manager->source = managerObject->addComponent<SoundSource>();
    manager->YouWinSound = SoundBank::builtin().get("win");
    manager->YouLoseSound = SoundBank::builtin().get("lose");
    // One clip fills all three fields, so a count by clip name is the same whichever of them is
    // played.
    manager->CoupArme = manager->CoupArme2 = manager->CoupArme3 = SoundBank::builtin().get("clash");
    manager->CoupStickman1 = manager->CoupStickman2 = manager->CoupStickman3 = SoundBank::builtin().get("hit");

    effectButton = Ui::createButton(canvas, "SpecialBtn", "", Ui::Anchors::bottomLeft(), {1100, 150}, {120, 120});
    effectFill = Ui::createImage(effectButton, "Fill", Ui::Anchors::center(), {0, 0}, {120, 120});
    effectFill->type = Image::Type::Filled;
    effectFill->fillAmount = 0;
    // Fill and icon lie over the button, where tapEffectButton presses; with raycastTarget off
    // they let the press through to it.
    effectFill->raycastTarget = false;
    effectIcon = Ui::createImage(effectButton, "Icon", Ui::Anchors::center(), {0, 0}, {80, 80});
    effectIcon->raycastTarget = false;
    manager->SpecicalBtn = effectButton;
    manager->EffectbtnFillImage = effectFill;
    manager->icon = effectIcon;

    indicator = manager->indicator = world.createObject("indicator");
    completePanel = manager->GameCompletePanel = world.createObject("GameCompletePanel");
    // Both result panels start hidden, so a test that finds one active knows the match end opened
    // it. displayCoins below is left active, and the manager has to hide it at the start.
    completePanel->setActive(false);
    survivalPanel = manager->SurvivalCompletePanel = world.createObject("SurvivalCompletePanel");
    survivalPanel->setActive(false);
    displayCoins = manager->displayCoins = world.createObject("displayCoins");
    title = manager->LevelCompleteText = label("LevelCompleteText");
    coinsGivenText = manager->coinsGivenText = label("coinsGivenText");
    displayCoinsText = manager->displayCoinsText = label("displayCoinsText");
    currentKill = manager->CurrentKill = label("CurrentKill");
    bestKills = manager->BestKilles = label("BestKilles");
    killCount = manager->PlayerKilledAnimes = label("PlayerKilledAnimes");

    endEffect = world.createObject("EndEffect");
    // With playOnAwake off, a copy is playing only if something started it, which is what the
    // result test checks with isPlaying.
    endEffect->addComponent<ParticleSystem>()->playOnAwake = false;
    endEffect->setActive(false);
    manager->EndEffect = endEffect;

    soundEffect = world.createObject("SoundEffect");
    soundEffect->addComponent<SoundSource>();

    player = makeFighter("Perso", "Allfaces", false);
    enemy = makeFighter("Perso Enemy", "Enemyfaces", true);
    manager->Player = player.steering;
    manager->Enemy = enemy.steering;
    manager->PlayerHeathBar = player.bar;
    manager->EnemyhealthBar = enemy.bar;

    registry = world.createObject("AllFindGameObjects")->addComponent<AllFindGameObjects>();
    registry->GamplayCamera = world.createObject("Main Camera");
    registry->GamplayCamera->addComponent<SoundSource>();  // hit sounds fall back to it
    registry->SoundEffect = soundEffect;
    registry->TeteAllFaces = player.head;
    registry->Tete3EnemyFaces = enemy.head;
    registry->PlayerBout = player.bout;
    registry->EnemyBout = enemy.bout;
    registry->Player = player.root;
    registry->Enemy = enemy.root;
  }

  Text* label(const std::string& name) { return world.createObject(name)->addComponent<Text>(); }

  Fighter makeFighter(const std::string& rootName, const std::string& headName, bool second) {
    Fighter f;
    f.root = world.createObject(rootName);
    f.head = world.createObject(headName, f.root);
    f.head->setTag("Allfaces");
    // The heads end up at (-4, 2) and (4, 2), so an effect placed at the wrong one is far outside
    // the result test's tolerance.
    f.head->transform()->setPosition({second ? 4.0f : -4.0f, 2});
    f.headBody = f.head->addComponent<Rigidbody>();
    // Without this the bodies would fall during the long frame runs.
    f.headBody->setGravityScale(0);
    f.bout = world.createObject(second ? "bout2" : "bout", f.root);
    f.bout->transform()->setPosition({second ? 4.0f : -4.0f, 0});
    auto* boutBody = f.bout->addComponent<Rigidbody>();
    boutBody->setGravityScale(0);
    f.steering = f.bout->addComponent<PlayerDirection>();
    f.steering->rb = boutBody;
    f.steering->PlayerOneOrTwo = second;
    f.stick = world.createObject(second ? "JoyStick2" : "JoyStick")->addComponent<JoyStick>();
    f.steering->Joystick = f.stick;
    f.barRoot = world.createObject(second ? "EnemyBar" : "PlayerBar");
    GameObject* barObject = world.createObject("barre", f.barRoot);
    f.bar = barObject->addComponent<barre>();
    // True on the second fighter's bar and false on the first's, like PlayerOneOrTwo above.
    f.bar->playerOne = second;
    f.bar->TexteVert = world.createObject("TexteVert", barObject)->addComponent<SpriteRenderer>();
    f.bar->TexteRouge = world.createObject("TexteRouge", barObject)->addComponent<SpriteRenderer>();
    return f;
  }

  // At the default step 50 frames are one second of game time, but with a time scale of 0 frames
  // pass while game time stands still.
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.runFrame(dt);
  }
  int coins() const { return PreferenceStore::global().getInt("AddCoins", 600); }
  int plays(const std::string& clip) const { return world.audio().playCount(clip); }
  // A press and release on the special-effect button, delivered in the next frame.
  void tapEffectButton() {
    // Both events are queued before the frame runs, so a whole tap costs 0.02 s, which tests with
    // tight timing must count.
    Vector2 at = effectButton->getComponent<RectTransform>()->position();
    world.input().pushPointer({PointerEvent::Type::Down, 1, at});
    world.input().pushPointer({PointerEvent::Type::Up, 1, at});
    world.runFrame(0.02f);
  }
};
