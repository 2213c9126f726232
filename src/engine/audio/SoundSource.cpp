/*
 * Plays one main clip through the world's AudioSystem and remembers its voice id, so a later
 * play(), stop() or volume change reaches that sound. One-shots take the same route but their ids
 * are dropped, so nothing here can alter them afterwards.
 */
#include "engine/audio/SoundSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void SoundSource::setClip(const std::string& name) { clip = world().audio().clip(name); }

void SoundSource::play() {
  if (!isActiveAndEnabled() || !clip) return;
  AudioSystem& audio = world().audio();
  // Before the first play the id is 0; AudioSystem numbers its voices from 1, so this stop() finds
  // nothing.
  audio.stop(voice_);
  appliedVolume_ = volume;
  voice_ = audio.play(clip, volume, loop);
}

void SoundSource::stop() {
  if (!voice_ || !gameObject()) return;
  world().audio().stop(voice_);
  voice_ = 0;
}

bool SoundSource::isPlaying() const { return voice_ && gameObject() && world().audio().isPlaying(voice_); }

void SoundSource::playOneShot(const ClipPtr& oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot) return;
  world().audio().play(oneShot, volume * volumeScale, false);
}

void SoundSource::playOneShot(const std::string& clipName, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  playOneShot(world().audio().clip(clipName), volumeScale);
}

void SoundSource::onEnable() {
  if (playOnAwake) play();
}

void SoundSource::update() {
  if (voice_ && volume != appliedVolume_) {
    appliedVolume_ = volume;
    world().audio().setVoiceVolume(voice_, volume);
  }
}

void SoundSource::onDisable() { stop(); }
// If onDisable() has already run, voice_ is 0 and this does nothing.
void SoundSource::onDestroy() { stop(); }

// A copy must not steer the original's voice.
void SoundSource::onCloned(const CloneMap&) { voice_ = 0; }
