/*
 * Applies the sound, music and layout switches to audio sources, triggers and marks, and stores
 * each state as it is applied. The two audio setters work from a flag that start loads, while the
 * layout setter reads the stored value and inverts it, which is why start treats it differently.
 */
#include "menus/SoundMusic.h"

#include "ads/Vesk_AdsManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "match/GameManager.h"
#include "menus/MainMenuController.h"
#include "keys/ProgressKeys.h"

namespace {
constexpr int kOn = 0;
constexpr int kOff = 1;

void show(GameObject* object, bool visible) {
  if (object) object->setActive(visible);
}
void trigger(Animator* animator, bool on) {
  if (animator) animator->setTrigger(on ? "On" : "Off");
}
void enable(SoundSource* source, bool on) {
  if (source) source->setEnabled(on);
}
}  // namespace

void SoundMusic::start() {
  val = ProgressKeys::Sound.get() == kOn;
  MusicVal = ProgressKeys::Music.get() == kOn;
  SetSoundSetting(false);
  SetMusicSetting(false);
  // Twice: the graphic and mark show the stored layout, which ends up unchanged.
  SetEffectBtn(false);
  SetEffectBtn(false);
  Vesk_AdsManager::ShowBanner();
  Vesk_AdsManager::RepositionBanner(AdPosition::Bottom);
}

void SoundMusic::onCloned(const CloneMap& map) {
  map.remap(_audio);
  map.remap(_BgSource);
  map.remap(SoundImage);
  map.remap(MusicImage);
  map.remap(EffectImage);
  map.remap(SelectedSoundImage);
  map.remap(SelectedMusicImage);
  map.remap(SelectedEffectImage);
}

// With val true this enables the source, stores 0 and leaves val false, so the following call
// turns the sound off.
void SoundMusic::SetSoundSetting(bool InMeni) {
  const bool on = val;
  enable(_audio, on);
  ProgressKeys::Sound.set(on ? kOn : kOff);
  trigger(SoundImage, on);
  show(SelectedSoundImage, on);
  val = !on;
  // The new state is stored by now, so switching sound on clicks and switching it off stays
  // silent.
  if (InMeni) PlayButtonSound();
}

void SoundMusic::SetMusicSetting(bool InMeni) {
  const bool on = MusicVal;
  enable(_BgSource, on);
  ProgressKeys::Music.set(on ? kOn : kOff);
  trigger(MusicImage, on);
  show(SelectedMusicImage, on);
  MusicVal = !on;
  if (InMeni) PlayButtonSound();
}

void SoundMusic::SetEffectBtn(bool PlaySound) {
  const bool now = MainMenuController::EffectValue();
  // The trigger names the state being switched to.
  trigger(EffectImage, !now);
  MainMenuController::SetEffectValue(!now);
  GameManager::UseEffectBtn = !now;
  show(SelectedEffectImage, !now);
  if (PlaySound) PlayButtonSound();
}

// Shares val with SetSoundSetting, so calls to either one continue the same alternation.
void SoundMusic::Sounds() {
  enable(_audio, val);
  ProgressKeys::Sound.set(val ? kOn : kOff);
  val = !val;
}

void SoundMusic::PlayButtonSound() {
  // Reads the stored key and not val, which after a setter has run holds the opposite of the
  // current state.
  if (_audio && ProgressKeys::Sound.get() == kOn) _audio->play();
}
