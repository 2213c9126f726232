#pragma once
// The mix of every playing clip into one stream of 16-bit samples. Blows often land
// together: summed as they are, a few stacked hits pass full scale and crackle, so the
// sum goes through a peak limiter. The limiter looks a few milliseconds ahead: the whole
// stream is delayed by that much, and the gain glides down before a peak comes out, so
// no sample is ever flattened against the ceiling and the turn-down has no corner to
// click. The ceiling sits above the loudest single clip, so a sound heard alone comes
// out exactly at its own level, only later by the look-ahead; the gain comes back up
// over a fraction of a second. Music (clips marked as such, or a stream the device
// plays itself and passes to render()) is turned down for a moment under heavy blows so
// that they cut through on a small speaker. Plain code with no device: the sound device
// calls render() from its own thread under a lock, and tests call it directly.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/audio/AudioClip.h"

using VoiceId = std::uint32_t;

class VoiceMixer {
 public:
  // The highest level a mixed sample reaches, as a fraction of full scale.
  static constexpr float kCeiling = 0.96f;
  // How fast the limiter lets a quietened mix back up (time to close ~63% of the gap).
  static constexpr float kReleaseSeconds = 0.08f;
  // How far ahead the limiter looks, which is also how late everything comes out.
  static constexpr float kLookAheadSeconds = 0.003f;
  // Effects above this level duck the music by kDuckGain, for about kDuckSeconds.
  static constexpr float kDuckFrom = 0.45f;
  static constexpr float kDuckGain = 0.5f;  // -6 dB
  static constexpr float kDuckSeconds = 0.18f;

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
  // moves every voice on; finished one-shots are dropped. With music, out already holds
  // that many frames of a music stream, which is ducked with the clips marked as music
  // and mixed under the effects.
  void render(std::int16_t* out, int frames, int channels, bool music = false);
  // Frames between a sample going in and coming out.
  int latencyFrames() const { return lookAhead_; }
  // The limiter's present gain (1 when the mix is under the ceiling).
  float limiterGain() const { return gain_; }
  // The music's present duck gain (1 when no heavy blow is sounding).
  float duckGain() const { return duck_; }

 private:
  struct Voice {
    VoiceId id;
    ClipPtr clip;  // keeps the samples alive
    const std::vector<float>* samples;  // null while the clip is being made
    double position;  // in clip samples
    double step;      // clip samples per output frame
    float gain;
    bool loop;
    bool music;
  };
  void mixVoices(int frames);
  // One frame through the limiter: the frame goes into the delay line, the frame that
  // comes out is written to out.
  void limit(const float* frame, int channels, std::int16_t* out);

  int outputRate_;
  int maxVoices_;
  float releaseFactor_;
  int lookAhead_;  // frames of delay; the gain's smoothing spans this many frames too
  int half_;       // length of each of the two moving averages that smooth the gain
  float fxRelease_, duckAttack_, duckRelease_;
  float fxLevel_ = 0, duck_ = 1;
  std::vector<Voice> voices_;  // oldest first
  std::vector<float> effects_, music_, frame_;
  // Limiter state: the gain each frame needs, a running minimum over the look-ahead, the
  // released gain and two running averages of it, and the delayed frames.
  std::deque<std::pair<long long, float>> minimum_;
  static constexpr std::int64_t kOne = std::int64_t(1) << 30;
  std::vector<std::int64_t> average1_, average2_;
  std::int64_t sum1_ = 0, sum2_ = 0;
  float released_ = kCeiling, held_ = 1, gain_ = 1;
  std::vector<float> delay_;
  long long frameIndex_ = 0;
  int delayChannels_ = 0;
  VoiceId next_ = 1;
};
