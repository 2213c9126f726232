#pragma once
// A small synthesizer for game sounds: oscillators with pitch slides, noise, filters,
// envelopes and mixing. Everything works on mono float buffers at 44100 Hz.
//
//   Samples ping = synth::tone(synth::Wave::Sine, 1200, 1190, 0.4f);
//   synth::decay(ping, 0.15f);
//   synth::mixInto(ping, synth::noise(0.05f), 0, 0.5f);
//   AudioClip clip = synth::makeClip("ping", std::move(ping));
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace synth {

using Samples = std::vector<float>;
constexpr int kSampleRate = AudioClip::kSampleRate;

enum class Wave { Sine, Square, Triangle, Saw };
enum class Filter { LowPass, HighPass, BandPass };

// Attack, decay and release in seconds; sustain is a level held for whatever the
// buffer has left between decay and release.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

// While one of these lives on a thread, the synthesizer there only works out lengths:
// every buffer comes out silent but exactly as long as the real one (for lazy clips).
class LengthsOnly {
 public:
  LengthsOnly();
  ~LengthsOnly();
  LengthsOnly(const LengthsOnly&) = delete;
  LengthsOnly& operator=(const LengthsOnly&) = delete;

 private:
  bool outer_;
};
bool lengthsOnly();

int sampleCount(float seconds);
Samples silence(float seconds);

// A tone whose pitch slides exponentially from startHz to endHz over its length.
// Square and saw are band-limited so high notes do not alias.
Samples tone(Wave wave, float startHz, float endHz, float seconds, float amplitude = 1);
// White noise, deterministic for a given seed.
Samples noise(float seconds, float amplitude = 1, std::uint32_t seed = 1);

// A resonant filter whose cutoff slides exponentially from startHz to endHz.
void sweepFilter(Samples& s, Filter type, float startHz, float endHz, float q = 0.707f);
void filter(Samples& s, Filter type, float hz, float q = 0.707f);

void applyEnvelope(Samples& s, const Envelope& env);
// Exponential fall to 1/e every timeConstant seconds, after a short attack.
void decay(Samples& s, float timeConstant, float attack = 0.001f);
void gain(Samples& s, float factor);
// tanh saturation: louder, punchier transients that never exceed full scale.
void softClip(Samples& s, float drive);
// Cuts the slow offset that makes speakers thump at a clip's start and end.
void removeDc(Samples& s);
// Raised-cosine fades so the first and last samples are exactly zero.
void fadeEdges(Samples& s, float inSeconds, float outSeconds);
void normalize(Samples& s, float peakLevel);
float peak(const Samples& s);

// Adds src into dst starting at offsetSeconds, growing dst if needed.
void mixInto(Samples& dst, const Samples& src, float offsetSeconds = 0, float gain = 1);
Samples mix(const Samples& a, const Samples& b, float gainB = 1);
Samples concat(std::initializer_list<Samples> parts);

// The finishing pass every clip gets: DC removal, peak normalisation and edge fades.
AudioClip makeClip(std::string name, Samples s, float peakLevel = 0.8f);

}  // namespace synth
