#pragma once
// Sound output. The world starts on a silent backend that only keeps count (headless
// runs, tests); openDevice() switches to the platform's device when there is one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/WorldSystem.h"

class World;

// One playing clip; 0 is "nothing".
using VoiceId = std::uint32_t;

// Where voices go. Gains are final (volume, master and mute already applied).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual VoiceId play(const ClipPtr& clip, float gain, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void stopAll() = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;
  virtual void setGain(VoiceId voice, float gain) = 0;
};

// Plays nothing, but tracks voices against a clock so isPlaying() behaves:
// a one-shot lasts its clip's length, a loop until stopped.
class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}
  const char* name() const override { return "null"; }
  VoiceId play(const ClipPtr& clip, float gain, bool loop) override;
  void stop(VoiceId voice) override { voices_.erase(voice); }
  void stopAll() override { voices_.clear(); }
  bool isPlaying(VoiceId voice) const override;
  void setGain(VoiceId, float) override {}
  // Voices still tracked: the running ones, plus finished ones not yet pruned.
  std::size_t trackedVoices() const { return voices_.size(); }

 private:
  struct Voice {
    double endsAt;
    bool loop;
  };
  std::function<double()> clock_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Opens the sound device through the platform's registered opener. Without a
  // device this logs one line, keeps the silent backend and returns false.
  bool openDevice();
  void closeDevice();
  // The platform's sound device; returns null and fills error when there is none.
  using DeviceOpener = std::unique_ptr<AudioBackend> (*)(std::string& error);
  static void setDeviceOpener(DeviceOpener opener);
  // Loads what the platform's device needs (its libraries) ahead of openDevice(), from
  // any thread, so that a program can do it beside its other start-up work. Does nothing
  // where the platform registered no such step.
  using DevicePreloader = void (*)();
  static void setDevicePreloader(DevicePreloader preloader);
  static void preloadDevice();
  bool deviceOpen() const { return deviceOpen_; }
  const char* backendName() const { return backend_->name(); }
  // Swaps in another backend (platform ports, tests); running voices are dropped.
  void setBackend(std::unique_ptr<AudioBackend> backend);

  // The built-in clips by name (null, logged once, for an unknown name).
  ClipPtr clip(const std::string& name) const { return SoundBank::builtin().get(name); }

  // A family of variants plays one of them, never the same twice running, picked by the
  // sound's own random source: the simulation's is never drawn from for sound.
  VoiceId play(const ClipPtr& clip, float volume = 1, bool loop = false);
  // Has a clip made ahead of its first play, on the clip worker, when a device is open
  // (the silent backend needs only lengths, so then nothing is made).
  void prepare(const ClipPtr& clip);
  VoiceId playOneShot(const std::string& clipName, float volume = 1);
  void stop(VoiceId voice);
  void stopAll();
  bool isPlaying(VoiceId voice) const;
  int activeVoiceCount() const;
  void setVoiceVolume(VoiceId voice, float volume);

  // Master volume 0..1 and the sound switch. Muting silences running voices too;
  // plays made while muted still start (silently) and still count.
  void setVolume(float volume);
  float volume() const { return volume_; }
  void setMuted(bool muted);
  bool muted() const { return muted_; }

  // Plays requested per clip name since the start or the last reset.
  int playCount(const std::string& clipName) const;
  int totalPlayCount() const { return totalPlays_; }
  void resetPlayCounts();

 private:
  float gainFor(float volume) const { return muted_ ? 0.0f : volume * volume_; }
  void reapplyGains();
  void pruneVoices();
  const ClipPtr& pickVariant(const ClipPtr& family);

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  bool deviceOpen_ = false;
  float volume_ = 1;
  bool muted_ = false;
  std::map<std::string, int> plays_;
  int totalPlays_ = 0;
  // Our ids never repeat, so a stale id from a closed device cannot hit a new voice.
  struct Voice {
    VoiceId inner;
    float volume;
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId nextVoice_ = 1;
  std::minstd_rand variety_{std::random_device{}()};
  std::map<const AudioClip*, std::size_t> lastVariant_;
};
