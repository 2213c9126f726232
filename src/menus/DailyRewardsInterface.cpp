/*
 * Re-reads the claim state from DailyRewards on enabling and at every tick, and shares it through
 * readyToClaim and a list of labels that others fill.
 */
#include "menus/DailyRewardsInterface.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "menus/DailyRewards.h"

void DailyRewardsInterface::onEnable() { Refresh(); }

void DailyRewardsInterface::update() { Refresh(); }

void DailyRewardsInterface::onCloned(const CloneMap& map) {
  map.remap(dailyRewards);
  for (Text*& t : countdownTexts_) map.remap(t);
}

void DailyRewardsInterface::AddCountdownText(Text* text) {
  // Refusing null here lets Refresh write to the labels unchecked; refusing duplicates lets
  // callers add a label again.
  if (text && std::find(countdownTexts_.begin(), countdownTexts_.end(), text) == countdownTexts_.end())
    countdownTexts_.push_back(text);
}

void DailyRewardsInterface::RemoveCountdownText(Text* text) { std::erase(countdownTexts_, text); }

void DailyRewardsInterface::ClearCountdownTexts() { countdownTexts_.clear(); }

void DailyRewardsInterface::Refresh() {
  if (!dailyRewards) return;
  readyToClaim = dailyRewards->IsRewardAvailable();
  if (readyToClaim) return;
  const std::string left = dailyRewards->TimeLeftText();
  for (Text* t : countdownTexts_) t->text = left;
}
