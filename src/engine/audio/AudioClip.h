#pragma once
// A sound held in memory as mono float samples (-1..1), made by the synthesizer.
// A clip can also be lazy: its length is known from the start and its samples are
// made on first use (once, from any thread), so a run that never hears a sound (the
// silent backend needs only lengths) never pays for making it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  int sampleRate = kSampleRate;
  // Background music: the mixer ducks it under heavy blows.
  bool music = false;
  // A family of takes of one sound (a blow that lands all fight long): playing the
  // family plays one of these, so that it never sounds like one sample. The family
  // itself holds no samples.
  std::vector<std::shared_ptr<const AudioClip>> variants;
  // The same music as a Standard MIDI File, for a device that plays MIDI with real
  // instruments; the samples are what plays where it cannot.
  std::shared_ptr<const std::vector<std::uint8_t>> midi;
  // Filled for a clip made directly; empty until data() for a lazy one.
  std::vector<float> samples;

  static AudioClip lazy(std::string name, std::size_t frames, std::function<std::vector<float>()> make);
  // The same with the length worked out on first use too (once, from any thread).
  static AudioClip lazy(std::string name, std::function<std::size_t()> measure, std::function<std::vector<float>()> make);

  std::size_t frameCount() const { return lazy_ ? lazyFrames() : samples.size(); }
  float duration() const { return sampleRate > 0 ? static_cast<float>(frameCount()) / sampleRate : 0; }
  // The samples, made now if the clip is lazy and nobody has made them yet.
  const std::vector<float>& data() const;
  // Whether data() would return at once (always for a clip made directly).
  bool ready() const { return !lazy_ || lazy_->ready.load(std::memory_order_acquire); }
  // Signed 16-bit PCM, clamped and rounded, for the mixer.
  std::vector<std::int16_t> toPcm16() const;

 private:
  std::size_t lazyFrames() const;
  struct Lazy {
    std::size_t frames = 0;
    std::function<std::size_t()> measure;  // empty once frames is known
    std::once_flag measured;
    std::function<std::vector<float>()> make;
    std::once_flag once;
    std::vector<float> made;
    std::atomic<bool> ready{false};  // set once made is complete
  };
  std::shared_ptr<Lazy> lazy_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;
