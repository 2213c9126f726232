#pragma once
// The display side of the seven-day reward: the ready-to-claim flag and the labels that
// show the count-down. While no day is ready, every tick writes the time left into each
// label; when the wait runs out the flag goes up and the labels are left alone.
#include <vector>

#include "engine/core/Component.h"

class DailyRewards;
class Text;

class DailyRewardsInterface : public ComponentOf<DailyRewardsInterface> {
 public:
  DailyRewards* dailyRewards = nullptr;
  bool readyToClaim = false;

  void onEnable() override;
  void update() override;
  void onCloned(const CloneMap& map) override;

  void AddCountdownText(Text* text);
  void RemoveCountdownText(Text* text);
  void ClearCountdownTexts();
  const std::vector<Text*>& countdownTexts() const { return countdownTexts_; }
  // One tick: the flag and, while waiting, the labels.
  void Refresh();

 private:
  std::vector<Text*> countdownTexts_;
};
