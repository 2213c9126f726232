#pragma once
// The fight scene's control strip: pause, home, restart, the interstitial at the
// start of each fight, and the online layout of the home button and coin display.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class RectTransform;

class SceneLoad : public ComponentOf<SceneLoad> {
 private:
  float scaleBeforeAsking_ = 1;


 public:
  GameObject* pauseBtn = nullptr;
  GameObject* pausePanel = nullptr;  // shown while paused
  // "LEAVE THE FIGHT?": the home button asks before the fight is given up. The pause
  // panel's MENU leaves at once, the pause being the question already asked.
  GameObject* leavePanel = nullptr;
  GameObject* onlinePlayerPanel = nullptr;
  RectTransform* homeBtn = nullptr;
  RectTransform* coinsHolder = nullptr;
  // The store page of the maker's other games: a product setting.
  std::string moreGamesUrl;
  // Where the coin display stands (its top edge's middle, from its anchor), and online,
  // where it moves aside for the opponent's card.
  static constexpr Vector2 kCoinsAt{-56.6f, -23.5f};
  static constexpr Vector2 kOnlineCoinsAt{-443, -23.5f};

  SceneLoad();

  void onEnable() override;
  void onDisable() override;
  // A world torn down whole destroys without disabling first.
  void onDestroy() override { onDisable(); }
  void update() override;
  void onCloned(const CloneMap& map) override;

  // The pause panel and its stopped clock. Escape (the back key), P and the pad's
  // start toggle it; losing focus pauses. Only while the pause button is offered and
  // no result is up.
  void Pause();
  void Resume();
  // The home button: the question, the game held behind it. Staying lets the game go on
  // as it was; leaving goes to the menu, and the fight pays nothing.
  void AskToLeave();
  void StayInFight();
  bool CanPause() const;

  void play();
  void LoadScene(const std::string& name);
  void Stop();
  void GameComplete();
  void StopGameplay();
  void MoreGames();

 private:
  int focusListener_ = -1;
};
