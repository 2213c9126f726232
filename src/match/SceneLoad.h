#pragma once
// The fight scene's control strip: pause, home, restart, the interstitial at the
// start of each fight, and the online layout of the home button and coin display.
#include <string>

#include "engine/core/Component.h"

class GameObject;
class RectTransform;

class SceneLoad : public ComponentOf<SceneLoad> {
 public:
  GameObject* pauseBtn = nullptr;
  GameObject* onlinePlayerPanel = nullptr;
  RectTransform* homeBtn = nullptr;
  RectTransform* coinsHolder = nullptr;
  // The store page of the maker's other games: a product setting.
  std::string moreGamesUrl;

  SceneLoad();

  void onEnable() override;
  void onCloned(const CloneMap& map) override;

  void play();
  void LoadScene(const std::string& name);
  void Stop();
  void GameComplete();
  void StopGameplay();
  void MoreGames();
};
