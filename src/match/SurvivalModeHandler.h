#pragma once
// Survival's controller on the survival arena: computer fighters arrive in waves at the
// spawn points while the match manager allows it, and an interstitial is announced and
// shown at a fixed interval while the run lasts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "match/SurvivalModeController.h"

class GameObject;
class Transform;
class GameManager;

class SurvivalModeHandler : public ComponentOf<SurvivalModeHandler>, public SurvivalModeController {
 public:
  std::vector<GameObject*> gameObjectsArray;  // computer fighter templates, each with an AiHandler
  GameObject* adCountdownPanel = nullptr;
  GameObject* joyStick = nullptr;  // hidden while the advert is announced
  float intervalTime = 4;
  std::vector<Transform*> InstaiaionPos;
  Vector2 MaxAndMinNumberOfObject{1, 3};  // wave size: lower (x), upper (y)
  float distanceFromCamera = 0;
  std::vector<GameObject*> ActivePlayer;  // the living computer fighters
  float time = 0;
  float interstitialGapInSurvival = 0;
  float interstitialGapTime = 60;
  int _currentAdCount = 0, _lastAdCount = 0;

  // More than this many alive holds the next wave back (tested once per wave).
  static constexpr int kMaxAlive = 9;
  static constexpr float kAdAnnounceSeconds = 3.2f;
  // Measuring runs only (--survival-crowd): foes come one at a time until this many are
  // alive, whatever the limit, and nobody dies: each foe loses its AiJoints as it comes
  // and the person's bar is kept full. 0: the real waves.
  static inline int HeldCrowd = 0;
  static constexpr float kHeldCrowdGapSeconds = 1;

  SurvivalModeHandler();

  void start() override;
  void update() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  void RemovePlayer(GameObject* DisAbleEnemy);
  void PlayerRevive() override;
  void ShowAd();
  // One wave now, whatever the timer (the timer check is in update).
  void SpawnWave();

 private:
  GameManager* manager() const;
  void spawn(int count);
  void holdCrowd(GameManager* gm);
};
