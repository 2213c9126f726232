#pragma once
// The pretend opponent of the online mode. On the menu's search panel it shows the
// searching mark, puts the player's recorded choices back on the figure and, three
// seconds in, reveals a drawn opponent: picture, name, and a random weapon and skin
// recorded for the fight. In the fight scene it shows the same picture and name.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class GameObject;
class Image;
class Text;
class SelectionManager;

class OnlineModeHandler : public ComponentOf<OnlineModeHandler> {
 public:
  bool isInGameplay = false;          // the fight scene's copy
  GameObject* showLoading = nullptr;  // searching mark
  GameObject* enemyPlayer = nullptr;  // the opponent's figure, revealed after the search
  Image* onlinePlayerImage = nullptr;
  std::vector<SpriteRef> onlinePlayers;  // pictures, in the order of playerNames
  std::vector<std::string> playerNames;
  Text* currentPlayerName = nullptr;
  SelectionManager* selection = nullptr;  // the menu's; the single instance when unset
  // The opponent drawn last; kept across the scene change.
  static inline int _randomImageIndex = 0;

  static constexpr float kRevealSeconds = 3;

  OnlineModeHandler();

  void onEnable() override;
  void onCloned(const CloneMap& map) override;

  void ShowOnlinePlayer();

 private:
  void showOpponent();
  SelectionManager* manager() const;
};
