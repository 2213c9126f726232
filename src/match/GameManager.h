#pragma once
// The fight scene's match manager: mode flags, controls per mode, the result panels
// with their coin reward, the survival kill count and revive, and the one
// special-effect button that fires the weapon abilities.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

class GameObject;
class SpecialMoveLabel;
class Text;
class Image;
class Button;
class SoundSource;
class PlayerDirection;
class barre;
class SurvivalModeController;
struct PlaySkin;

class GameManager : public ComponentOf<GameManager> {
 public:
  // Process-wide mode flags, set by the menu before the fight scene loads.
  static bool OnePlayer;
  static bool Survival;
  static bool OnlineMode;
  static bool UseEffectBtn;
  // A network match's side of this device: 0 the host (blue), 1 the joiner (red); -1 none.
  // Both fighters then read their sticks from the pads below, set from the network.
  static inline int NetworkSide = -1;
  static constexpr int kNetworkPads[2] = {6, 7};
  // The rematch button of a network match asks the other player instead of reloading.
  static inline bool NetworkRematchRequested = false;
  static GameManager* instance;
  // "Watch again" on a result panel: the run plays the fight just ended again, if it can.
  static inline bool WatchAgainRequested = false;

  const PlaySkin* SkinsData = nullptr;  // the skin table the fighters are dressed from
  float Volume = 1;
  int ColorIndex = 0;
  int KillCounter = 0;
  Text* PlayerKilledAnimes = nullptr;
  Text* coinsGiven = nullptr;
  GameObject* indicator = nullptr;
  int weaponB = 0, weaponR = 0, AccesorieB = 0, AccesorieR = 0;
  bool StopInstatingAi = false;
  bool HealthBar = true;

  ClipPtr CoupArme, CoupArme2, CoupArme3;
  ClipPtr CoupStickman1, CoupStickman2, CoupStickman3;
  ClipPtr YouWinSound, YouLoseSound;
  SoundSource* source = nullptr;

  std::vector<Color> BodyColor;
  barre* PlayerHeathBar = nullptr;
  barre* EnemyhealthBar = nullptr;
  GameObject* GameCompletePanel = nullptr;
  GameObject* SurvivalCompletePanel = nullptr;
  GameObject* displayCoins = nullptr;
  GameObject* EndEffect = nullptr;  // template
  float EndEffectSeconds = 3;       // each copy of the end effect is destroyed after this
  Text* LevelCompleteText = nullptr;
  GameObject* KnockOut = nullptr;  // the "K.O." moment over the arena, shown with the result
  // Two people share the screen: the title names the winner in its colour.
  Color FirstWinsColor = Color(0.18f, 0.5f, 1, 1);
  Color SecondWinsColor = Color(1, 0.25f, 0.25f, 1);
  Text* CurrentKill = nullptr;
  Text* BestKilles = nullptr;
  Text* CoinsEarned = nullptr;  // survival's card: what the run has paid so far
  Text* coinsGivenText = nullptr;
  Text* displayCoinsText = nullptr;
  SurvivalModeController* SurvivalModeHandler = nullptr;
  Button* SpecicalBtn = nullptr;
  SpecialMoveLabel* specialMoveLabel = nullptr;  // names the move the button was given
  Image* EffectbtnFillImage = nullptr;
  Image* icon = nullptr;
  PlayerDirection* Enemy = nullptr;
  PlayerDirection* Player = nullptr;

  GameManager();

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onCloned(const CloneMap& map) override;

  // IsLose true: the second fighter lost.
  void GameComplete(const std::string& Tittle, bool IsLose);
  void SurvivalComplete();
  void Revive();
  void ReviveAddComplete();
  void SetButtonEffect(std::function<void()> action, SpriteRef WeaponIcon);
  void OffBtn();
  void OffIndicator();
  void SetSurvivalModeHandler(SurvivalModeController* handler);

  int AiColorIndex() const { return ColorIndex; }
  // Picks a new random colour whatever the value given.
  void SetAiColorIndex(int ignored);
  Color GetBodyColor() const;
  int EnemyKillCount() const { return KillCounter; }
  void SetEnemyKillCount(int value);
  int HighestKilledEnemy() const;
  void SetHighestKilledEnemy(int value);

 private:
  // Opens the "K.O." letters away from the given fighter.
  void showKnockOut(GameObject* standsClearOf);
  // The result card and the K.O. letters, once the deciding blow has played out.
  void showEnd(GameObject* standsClearOf);
  Routine ShowEndAfterSlowMotion(GameObject* standsClearOf);
  // Counts the label from `from` to `to`; the coins are already stored.
  Routine CoinCountUp(int from, int to, int reward);
  bool resultShown_ = false;  // one result per match, however many endings arrive
  int coinsAtStart_ = 0;      // the stored total when the fight began
};
