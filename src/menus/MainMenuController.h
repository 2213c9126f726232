#pragma once
// The main menu: the coin balance and its fly-in, the control-choice panel of the first
// start, the four mode buttons, the rate-us flow, the rewarded-coins offer, the daily
// reward's panels, the no-internet notice and the outside links. It also carries the
// stored values every scene reaches through it: each property writes the store at once,
// and a coin change is one read-modify-write transaction on the stored balance.
//
// The figures on the menu are hidden while a panel covers them. Which figures are hidden
// is worked out from the panels that are open, so closing panels in any order (with their
// buttons or with Escape) always brings the figures back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class SelectionManager;
class Text;

class MainMenuController : public ComponentOf<MainMenuController> {
 public:
  // The menu of the running menu scene.
  static inline MainMenuController* Inst = nullptr;
  // Menu starts in this process by a player who has not rated (never stored).
  static inline int _menuVisibilityCount = 0;

  // The balance. Change it with AddUserCoins: the stored total is read, changed and written
  // in one transaction (another game instance may be adding too), saturating at the int
  // range. Returns the new balance.
  static int UserCoins();
  static void SetUserCoins(int value);
  static int AddUserCoins(int amount);

  // True for the layout with the special-effect button.
  static bool EffectValue();
  static void SetEffectValue(bool value);
  static bool UserHasReviewed();
  static void SetUserHasReviewed(bool value);

  // The rate-us flow opens by itself on these menu starts: count % 5 == 3.
  static constexpr int kRateUsEvery = 5;
  static constexpr int kRateUsOnVisit = 3;
  static constexpr float kPanelGrowSeconds = 0.3f;
  static constexpr float kNoInternetSeconds = 1.4f;
  static constexpr float kSearchSeconds = 5.0f;
  static constexpr float kCoinsFlyDelay = 0.1f;
  static constexpr float kMapScrollSeconds = 0.5f;
  static constexpr int kRatingOpensStoreFrom = 4;

  Text* coinsText = nullptr;
  std::vector<Image*> coinsAnimation;
  GameObject* ControllPanel = nullptr;
  std::vector<GameObject*> JoystickActive;
  std::vector<GameObject*> AttackActive;
  GameObject* mapSelectionPanel = nullptr;
  GameObject* playerSearchingPanel = nullptr;
  GameObject* rateUsPanelObj = nullptr;
  GameObject* rateUsButton = nullptr;
  std::vector<Image*> rateUsStarImages;
  GameObject* dailyRewardPanelObj = nullptr;
  GameObject* dailyRewardedGivenPanelObj = nullptr;
  Text* dailyRewardGivenText = nullptr;
  GameObject* rewardedCoinsPanelObj = nullptr;
  GameObject* noInternetPanelObj = nullptr;
  GameObject* player = nullptr;
  GameObject* playerOnPlatform = nullptr;
  GameObject* enemyPlayerOnPlatform = nullptr;
  RectTransform* mapContent = nullptr;
  std::vector<GameObject*> selectionPanels;
  Button* skinSelectionBtn = nullptr;
  Image* MutliplayerBtn = nullptr;
  Text* MutltiplayerText = nullptr;
  SpriteRef UnlockMultiPlayerSp;
  Color Unlockcolor = Color::white();
  SpriteRef LockMultiPlayerSp;
  Color LockColor = Color::white();
  // The selection screen; SelectionManager::instance when left empty.
  SelectionManager* selection = nullptr;
  // Panels that are only shown and hidden (the settings), closed first by Escape.
  std::vector<GameObject*> otherPanels;
  // Asks before quitting; opened by Escape when no panel is left to close.
  GameObject* quitPanel = nullptr;

  MainMenuController();
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onCloned(const CloneMap& map) override;

  void SaveControlles(bool ActiveBtn);
  // Mode buttons.
  void PlaySingleMode();
  void PlayMultiplayer();
  void PlaySurvivalMode();
  void PlayOnlineMode();
  // The selection screen's play button: at once, or after the search in the online mode.
  void LoadScene(const std::string& name);
  void StartSearchingForPlayers();
  void LoadSceneWithDelay();

  // Balance changes, run as timed routines on whichever component starts them. With
  // instantly false the label counts up, but the balance is stored in one write first.
  Routine IncrementCoins(int coinsToBeAdded, bool instantly);
  Routine DecrementCoins(int coinsToBeSubtracted, bool instantly);
  void StartCoinsAnimation();
  // Counts the balance label from `from` to the stored balance (after a purchase).
  void ShowCoinsFrom(int from);

  void OpenRateUsPanel(bool status);
  // The star buttons pass 0 to 4.
  void FillStars(int starCount);
  void RateUs();
  void CheckRateUsBtnEnabling();
  void CheckReviewPanelOpening();

  void OpenDailyRewardPanel(bool activate);
  void OpenDailyRewardGivenPanel(bool activate);
  void ChangeRewardGivenText(const std::string& changeText);

  void OpenRewardedCoinsPanel(bool activate);
  void GiveRewardedCoins(int coinsToBeGiven);

  void AdWatched();
  void SelectPanel(int panelNumber);
  void ChangeMap(float value);
  void OpenPrivacyPolicy();
  Routine DeactivateInternetPanel(float time);

  // Shows or hides a panel; opening grows its second child (the card) from nothing.
  void OpenPanel(GameObject* panel, bool activate);
  // Closes the topmost open panel (Escape and the back key); false when none was open.
  bool CloseTopPanel();
  int ratedStars() const { return _ratedStars; }

 private:
  void refreshFigures();
  void showCoins();
  Routine countCoinsLabel(int from);

  int _ratedStars = 0;
};
