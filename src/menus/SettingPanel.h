#pragma once
// The settings panel: each time it opens, its switch graphics show the stored sound and
// music states.
#include "engine/core/Component.h"

class Animator;

class SettingPanel : public ComponentOf<SettingPanel> {
 public:
  Animator* SoundImage = nullptr;
  Animator* MusicImage = nullptr;
  bool val = true;
  bool MusicVal = true;

  void onEnable() override;
  void onCloned(const CloneMap& map) override;
};
