#pragma once
// A sound emitter on a scene object. Nothing plays while the component is disabled
// or its object inactive; disabling or destroying it stops its main sound, while
// one-shots ring out.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

class SoundSource : public ComponentOf<SoundSource> {
 public:
  ClipPtr clip;
  float volume = 1;  // 0..1; changes reach a playing loop on the next update
  bool loop = false;
  bool playOnAwake = false;  // plays the clip whenever the source becomes enabled

  // Picks a clip of the built-in bank by name.
  void setClip(const std::string& name);

  // Restarts the main sound with the current clip, volume and loop.
  void play();
  void stop();
  bool isPlaying() const;
  // Layers a sound over the main one; it cannot be stopped and never loops.
  void playOneShot(const ClipPtr& oneShot, float volumeScale = 1);
  void playOneShot(const std::string& clipName, float volumeScale = 1);

  void onEnable() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;
  void onCloned(const CloneMap&) override;

 private:
  VoiceId voice_ = 0;
  float appliedVolume_ = 1;
};
