/*
 * Reads the two stored switches once at start, where 0 means on, and enables or disables the
 * scene's sound sources to match.
 */
#include "menus/Sound.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "keys/ProgressKeys.h"

void Sound::start() {
  managerObject_ = world().find("GameManager");
  manager_ = managerObject_ ? managerObject_->getComponent<GameManager>() : nullptr;
  val = ProgressKeys::Sound.get() == 0;
  MusicVal = ProgressKeys::Music.get() == 0;
  if (source) source->setEnabled(val);
  if (manager_ && manager_->source) manager_->source->setEnabled(val);
  // The music source is passed over here because it follows its own switch below.
  for (SoundSource* effect : world().findObjectsOfType<SoundSource>(true))
    if (effect != BgSource) effect->setEnabled(val);
  if (BgSource) BgSource->setEnabled(MusicVal);
}

void Sound::onCloned(const CloneMap& map) {
  map.remap(source);
  map.remap(BgSource);
}
