/*
 * Writes the flipped recording flag to AnalyticsRecord first and then draws that same value, so
 * the image trigger and the lit object agree from start() on.
 */
#include "menus/AnalyticsSwitch.h"

#include "ads/AnalyticsRecord.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"

void AnalyticsSwitch::start() { show(AnalyticsRecord::Enabled()); }

void AnalyticsSwitch::onCloned(const CloneMap& map) {
  map.remap(Image);
  map.remap(SelectedImage);
}

void AnalyticsSwitch::Toggle() {
  const bool on = !AnalyticsRecord::Enabled();
  AnalyticsRecord::SetEnabled(on);
  show(on);
}

void AnalyticsSwitch::show(bool on) {
  if (Image) Image->setTrigger(on ? "On" : "Off");
  if (SelectedImage) SelectedImage->setActive(on);
}
