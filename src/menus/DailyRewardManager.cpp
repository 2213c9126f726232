#include "menus/DailyRewardManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/DailyRewards.h"
#include "menus/DailyRewardsInterface.h"
#include "menus/MainMenuController.h"
#include "keys/ProgressKeys.h"

namespace {
constexpr const char* kClaimed = "CLAIMED";
constexpr const char* kClaim = "CLAIM";
constexpr const char* kFullWait = "24 : 00 : 00";

std::string receivedText(int coins) { return "YOU RECEIVED " + std::to_string(coins) + " COINS TODAY"; }
// A day further than the one waiting: how many days after that one it opens.
std::string laterText(int days) { return "+" + std::to_string(days) + (days == 1 ? " DAY" : " DAYS"); }
}  // namespace

int DailyRewardManager::SetDay() const { return ProgressKeys::SetRewardDay.get(); }

void DailyRewardManager::SetSetDay(int value) const {
  // Claiming day 7 passes 7 here, which is past the last index, so the armed button wraps round to
  // 0.
  ProgressKeys::SetRewardDay.set(value < ProgressKeys::RewardDays ? value : 0);
}

bool DailyRewardManager::hasButton(int index) const {
  return index >= 0 && index < static_cast<int>(claimRewardButtons.size()) && claimRewardButtons[index];
}

Text* DailyRewardManager::label(int index) const {
  if (!hasButton(index)) return nullptr;
  Transform* t = claimRewardButtons[index]->transform();
  return t->childCount() > 0 ? t->child(0)->gameObject()->getComponent<Text>() : nullptr;
}

void DailyRewardManager::onEnable() {
  if (!dailyRewards || !dailyRewardInterface) return;
  listener_ = dailyRewards->addClaimListener([this](int day) { GiveRewards(day); });
  // A complete streak starts again at the second opening after its last day, or as soon
  // as the next day is due: a player who opens the panel once per visit is not stuck.
  const bool complete = dailyRewards->GetLastReward() >= DailyRewards::kDays;
  if (_lastReward >= DailyRewards::kDays || (complete && dailyRewards->IsNextDayDue())) dailyRewards->Reset();
  _lastReward = dailyRewards->GetLastReward();
  const int days = static_cast<int>(claimRewardButtons.size());
  if (_lastReward >= 1) {
    for (int i = 0; i < _lastReward && i < days; ++i) AssignClaimBtn(i, kClaimed, true, false);
    if (Text* next = label(_lastReward)) dailyRewardInterface->AddCountdownText(next);
  } else {
    dailyRewardInterface->ClearCountdownTexts();
    AssignPrize(0);
    AssignClaimBtn(0, kClaim, false, false);
  }
  dailyRewardInterface->Refresh();
  const bool ready = dailyRewardInterface->readyToClaim || _lastReward == 0;
  if (dailyRewardInterface->readyToClaim) {
    AssignPrize(SetDay());
    AssignClaimBtn(SetDay(), kClaim, false, true);
  }
  // Only the day waiting next counts down (a full day, after a claim that can be made
  // now); the ones after it say how much later they open.
  const int waiting = ready ? _lastReward + 1 : _lastReward;
  if (ready && waiting < days) AssignClaimBtn(waiting, kFullWait, false, false);
  for (int i = waiting + 1; i < days; ++i) AssignClaimBtn(i, laterText(i - waiting), false, false);
}

void DailyRewardManager::onDisable() {
  // Ids start at 1, so 0 means not registered. Without this removal each reopening would add
  // another listener.
  if (dailyRewards && listener_) dailyRewards->removeClaimListener(listener_);
  listener_ = 0;
}

void DailyRewardManager::onCloned(const CloneMap& map) {
  map.remap(dailyRewards);
  map.remap(dailyRewardInterface);
  for (Button*& b : claimRewardButtons) map.remap(b);
  for (GameObject*& o : claimedImg) map.remap(o);
  // The copied id belongs to the original's registration; a clone keeping it could remove that one
  // in onDisable.
  listener_ = 0;
}

void DailyRewardManager::GiveRewards(int day) {
  // Day numbers start at 1 and button indexes at 0, so the day just claimed is the index of the
  // next button.
  SetSetDay(day);
  AssignPrize(SetDay());
}

void DailyRewardManager::AssignClaimBtn(int index, const std::string& claimStatus, bool isClaimed,
                                        bool rewardStatus) {
  if (!hasButton(index)) return;
  Button* button = claimRewardButtons[index];
  button->interactable = rewardStatus;
  if (index < static_cast<int>(claimedImg.size()) && claimedImg[index]) claimedImg[index]->setActive(isClaimed);
  if (Text* t = label(index)) t->text = claimStatus;
  if (auto* image = button->getComponent<Image>())
    image->sprite = isClaimed ? claimRewardButtonColor : notClaimRewardButtonColor;
}

void DailyRewardManager::AssignPrize(int index) {
  if (!hasButton(index)) return;
  Button* button = claimRewardButtons[index];
  button->onClick.removeAllListeners();
  button->onClick.addListener([this, index] { AddClaimRewardBtn(index); });
  if (dailyRewardInterface) dailyRewardInterface->AddCountdownText(label(index));
}

void DailyRewardManager::AddClaimRewardBtn(int index) {
  if (!dailyRewards || !dailyRewardInterface) return;
  // The timing decides: with no day available nothing is paid, so no day pays twice.
  // The coins are paid inside the claim's transaction, so a claim killed half-way leaves
  // the day open with nothing paid, never the day gone and the coins missing.
  const int coins = index < static_cast<int>(rewardsForYou.size()) ? rewardsForYou[index].numberOfCoins : 0;
  const int payment = dailyRewards->addClaimListener([this, coins](int) { ClaimCoins(coins); });
  const bool claimed = dailyRewards->ClaimPrize();
  dailyRewards->removeClaimListener(payment);
  dailyRewardInterface->readyToClaim = false;
  if (!claimed) {
    AssignClaimBtn(index, dailyRewards->TimeLeftText(), false, false);
    dailyRewardInterface->AddCountdownText(label(index));
    return;
  }
  AssignClaimBtn(index, kClaimed, true, false);
  dailyRewardInterface->RemoveCountdownText(label(index));
  if (MainMenuController* menu = MainMenuController::Inst) {
    menu->OpenDailyRewardGivenPanel(true);
    menu->ChangeRewardGivenText(receivedText(coins));
  }
}

void DailyRewardManager::ClaimCoins(int totalCoins) {
  // Called inside the claim's transaction: the instant count adds the coins before it
  // returns, so they land with the claimed day.
  if (MainMenuController* menu = MainMenuController::Inst) {
    startRoutine("IncrementCoins", menu->IncrementCoins(totalCoins, true));
    return;
  }
  // With no menu alive there is no label to update, so the coins go straight into the store.
  MainMenuController::AddUserCoins(totalCoins);
}
