/*
 * Spawns the survival arena's computer fighters in waves and times its adverts. The frame update
 * decides when a wave is due and SpawnWave builds it, entering each new fighter in ActivePlayer;
 * the size of that list is what holds later waves back. Fighters leave the list through
 * RemovePlayer or all together in PlayerRevive. The physics step runs a separate advert clock that
 * announces first and calls ShowAd by its bound name later.
 */
#include "match/SurvivalModeHandler.h"

#include <algorithm>

#include "ads/Vesk_ADmob.h"
#include "ads/Vesk_AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "match/AiHandler.h"
#include "match/GameManager.h"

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
  // The clock keeps running while a wave is held back, so once the hold lifts an overdue wave
  // comes at once.
  if (static_cast<int>(ActivePlayer.size()) > kMaxAlive || !gm || !gm->StopInstatingAi || time <= intervalTime) return;
  time = 0;
  SpawnWave();
}

void SurvivalModeHandler::SpawnWave() {
  if (gameObjectsArray.empty() || InstaiaionPos.empty()) return;
  // The cast drops the fraction: a draw of 2.7 gives two fighters.
  const int count = static_cast<int>(Random::range(MaxAndMinNumberOfObject.x, MaxAndMinNumberOfObject.y));
  for (int i = 0; i < count; ++i) {
    GameObject* original = gameObjectsArray[Random::range(0, static_cast<int>(gameObjectsArray.size()))];
    Transform* at = InstaiaionPos[Random::range(0, static_cast<int>(InstaiaionPos.size()))];
    if (!original || !at) continue;
    GameObject* fighter = world().instantiate(original, at->position(), 0);
    // The fighter knows its controller before it is switched on.
    if (auto* handler = fighter->getComponent<AiHandler>()) handler->SurvivalModeHandler = this;
    fighter->setActive(true);
    ActivePlayer.push_back(fighter);
  }
}

void SurvivalModeHandler::physicsStep() {
  const float step = world().time().deltaTime;
  if (interstitialGapInSurvival <= interstitialGapTime) interstitialGapInSurvival += step;
  if (interstitialGapInSurvival <= interstitialGapTime) return;
  // Restarted before the advert checks, so a chance missed for want of an advert costs another
  // full gap.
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

void SurvivalModeHandler::RemovePlayer(GameObject* DisAbleEnemy) {
  ActivePlayer.erase(std::remove(ActivePlayer.begin(), ActivePlayer.end(), DisAbleEnemy), ActivePlayer.end());
}

void SurvivalModeHandler::PlayerRevive() {
  for (GameObject* fighter : ActivePlayer)
    if (fighter) world().destroy(fighter, 0.1f);
  // Emptied at once, though the fighters are destroyed 0.1 later, so the next wave is counted from
  // zero.
  ActivePlayer.clear();
}

void SurvivalModeHandler::onCloned(const CloneMap& map) {
  map.remap(adCountdownPanel);
  map.remap(joyStick);
  for (Transform*& t : InstaiaionPos) map.remap(t);
  for (GameObject*& g : ActivePlayer) map.remap(g);
}
