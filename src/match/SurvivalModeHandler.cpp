/*
 * Fills the survival arena with copies of fighter templates and breaks the run with announced
 * adverts. update times the waves and spawn adds each new fighter to ActivePlayer, whose size
 * decides whether another wave may come. Fighters leave that list through RemovePlayer, or all
 * together on a revive. physicsStep counts the advert gap separately, then shows the panel and
 * leaves the advert itself to a delayed ShowAd.
 */
#include "match/SurvivalModeHandler.h"

#include <algorithm>

#include "ads/Vesk_ADmob.h"
#include "ads/Vesk_AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "match/AiHandler.h"
#include "match/AiJoint.h"
#include "match/GameManager.h"
#include "match/barre.h"

SurvivalModeHandler::SurvivalModeHandler() { bindMethod("ShowAd", &SurvivalModeHandler::ShowAd); }

void SurvivalModeHandler::start() {
  interstitialGapInSurvival = 0;
  _lastAdCount = 0;
  Vesk_AdsManager::Setting.AutoAdTimer = 30;
}

GameManager* SurvivalModeHandler::manager() const { return GameManager::instance; }

void SurvivalModeHandler::update() {
  time += world().time().deltaTime;
  GameManager* gm = manager();
  if (HeldCrowd > 0) {
    holdCrowd(gm);
    return;
  }
  // The limit is tested before a wave, not within it: with 9 alive a wave of 2 still comes and
  // makes 11. time runs on while a wave is held back, so the wave comes on the first update that
  // allows it.
  if (static_cast<int>(ActivePlayer.size()) > kMaxAlive || !gm || !gm->StopInstatingAi || time <= intervalTime) return;
  time = 0;
  SpawnWave();
}

void SurvivalModeHandler::SpawnWave() {
  if (gameObjectsArray.empty() || InstaiaionPos.empty()) return;
  // The cast drops the fraction: a draw of 2.7 between 1 and 3 spawns 2 fighters.
  spawn(static_cast<int>(Random::range(MaxAndMinNumberOfObject.x, MaxAndMinNumberOfObject.y)));
}

void SurvivalModeHandler::spawn(int count) {
  if (gameObjectsArray.empty() || InstaiaionPos.empty()) return;
  for (int i = 0; i < count; ++i) {
    GameObject* original = gameObjectsArray[Random::range(0, static_cast<int>(gameObjectsArray.size()))];
    Transform* at = InstaiaionPos[Random::range(0, static_cast<int>(InstaiaionPos.size()))];
    // An empty template or spawn point uses up its turn, so fewer than count may arrive.
    if (!original || !at) continue;
    GameObject* fighter = world().instantiate(original, at->position(), 0);
    if (auto* handler = fighter->getComponent<AiHandler>()) handler->SurvivalModeHandler = this;
    fighter->setActive(true);
    ActivePlayer.push_back(fighter);
  }
}

void SurvivalModeHandler::holdCrowd(GameManager* gm) {
  if (!gm) return;
  if (gm->PlayerHeathBar) gm->PlayerHeathBar->setHp(1);
  // One at a time, so that two never drop onto one spawn point together.
  if (static_cast<int>(ActivePlayer.size()) >= HeldCrowd || !gm->StopInstatingAi || time <= kHeldCrowdGapSeconds) return;
  time = 0;
  spawn(1);
  for (AiJoint* joint : ActivePlayer.back()->getComponentsInChildren<AiJoint>(true)) world().destroy(joint);
}

void SurvivalModeHandler::physicsStep() {
  // Filled here as well as in update, because the bar tests for empty in its own physics step.
  if (HeldCrowd > 0)
    if (GameManager* gm = manager(); gm && gm->PlayerHeathBar) gm->PlayerHeathBar->setHp(1);
  const float step = world().time().deltaTime;
  if (interstitialGapInSurvival <= interstitialGapTime) interstitialGapInSurvival += step;
  if (interstitialGapInSurvival <= interstitialGapTime) return;
  // Restarted before the advert is checked: when none is ready, the next try waits another whole
  // interstitialGapTime.
  interstitialGapInSurvival = 0;
  Vesk_AdsManager* ads = Vesk_AdsManager::Instance;
  if (!ads || !ads->adsGapOver || !ads->admob || !ads->admob->HasInterstitial(true)) return;
  if (joyStick) joyStick->setActive(false);
  if (adCountdownPanel) adCountdownPanel->setActive(true);
  invoke("ShowAd", kAdAnnounceSeconds);
}

void SurvivalModeHandler::ShowAd() {
  if (joyStick) joyStick->setActive(true);
  if (adCountdownPanel) adCountdownPanel->setActive(false);
  Vesk_AdsManager::PlayInterstitialAd("Survival Mode Auto Ad");
}

// Takes the fighter off the list without destroying it; one that is not listed changes nothing.
void SurvivalModeHandler::RemovePlayer(GameObject* DisAbleEnemy) {
  ActivePlayer.erase(std::remove(ActivePlayer.begin(), ActivePlayer.end(), DisAbleEnemy), ActivePlayer.end());
}

void SurvivalModeHandler::PlayerRevive() {
  for (GameObject* fighter : ActivePlayer)
    if (fighter) world().destroy(fighter, 0.1f);
  // Cleared at once, though the fighters go 0.1 seconds later, so they no longer count against the
  // next wave.
  ActivePlayer.clear();
}

void SurvivalModeHandler::onCloned(const CloneMap& map) {
  map.remap(adCountdownPanel);
  map.remap(joyStick);
  // Taken by reference, so that remap rewrites the list's own entries.
  for (Transform*& t : InstaiaionPos) map.remap(t);
  for (GameObject*& g : ActivePlayer) map.remap(g);
}
