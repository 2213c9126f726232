#pragma once
// The seven day buttons of the daily-reward panel over the reward's timing
// (DailyRewards): which days are claimed, which button is armed next and its count-down,
// and the coins of a claim, paid through the menu's coin routine.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class Button;
class DailyRewards;
class DailyRewardsInterface;
class GameObject;

struct RewardsToBeGiven {
  std::string day;
  int numberOfCoins = 0;
};

class DailyRewardManager : public ComponentOf<DailyRewardManager> {
 public:
  DailyRewards* dailyRewards = nullptr;
  DailyRewardsInterface* dailyRewardInterface = nullptr;
  std::vector<RewardsToBeGiven> rewardsForYou;
  // One per day, day 1 first; each button's first child carries its label.
  std::vector<Button*> claimRewardButtons;
  std::vector<GameObject*> claimedImg;
  SpriteRef claimRewardButtonColor;
  SpriteRef notClaimRewardButtonColor;

  // Stored "SetRewardDay": the index of the day button armed next; 7 or more stores 0.
  int SetDay() const;
  void SetSetDay(int value) const;

  void onEnable() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

  void GiveRewards(int day);
  void AssignClaimBtn(int index, const std::string& claimStatus, bool isClaimed, bool rewardStatus);
  void AssignPrize(int index);
  void AddClaimRewardBtn(int index);
  void ClaimCoins(int totalCoins);

  int lastReward() const { return _lastReward; }

 private:
  bool hasButton(int index) const;
  class Text* label(int index) const;

  int _lastReward = 0;
  int listener_ = 0;
};
