#pragma once
// The menu's three switches: sound effects, music and the control layout, stored at once
// ("Sound", "Music", "UseBtn") and shown by their switch graphics and marks. Also the
// click sound every menu button plays while sound effects are on.
//
// `val` and `MusicVal` hold the state the next press applies: the first call after start
// applies the stored state, and every call flips them.
#include "engine/core/Component.h"

class Animator;
class GameObject;
class SoundSource;

class SoundMusic : public ComponentOf<SoundMusic> {
 public:
  SoundSource* _audio = nullptr;     // the menu's effects (the click)
  SoundSource* _BgSource = nullptr;  // the menu's music
  bool val = true;
  bool MusicVal = true;
  Animator* SoundImage = nullptr;
  Animator* MusicImage = nullptr;
  Animator* EffectImage = nullptr;
  GameObject* SelectedSoundImage = nullptr;
  GameObject* SelectedMusicImage = nullptr;
  GameObject* SelectedEffectImage = nullptr;

  void start() override;
  void onCloned(const CloneMap& map) override;

  void SetSoundSetting(bool InMeni);
  // The click only for a press (InMeni), not for the start-up's setting.
  void SetMusicSetting(bool InMeni);
  void SetEffectBtn(bool PlaySound);
  // The plain toggle, without graphics.
  void Sounds();
  void PlayButtonSound();
};
