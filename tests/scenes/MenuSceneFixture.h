#pragma once
// The real "MainMenu" scene on an in-memory store, worked through the same pointer
// events a finger makes. Outside links, analytics events and rewarded adverts are
// caught, and the network answers as the test says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "menus/MainMenuController.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "scenes/Scenes.h"

class MenuSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Random::seed(11);
    PreferenceStore::global().openInMemory();
    registerScenes();
    MainMenuController::_menuVisibilityCount = 0;
    // The first service up, its named events caught; no ad network unless a test adds one.
    resetAdsState();
    Vesk_EventHandler::FireBaseInitialized = true;
    FirebaseAnalyticsClient::SetAnalyticsCollectionEnabled(true);
    AnalyticsRecord::SetSink([this](const std::string& service, const std::string& name, const nlohmann::ordered_json&) {
      if (service == FirebaseAnalyticsClient::kService) events.push_back(name);
    });
    AppServices::instance().setUrlOpener([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
    AppServices::instance().setReachabilityOverride(true);
  }
  void TearDown() override {
    resetAdsState();
    AppServices::instance().setUrlOpener({});
    AppServices::instance().setReachabilityOverride(std::nullopt);
    SelectionManager::ResetSelections();
    GameManager::UseEffectBtn = false;
    MainMenuController::_menuVisibilityCount = 0;
  }

  void openMenu() {
    world.loadSceneNow(kMenuScene);
    run(0.1f);
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world.runFrame(0.02f);
  }
  // The menu with the first start's control choice and the rate-us stars put away.
  void openPlainMenu() {
    openMenu();
    if (shown("RateUsPanel")) press("RateLater");
    if (shown("ControllPanel")) press("ControlOk");
  }
  // Taps the active object of that name, after a moment for a card that is still growing
  // in; false when there is none to tap.
  bool press(const std::string& name) {
    run(kTapDelay);
    GameObject* o = world.find(name);
    auto* rect = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    const Vector2 at = rect->screenRect().center();
    world.input().pushPointer({PointerEvent::Type::Down, 3, at});
    world.input().pushPointer({PointerEvent::Type::Up, 3, at});
    world.runFrame(0.02f);
    return true;
  }
  void escape() {
    world.input().pushKey(Key::Escape, true);
    world.runFrame(0.02f);
    world.input().pushKey(Key::Escape, false);
  }
  bool shown(const std::string& name) const { return world.find(name) != nullptr; }
  // The name of the sprite on a rewarded button's video mark ("AdLoading" while it spins).
  std::string adBadgeOf(const std::string& button) const {
    GameObject* o = world.find(button);
    for (Transform* t = o ? o->transform() : nullptr; t && t->childCount() > 0;) {
      for (int i = 0; i < t->childCount(); ++i)
        if (t->child(i)->gameObject()->name() == "AdBadge") {
          auto* image = t->child(i)->gameObject()->getComponent<Image>();
          return image && image->sprite ? image->sprite->name() : "<no sprite>";
        }
      break;
    }
    return "<none>";
  }
  std::string text(const std::string& name) const {
    GameObject* o = world.find(name);
    auto* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  bool sawEvent(const std::string& e) const {
    for (const std::string& seen : events)
      if (seen == e) return true;
    return false;
  }
  int stored(const std::string& key, int fallback = -1) { return PreferenceStore::global().getInt(key, fallback); }

  static constexpr float kTapDelay = 0.32f;
  World world;
  std::vector<std::string> events;
  std::vector<std::string> urls;
};
