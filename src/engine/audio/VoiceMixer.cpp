#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace {
float perSample(float seconds, int rate) { return std::exp(-1.0f / (seconds * static_cast<float>(rate))); }
}  // namespace

VoiceMixer::VoiceMixer(int outputRate, int maxVoices)
    : outputRate_(std::max(1, outputRate)),
      maxVoices_(std::max(1, maxVoices)),
      releaseFactor_(perSample(kReleaseSeconds, outputRate_)),
      fxRelease_(perSample(0.05f, outputRate_)),
      duckAttack_(1 - perSample(0.004f, outputRate_)),
      duckRelease_(1 - perSample(kDuckSeconds, outputRate_)) {
  // Two moving averages of half_ frames each smooth the gain over 2*half_-1 frames; the
  // minimum looks as far ahead, and the delay is one frame less.
  half_ = std::max(1, (static_cast<int>(std::lround(kLookAheadSeconds * outputRate_)) + 2) / 2);
  lookAhead_ = 2 * half_ - 2;
  average1_.assign(static_cast<size_t>(half_), kOne);
  sum1_ = kOne * half_;
  average2_.assign(static_cast<size_t>(half_), sum1_);
  sum2_ = sum1_ * half_;
}

VoiceId VoiceMixer::play(const ClipPtr& clip, float gain, bool loop) {
  if (!clip || clip->frameCount() == 0 || clip->sampleRate <= 0) return 0;
  if (static_cast<int>(voices_.size()) >= maxVoices_) voices_.erase(voices_.begin());
  VoiceId id = next_++;
  if (next_ == 0) next_ = 1;
  voices_.push_back({id, clip, clip->ready() ? &clip->data() : nullptr, 0.0, static_cast<double>(clip->sampleRate) / outputRate_,
                     std::clamp(gain, 0.0f, 1.0f), loop, clip->music});
  return id;
}

void VoiceMixer::stop(VoiceId voice) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
                voices_.end());
}

void VoiceMixer::stopAll() { voices_.clear(); }

bool VoiceMixer::isPlaying(VoiceId voice) const {
  return voice != 0 && std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::setGain(VoiceId voice, float gain) {
  for (Voice& v : voices_)
    if (v.id == voice) v.gain = std::clamp(gain, 0.0f, 1.0f);
}

void VoiceMixer::mixVoices(int frames) {
  effects_.assign(static_cast<size_t>(frames), 0.0f);
  music_.assign(static_cast<size_t>(frames), 0.0f);
  for (Voice& v : voices_) {
    if (!v.samples) {
      if (!v.clip->ready()) continue;  // still being made elsewhere: silent, its place kept
      v.samples = &v.clip->data();      // made: returns at once
    }
    std::vector<float>& into = v.music ? music_ : effects_;
    const std::vector<float>& s = *v.samples;
    const double length = static_cast<double>(s.size());
    for (int f = 0; f < frames; ++f) {
      if (v.position >= length) {
        if (!v.loop) break;
        v.position = std::fmod(v.position, length);
      }
      // Linear between neighbouring samples; a clip at the output's rate steps exactly.
      size_t i = static_cast<size_t>(v.position);
      float frac = static_cast<float>(v.position - static_cast<double>(i));
      float a = s[i];
      float b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
      into[static_cast<size_t>(f)] += v.gain * (a + (b - a) * frac);
      v.position += v.step;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.loop && v.samples && v.position >= static_cast<double>(v.samples->size()); }),
                voices_.end());
}

void VoiceMixer::limit(const float* frame, int channels, std::int16_t* out) {
  if (channels != delayChannels_) {
    delayChannels_ = channels;
    delay_.assign(static_cast<size_t>(std::max(1, lookAhead_) * channels), 0.0f);
  }
  float level = 0;
  for (int c = 0; c < channels; ++c) level = std::max(level, std::fabs(frame[c]));
  const float needed = level > kCeiling ? kCeiling / level : 1.0f;
  // The lowest gain any frame in the look-ahead needs (a queue kept rising).
  const long long now = frameIndex_++;
  const int span = 2 * half_ - 1;
  while (!minimum_.empty() && minimum_.back().second >= needed) minimum_.pop_back();
  minimum_.emplace_back(now, needed);
  while (minimum_.front().first <= now - span) minimum_.pop_front();
  const float lowest = minimum_.front().second;
  // Down at once (the averages make that a glide); back up as the level it was turned
  // down for falls away, so that it is fully open again a moment after the stack.
  released_ = std::max(kCeiling / lowest, released_ * releaseFactor_);
  held_ = released_ > kCeiling ? kCeiling / released_ : 1.0f;
  // The averages run in whole fixed-point steps, so they add up exactly: open is exactly 1.
  const size_t slot = static_cast<size_t>(now % half_);
  const std::int64_t step = std::llround(static_cast<double>(held_) * kOne);
  sum1_ += step - average1_[slot];
  average1_[slot] = step;
  sum2_ += sum1_ - average2_[slot];
  average2_[slot] = sum1_;
  gain_ = static_cast<float>(static_cast<double>(sum2_) / (static_cast<double>(kOne) * half_ * half_));

  const size_t at = lookAhead_ > 0 ? static_cast<size_t>((now % lookAhead_) * channels) : 0;
  for (int c = 0; c < channels; ++c) {
    const float delayed = lookAhead_ > 0 ? delay_[at + c] : frame[c];
    if (lookAhead_ > 0) delay_[at + c] = frame[c];
    // The clamp is only a guard against rounding in the running sums.
    const float y = std::clamp(delayed * gain_, -kCeiling, kCeiling);
    out[c] = static_cast<std::int16_t>(std::lround(y * 32767.0f));
  }
}

void VoiceMixer::render(std::int16_t* out, int frames, int channels, bool music) {
  if (frames <= 0 || channels <= 0) return;
  mixVoices(frames);
  frame_.resize(static_cast<size_t>(channels));
  for (int f = 0; f < frames; ++f) {
    const float fx = effects_[static_cast<size_t>(f)];
    // The ducking follows the effects' peak: in at once, out over kDuckSeconds.
    fxLevel_ = std::max(std::fabs(fx), fxLevel_ * fxRelease_);
    const float target = fxLevel_ > kDuckFrom ? kDuckGain : 1.0f;
    duck_ += (target - duck_) * (target < duck_ ? duckAttack_ : duckRelease_);
    for (int c = 0; c < channels; ++c) {
      float m = music_[static_cast<size_t>(f)];
      if (music) m += static_cast<float>(out[f * channels + c]) / 32768.0f;
      frame_[static_cast<size_t>(c)] = fx + m * duck_;
    }
    limit(frame_.data(), channels, out + f * channels);
  }
}
