/*
 * Turns the stored sound and music values into switch triggers, where 0 means on and any other
 * value off.
 */
#include "menus/SettingPanel.h"

#include "engine/core/Animator.h"
#include "keys/ProgressKeys.h"

void SettingPanel::onEnable() {
  val = ProgressKeys::Sound.get() == 0;
  MusicVal = ProgressKeys::Music.get() == 0;
  if (SoundImage) SoundImage->setTrigger(val ? "On" : "Off");
  if (MusicImage) MusicImage->setTrigger(MusicVal ? "On" : "Off");
}

void SettingPanel::onCloned(const CloneMap& map) {
  map.remap(SoundImage);
  map.remap(MusicImage);
}
