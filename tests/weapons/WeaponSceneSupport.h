#pragma once
// The real fight scene with a chosen weapon in each hand, both fighters steered by their
// sticks (the two-player set-up, so that nothing moves unless a test pushes a stick),
// and the special-effect button live. Weapons are the scene's own prefabs.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Ui.h"
#include "fighter/JoyStick.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "scenes/Scenes.h"
#include "keys/WeaponSlot.h"

struct WeaponScene {
  World world;

  // onePlayer: the second fighter follows the computer pilot and the button is shown.
  explicit WeaponScene(int playerSlot, int enemySlot = kSwordSlot, bool onePlayer = false) {
    Random::seed(11);
    PreferenceStore::global().openInMemory();
    registerScenes();
    GameManager::OnePlayer = onePlayer;
    GameManager::UseEffectBtn = true;
    GameManager::Survival = GameManager::OnlineMode = false;
    SelectionManager::SelectedPlayerWeapon = playerSlot;
    SelectionManager::SelectedEnemyWeapon = enemySlot;
    MapSelection::IsRandom = false;
    SelectionManager::SelectedMapIndex = 1;
    world.loadSceneNow("GamePlayNew");
    // The chosen weapons are switched on shortly after the scene starts; the tests count
    // steps from the one in which they are.
    for (int i = 0; i < 50 && !weaponObject()->activeSelf(); ++i) step();
    EXPECT_TRUE(weaponObject()->activeSelf() && weaponObject(true)->activeSelf());
  }
  ~WeaponScene() {
    GameManager::OnePlayer = true;
    GameManager::UseEffectBtn = false;
    MapSelection::IsRandom = true;
  }

  GameObject* weaponObject(bool second = false) const {
    auto* registry = AllFindGameObjects::instance;
    return (second ? registry->EnemyGuns : registry->PlayerGuns)[second ? SelectionManager::SelectedEnemyWeapon
                                                                         : SelectionManager::SelectedPlayerWeapon];
  }
  template <class W>
  W* weapon(bool second = false) const {
    return weaponObject(second)->getComponent<W>();
  }
  JoyStick* stick(bool second = false) {
    return world.find(second ? "JoyStick 2" : "JoyStick")->getComponent<JoyStick>();
  }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02f);
  }
  void push(Vector2 v = {0.25f, 0}, bool second = false) {
    stick(second)->inputVector = Vector3(v);
    stick(second)->IsTouching = true;
  }
  void lift(bool second = false) {
    stick(second)->inputVector = {};
    stick(second)->IsTouching = false;
  }
  // Pushes for a step, then lets go for a step: an armed release.
  void flick(Vector2 v = {0.25f, 0}, bool second = false) {
    push(v, second);
    step();
    lift(second);
    step();
  }
  int plays(const std::string& clip) { return world.audio().playCount(clip); }
  Button* effectButton() { return world.find("SpecicalBtn")->getComponent<Button>(); }
  void tapEffectButton() {
    Vector2 at = effectButton()->getComponent<RectTransform>()->screenRect().center();
    world.input().pushPointer({PointerEvent::Type::Down, 1, at});
    world.input().pushPointer({PointerEvent::Type::Up, 1, at});
    step();
  }
};
