/*
 * Drives the menu scene: buttons set the fight's mode, panels open and close, and coins, controls
 * and reviews are kept through ProgressKeys. A mode button writes the static flags in GameManager
 * and opens the selection screen; LoadScene later reads OnlineMode to choose between loading at
 * once and a timed search. Coin changes reach the store first and the label afterwards, so the
 * label only displays the balance. After a change to a panel that covers the figures,
 * refreshFigures must run. awake has to come before start, because start creates the stored key
 * that awake tests.
 */
#include "menus/MainMenuController.h"

#include <algorithm>

#include "ads/Vesk_AdsManager.h"
#include "ads/Vesk_EventHandler.h"
#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "menus/OutsideLinks.h"
#include "keys/ProgressKeys.h"
#include "menus/SelectionManager.h"

namespace {
const Color kStarWhite{1, 1, 1, 1};
const Color kStarGold{1, 0.8941177f, 0, 1};
constexpr const char* kRewardedCoinsPlacement = "Rewarded_Coins";

void show(GameObject* object, bool visible) {
  if (object) object->setActive(visible);
}
bool isOpen(const GameObject* panel) { return panel && panel->activeSelf(); }
// A panel's card: its second child.
Transform* card(GameObject* panel) {
  Transform* t = panel ? panel->transform() : nullptr;
  return t && t->childCount() > 1 ? t->child(1) : nullptr;
}
}  // namespace

// ---- Stored values ----

int MainMenuController::UserCoins() { return ProgressKeys::AddCoins.get(); }

void MainMenuController::SetUserCoins(int value) { ProgressKeys::AddCoins.set(value); }

int MainMenuController::AddUserCoins(int amount) { return ProgressKeys::AddCoins.add(amount); }

// Only 0 is the effect-button layout; any other stored value is joystick only.
bool MainMenuController::EffectValue() { return ProgressKeys::UseBtn.get() == ProgressKeys::UseBtnWithEffect; }

void MainMenuController::SetEffectValue(bool value) {
  ProgressKeys::UseBtn.set(value ? ProgressKeys::UseBtnWithEffect : ProgressKeys::UseBtnJoystickOnly);
}

bool MainMenuController::UserHasReviewed() { return ProgressKeys::UserHasReviewed.get() == 1; }

void MainMenuController::SetUserHasReviewed(bool value) { ProgressKeys::UserHasReviewed.set(value ? 1 : 0); }

// ---- Lifecycle ----

MainMenuController::MainMenuController() {
  // invoke and isInvoking go by name, so these strings must match the ones used below.
  bindMethod("LoadSceneWithDelay", &MainMenuController::LoadSceneWithDelay);
  bindMethod("StartCoinsAnimation", &MainMenuController::StartCoinsAnimation);
}

void MainMenuController::awake() {
  Inst = this;
  show(mapSelectionPanel, false);
  // A missing key means the control choice was never stored. The test belongs here because start
  // stores the key, after which it exists for good.
  if (!ProgressKeys::UseBtn.exists()) show(ControllPanel, true);
  Vesk_AdsManager::Setting.AutoplayInterstitial = false;
}

void MainMenuController::start() {
  showCoins();
  show(playerSearchingPanel, false);
  // Storing the layout again makes "UseBtn" exist from the first start on, so the
  // control choice is asked once, with the special-effect layout preselected.
  SaveControlles(EffectValue());
  world().time().timeScale = 1;
  CheckRateUsBtnEnabling();
  CheckReviewPanelOpening();
  Vesk_AdsManager::HideMREC();
  refreshFigures();
}

void MainMenuController::onDestroy() {
  // A newer menu may already have set Inst in its awake; clearing it without the test would wipe
  // that one out.
  if (Inst == this) Inst = nullptr;
}

void MainMenuController::onCloned(const CloneMap& map) {
  // Pointers are passed by reference so that remap rewrites the fields themselves. A new pointer
  // field needs an entry here, or the clone keeps the source's object.
  map.remap(coinsText);
  for (Image*& i : coinsAnimation) map.remap(i);
  for (Image*& i : rateUsStarImages) map.remap(i);
  for (auto* list : {&JoystickActive, &AttackActive, &selectionPanels})
    for (GameObject*& o : *list) map.remap(o);
  for (GameObject** o : {&ControllPanel, &mapSelectionPanel, &playerSearchingPanel, &rateUsPanelObj, &rateUsButton,
                         &dailyRewardPanelObj, &dailyRewardedGivenPanelObj, &rewardedCoinsPanelObj,
                         &noInternetPanelObj, &player, &playerOnPlatform, &enemyPlayerOnPlatform, &quitPanel})
    map.remap(*o);
  map.remap(dailyRewardGivenText);
  map.remap(mapContent);
  map.remap(skinSelectionBtn);
  map.remap(MutliplayerBtn);
  map.remap(MutltiplayerText);
  map.remap(selection);
  for (GameObject*& o : otherPanels) map.remap(o);
}

// ---- Controls ----

void MainMenuController::SaveControlles(bool ActiveBtn) {
  // The two groups are opposites, so one layout shows at a time. The store and the fight's flag
  // are written in the same call to keep all three in agreement.
  for (GameObject* o : JoystickActive) show(o, !ActiveBtn);
  for (GameObject* o : AttackActive) show(o, ActiveBtn);
  SetEffectValue(ActiveBtn);
  GameManager::UseEffectBtn = ActiveBtn;
}

// ---- Modes ----

void MainMenuController::PlaySingleMode() {
  // Each mode handler writes all three flags: they are static and would otherwise keep the values
  // of the mode chosen before.
  GameManager::OnePlayer = true;
  GameManager::Survival = false;
  GameManager::OnlineMode = false;
  if (skinSelectionBtn) skinSelectionBtn->select();
  show(mapSelectionPanel, true);
  SelectionManager* s = selection ? selection : SelectionManager::instance;
  if (s) {
    show(s->EnemyPlayer, true);
    if (s->PlayerPlatformAnim) s->PlayerPlatformAnim->setTrigger("Right");
    if (s->EnemyPlatformAnim) s->EnemyPlatformAnim->setTrigger("Right");
    s->OpenPlayerSkinPanel(true);
  }
  Vesk_EventHandler::ModeSelectionEvent("SinglePlayer");
}

void MainMenuController::PlayMultiplayer() {
  GameManager::OnePlayer = false;
  GameManager::Survival = false;
  GameManager::OnlineMode = false;
  show(mapSelectionPanel, true);
  if (SelectionManager* s = selection ? selection : SelectionManager::instance) s->OpenEnemySkinPanel();
  Vesk_EventHandler::ModeSelectionEvent("Multiplayer");
}

void MainMenuController::PlaySurvivalMode() {
  GameManager::OnePlayer = false;
  GameManager::Survival = true;
  GameManager::OnlineMode = false;
  if (SelectionManager* s = selection ? selection : SelectionManager::instance) s->OpenPlayerSkinPanel(true);
  Vesk_EventHandler::ModeSelectionEvent("Survival");
}

void MainMenuController::PlayOnlineMode() {
  // Tested before any flag is written, so a refused press leaves the earlier mode in place. The
  // notice hides itself after kNoInternetSeconds.
  if (!AppServices::instance().isNetworkReachable()) {
    show(noInternetPanelObj, true);
    startRoutine("DeactivateInternetPanel", DeactivateInternetPanel(kNoInternetSeconds));
    return;
  }
  GameManager::OnePlayer = true;
  GameManager::Survival = false;
  GameManager::OnlineMode = true;
  show(mapSelectionPanel, true);
  SelectionManager* s = selection ? selection : SelectionManager::instance;
  if (s) {
    show(s->EnemyPlayer, true);
    s->OpenPlayerSkinPanel(true);
  }
  Vesk_EventHandler::ModeSelectionEvent("Online");
}

Routine MainMenuController::DeactivateInternetPanel(float time) {
  co_await WaitSeconds{time};
  show(noInternetPanelObj, false);
}

void MainMenuController::LoadScene(const std::string& name) {
  // The offline modes load the named scene at once. Online the name is not used:
  // LoadSceneWithDelay loads GamePlayNew when the search ends.
  if (!GameManager::OnlineMode) {
    world().loadScene(name);
    return;
  }
  StartSearchingForPlayers();
}

void MainMenuController::StartSearchingForPlayers() {
  // One search at a time: a second press must not move the fight's start.
  if (isInvoking("LoadSceneWithDelay")) return;
  show(playerSearchingPanel, true);
  SelectionManager* s = selection ? selection : SelectionManager::instance;
  if (s && s->PlayerPlatformAnim) s->PlayerPlatformAnim->setTrigger("Left");
  invoke("LoadSceneWithDelay", kSearchSeconds);
}

void MainMenuController::LoadSceneWithDelay() { world().loadScene("GamePlayNew"); }

// ---- Coins ----

void MainMenuController::showCoins() {
  if (coinsText) coinsText->text = std::to_string(UserCoins());
}

Routine MainMenuController::IncrementCoins(int coinsToBeAdded, bool instantly) {
  // With 100 coins stored and 5 added, after is 105 and the label runs from 101 to 105, one number
  // per frame.
  const int after = AddUserCoins(coinsToBeAdded);
  if (instantly || !coinsText) {
    showCoins();
    co_return;
  }
  // The balance is already stored: leaving mid-count loses nothing.
  for (int shown = after - coinsToBeAdded + 1; shown <= after; ++shown) {
    coinsText->text = std::to_string(shown);
    co_await NextFrame{};
  }
  showCoins();
}

Routine MainMenuController::DecrementCoins(int coinsToBeSubtracted, bool instantly) {
  // Spending is an addition of the negative amount: from 100 less 5, after is 95 and the label
  // runs from 99 down to 95.
  const int after = AddUserCoins(-coinsToBeSubtracted);
  if (instantly || !coinsText) {
    showCoins();
    co_return;
  }
  for (int shown = after + coinsToBeSubtracted - 1; shown >= after; --shown) {
    coinsText->text = std::to_string(shown);
    co_await NextFrame{};
  }
  showCoins();
}

void MainMenuController::ShowCoinsFrom(int from) { startRoutine("countCoinsLabel", countCoinsLabel(from)); }

Routine MainMenuController::countCoinsLabel(int from) {
  // The label only: the balance is already stored.
  constexpr int kSteps = 20;
  const int to = UserCoins();
  for (int step = 1; coinsText && step < kSteps; ++step) {
    // Multiplied before dividing, since dividing first would round small differences to nothing,
    // and in long long because the product may not fit an int. From 100 to 300, step 1 shows 110
    // and step 19 shows 290; showCoins then writes 300.
    coinsText->text = std::to_string(from + static_cast<long long>(to - from) * step / kSteps);
    co_await NextFrame{};
  }
  showCoins();
}

void MainMenuController::StartCoinsAnimation() {
  for (Image* coin : coinsAnimation) show(coin ? coin->gameObject() : nullptr, true);
}

// ---- Panels ----

void MainMenuController::OpenPanel(GameObject* panel, bool activate) {
  show(panel, activate);
  Transform* c = card(panel);
  if (!c) return;
  // A growth still running from an earlier opening would go on overwriting the scale set below.
  Tweens::killTweensOf(c->gameObject());
  if (activate) {
    c->setLocalScale({0, 0, 1});
    Tweens::scaleTo(c, {1, 1, 1}, kPanelGrowSeconds);
  } else {
    c->setLocalScale({1, 1, 1});
  }
}

void MainMenuController::refreshFigures() {
  const bool covered = isOpen(rateUsPanelObj) || isOpen(dailyRewardPanelObj) || isOpen(dailyRewardedGivenPanelObj);
  show(player, !covered);
  const bool platformsCovered = isOpen(rewardedCoinsPanelObj);
  show(playerOnPlatform, !platformsCovered);
  show(enemyPlayerOnPlatform, !platformsCovered);
}

void MainMenuController::OpenRateUsPanel(bool status) {
  show(rateUsPanelObj, status);
  for (Image* star : rateUsStarImages)
    if (star) star->color = kStarWhite;
  if (Transform* c = card(rateUsPanelObj)) {
    Tweens::killTweensOf(c->gameObject());
    // The card shrinks to nothing on closing too, and only an opening grows it back, so the panel
    // has to be opened through this method.
    c->setLocalScale({0, 0, 1});
    if (status) {
      _ratedStars = 0;
      Tweens::scaleTo(c, {1, 1, 1}, kPanelGrowSeconds);
    }
  } else if (status) {
    // The rating is cleared on opening, with or without a card, so RateUs ignores a press until a
    // star is chosen.
    _ratedStars = 0;
  }
  refreshFigures();
}

void MainMenuController::FillStars(int starCount) {
  const int stars = static_cast<int>(rateUsStarImages.size());
  // The inner max keeps the upper bound from falling to -1 when there are no stars, which
  // std::clamp does not allow. With five stars, 3 lights images 0 to 3 and rates 4, while 9 is cut
  // to 4 and rates 5.
  starCount = std::clamp(starCount, 0, std::max(0, stars - 1));
  for (int i = 0; i < stars; ++i)
    if (rateUsStarImages[i]) rateUsStarImages[i]->color = i <= starCount ? kStarGold : kStarWhite;
  _ratedStars = starCount + 1;
}

void MainMenuController::RateUs() {
  if (_ratedStars == 0) return;
  // Stored for any number of stars and before the store page opens; from then on the button and
  // the automatic opening stay away.
  SetUserHasReviewed(true);
  Vesk_EventHandler::Event("UserRateUs_" + std::to_string(_ratedStars) + "_Stars");
  const int stars = _ratedStars;
  OpenRateUsPanel(false);
  show(rateUsButton, false);
  if (stars >= kRatingOpensStoreFrom)
    AppServices::instance().openUrl(OutsideLinks::StorePageUrl(AppServices::instance().packageIdentifier()));
}

void MainMenuController::CheckRateUsBtnEnabling() { show(rateUsButton, !UserHasReviewed()); }

void MainMenuController::CheckReviewPanelOpening() {
  if (UserHasReviewed()) {
    show(rateUsPanelObj, false);
    refreshFigures();
    return;
  }
  // Counts only the starts of a player who has not reviewed. The panel opens at counts 3, 8, 13
  // and so on; at the others the same call closes it.
  ++_menuVisibilityCount;
  OpenRateUsPanel(_menuVisibilityCount % kRateUsEvery == kRateUsOnVisit);
}

void MainMenuController::OpenDailyRewardPanel(bool activate) {
  OpenPanel(dailyRewardPanelObj, activate);
  refreshFigures();
}

void MainMenuController::OpenDailyRewardGivenPanel(bool activate) {
  OpenPanel(dailyRewardedGivenPanelObj, activate);
  // Hidden on closing as well as on opening, so leaving the given panel leads back to the menu and
  // not to the panel beneath it.
  show(dailyRewardPanelObj, false);
  refreshFigures();
}

void MainMenuController::ChangeRewardGivenText(const std::string& changeText) {
  if (dailyRewardGivenText) dailyRewardGivenText->text = changeText;
}

void MainMenuController::OpenRewardedCoinsPanel(bool activate) {
  OpenPanel(rewardedCoinsPanelObj, activate);
  refreshFigures();
}

void MainMenuController::GiveRewardedCoins(int coinsToBeGiven) {
  // The answer may come after the menu is gone (a scene change under the advert).
  ObjectRef self = gameObject();
  // Paid once per shown advert, however often the answer arrives.
  auto paid = std::make_shared<bool>(false);
  // The callback may run after this menu is destroyed, so it touches no member until self has been
  // tested.
  Vesk_AdsManager::ShowRewardedAd(
      [this, self, paid, coinsToBeGiven](bool rewarded) {
        if (!rewarded || *paid) return;
        *paid = true;
        if (!self) {
          // AddUserCoins is static, so the coins can be paid without a menu; there is just no
          // label or panel to update.
          AddUserCoins(coinsToBeGiven);
          return;
        }
        startRoutine("IncrementCoins", IncrementCoins(coinsToBeGiven, true));
        OpenRewardedCoinsPanel(false);
        invoke("StartCoinsAnimation", kCoinsFlyDelay);
      },
      kRewardedCoinsPlacement, /*outlivesScene=*/true);
}

// ---- The rest ----

void MainMenuController::AdWatched() {
  if (MutliplayerBtn) MutliplayerBtn->sprite = UnlockMultiPlayerSp;
  if (MutltiplayerText) MutltiplayerText->color = Unlockcolor;
  ProgressKeys::MultiplayerUnlocked.set(ProgressKeys::MultiplayerUnlockedValue);
}

void MainMenuController::SelectPanel(int panelNumber) {
  for (int i = 0; i < static_cast<int>(selectionPanels.size()); ++i) show(selectionPanels[i], panelNumber == i);
}

void MainMenuController::ChangeMap(float value) {
  if (!mapContent) return;
  RectTransform* content = mapContent;
  Tweens::killTweensOf(content->gameObject());
  // The goal is relative to the present place: from x -200, a value of -300 scrolls to -500.
  // setTarget ties the tween to the object so that the next press can stop it with killTweensOf.
  Tweens::floatTo([content] { return content->anchoredPosition.x; },
                  [content](float x) { content->setAnchoredPosition({x, content->anchoredPosition.y}); },
                  content->anchoredPosition.x + value, kMapScrollSeconds)
      .setTarget(content->gameObject());
}

void MainMenuController::OpenPrivacyPolicy() { AppServices::instance().openUrl(OutsideLinks::PrivacyPolicyUrl); }

void MainMenuController::update() {
  // The order of the tests matters: CloseTopPanel changes the screen, so it runs only on a press,
  // and the quit question opens only when nothing was closed.
  if (world().input().keyPressedThisFrame(Key::Escape) && !CloseTopPanel() && quitPanel) OpenPanel(quitPanel, true);
}

bool MainMenuController::CloseTopPanel() {
  if (isOpen(playerSearchingPanel)) return true;  // the search runs out on its own
  for (GameObject* panel : otherPanels)
    if (isOpen(panel)) {
      OpenPanel(panel, false);
      return true;
    }
  // Tested before the daily panel, because closing this one hides that one as well.
  if (isOpen(dailyRewardedGivenPanelObj)) {
    OpenDailyRewardGivenPanel(false);
    return true;
  }
  if (isOpen(dailyRewardPanelObj)) {
    OpenDailyRewardPanel(false);
    return true;
  }
  if (isOpen(rewardedCoinsPanelObj)) {
    OpenRewardedCoinsPanel(false);
    return true;
  }
  if (isOpen(rateUsPanelObj)) {
    OpenRateUsPanel(false);
    return true;
  }
  if (isOpen(ControllPanel)) {
    show(ControllPanel, false);
    return true;
  }
  SelectionManager* s = selection ? selection : SelectionManager::instance;
  // The map panel and the two skin panels count as one screen: if one of them is open, the whole
  // screen is closed.
  if (isOpen(mapSelectionPanel) || (s && (isOpen(s->SkinPlayerPanel) || isOpen(s->EnemySkinPanel)))) {
    show(mapSelectionPanel, false);
    if (s) {
      s->OffSkinPanel();
      s->CloseEnemySkinpanel();
    }
    return true;
  }
  return false;
}
