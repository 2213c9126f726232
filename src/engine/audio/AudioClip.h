#pragma once
// A sound held in memory as mono float samples (-1..1), made by the synthesizer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  int sampleRate = kSampleRate;
  std::vector<float> samples;

  float duration() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0; }
  // Signed 16-bit PCM, clamped and rounded, for the mixer.
  std::vector<std::int16_t> toPcm16() const;
};

using ClipPtr = std::shared_ptr<const AudioClip>;
