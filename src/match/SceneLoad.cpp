#include "match/SceneLoad.h"

#include "ads/Vesk_AdsManager.h"
#include "engine/platform/AppServices.h"
#include "engine/core/ComponentRef.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/World.h"
#include "match/GameManager.h"

namespace {
constexpr float kRestartDelay = 4;  // seconds of game time after Stop
// The online layout's home button: pinned by its top-left corner to the screen's
// top-left, under the first fighter's bar and level with the coins, so it stays in
// view whatever the screen's width (a place measured from the middle of one canvas
// layout lands off-screen on another).
constexpr Vector2 kOnlineHomeAt{20, -110};
constexpr float kOnlineHomeScale = 0.75f;

void setShown(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}
void place(RectTransform* rect, Vector2 anchored) {
  if (rect) rect->setAnchoredPosition(anchored);
}
}  // namespace

SceneLoad::SceneLoad() {
  bindMethod("play", &SceneLoad::play);
  bindMethod("Stop", &SceneLoad::Stop);
  bindMethod("GameComplete", &SceneLoad::GameComplete);
  bindMethod("StopGameplay", &SceneLoad::StopGameplay);
  bindMethod("MoreGames", &SceneLoad::MoreGames);
}

void SceneLoad::onEnable() {
  play();
  ComponentRef<SceneLoad> self(this);
  focusListener_ = AppServices::instance().addFocusListener([self](bool inForeground) {
    if (!inForeground && self && self->CanPause()) self->Pause();
  });
  if (GameManager::OnlineMode && GameManager::OnePlayer) {
    // The simulated opponent's panel takes the top: home goes to the far left, smaller.
    setShown(pauseBtn, false);
    if (homeBtn) homeBtn->gameObject()->setActive(true);
    setShown(onlinePlayerPanel, true);
    if (homeBtn) {
      homeBtn->setAnchors({0, 1}, {0, 1});
      homeBtn->setPivot({0, 1});
      homeBtn->transform()->setLocalScale({kOnlineHomeScale, kOnlineHomeScale, 1});
    }
    place(homeBtn, kOnlineHomeAt);
    place(coinsHolder, kOnlineCoinsAt);
  } else {
    // Nobody pauses a network match: the other device would run on.
    setShown(pauseBtn, GameManager::NetworkSide < 0);
    place(homeBtn, {-20.2002f, -17.9f});
    place(coinsHolder, kCoinsAt);
  }
}

void SceneLoad::onDisable() {
  if (focusListener_ >= 0) AppServices::instance().removeFocusListener(focusListener_);
  focusListener_ = -1;
}

void SceneLoad::update() {
  const Input& input = world().input();
  if (!input.keyPressedThisFrame(Key::Escape) && !input.keyPressedThisFrame(Key::P) &&
      !input.keyPressedThisFrame(Key::PadStart))
    return;
  if (pausePanel && pausePanel->activeSelf())
    Resume();
  else if (CanPause())
    Pause();
}

bool SceneLoad::CanPause() const {
  if (!pausePanel || !pauseBtn || !pauseBtn->activeInHierarchy() || pausePanel->activeSelf()) return false;
  if (GameManager* manager = GameManager::instance) {
    for (GameObject* result : {manager->GameCompletePanel, manager->SurvivalCompletePanel})
      if (result && result->activeInHierarchy()) return false;
  }
  return true;
}

void SceneLoad::Pause() {
  if (pausePanel) pausePanel->setActive(true);
  StopGameplay();
}

void SceneLoad::Resume() {
  if (pausePanel) pausePanel->setActive(false);
  play();
}

void SceneLoad::AskToLeave() {
  if (!leavePanel || leavePanel->activeSelf()) return;
  scaleBeforeAsking_ = world().time().timeScale;
  leavePanel->setActive(true);
  if (GameManager::NetworkSide < 0) StopGameplay();
}

void SceneLoad::StayInFight() {
  if (!leavePanel || !leavePanel->activeSelf()) return;
  leavePanel->setActive(false);
  world().time().timeScale = scaleBeforeAsking_;
}

void SceneLoad::play() {
  world().time().timeScale = 1;
  // A network match's adverts wait for its result: one now would hold this device alone.
  if (GameManager::NetworkSide < 0) Vesk_AdsManager::PlayInterstitialAd("Play_GamePlay");
}

void SceneLoad::LoadScene(const std::string& name) {
  // The time scale survives scene loads: never arrive paused.
  world().time().timeScale = 1;
  world().loadScene(name);
}

// A delayed call counts game time, so a pause holds the restart.
void SceneLoad::Stop() { invoke("GameComplete", kRestartDelay); }

void SceneLoad::GameComplete() {
  // Both devices start the next fight together, once both players asked for it.
  if (GameManager::NetworkSide >= 0) {
    GameManager::NetworkRematchRequested = true;
    return;
  }
  LoadScene("GamePlayNew");
}

void SceneLoad::StopGameplay() { world().time().timeScale = 0; }

void SceneLoad::MoreGames() {
  if (!moreGamesUrl.empty()) AppServices::instance().openUrl(moreGamesUrl);
}

void SceneLoad::onCloned(const CloneMap& map) {
  map.remap(pauseBtn);
  map.remap(pausePanel);
  map.remap(leavePanel);
  focusListener_ = -1;
  map.remap(onlinePlayerPanel);
  map.remap(homeBtn);
  map.remap(coinsHolder);
}
