#pragma once
// The mix of every playing clip into one stream of 16-bit samples. Blows often land
// together: summed as they are, a few stacked hits pass full scale and crackle, so the
// sum goes through a peak limiter. The limiter's ceiling sits above the loudest single
// clip, so a sound heard alone comes out exactly at its own level; only a stack is
// turned down, at once on its first sample over the ceiling, then back up over a
// fraction of a second. Plain code with no device: the sound device calls render()
// from its own thread under a lock, and tests call it directly.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

using VoiceId = std::uint32_t;

class VoiceMixer {
 public:
  // The highest level a mixed sample reaches, as a fraction of full scale.
  static constexpr float kCeiling = 0.96f;
  // How fast the limiter lets a quietened mix back up (time to close ~63% of the gap).
  static constexpr float kReleaseSeconds = 0.08f;

  explicit VoiceMixer(int outputRate = AudioClip::kSampleRate, int maxVoices = 32);

  // Starts a clip; when every voice is busy the oldest gives way. 0 for an empty clip.
  // Nothing here synthesizes: a lazy clip not made yet (someone else is making it)
  // holds its voice silently and starts from its beginning in the first render after
  // it is ready; until then it counts as playing.
  VoiceId play(const ClipPtr& clip, float gain, bool loop);
  void stop(VoiceId voice);
  void stopAll();
  bool isPlaying(VoiceId voice) const;
  void setGain(VoiceId voice, float gain);
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // Mixes the next frames into out (interleaved, the mono mix on every channel) and
  // moves every voice on; finished one-shots are dropped.
  void render(std::int16_t* out, int frames, int channels);
  // The limiter's present gain (1 when the mix is under the ceiling).
  float limiterGain() const { return envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f; }

 private:
  struct Voice {
    VoiceId id;
    ClipPtr clip;  // keeps the samples alive
    const std::vector<float>* samples;  // null while the clip is being made
    double position;  // in clip samples
    double step;      // clip samples per output frame
    float gain;
    bool loop;
  };

  int outputRate_;
  int maxVoices_;
  float releaseFactor_;
  float envelope_ = 0;  // the mix's peak level, falling back slowly
  std::vector<Voice> voices_;  // oldest first
  std::vector<float> mix_;
  VoiceId next_ = 1;
};
