#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

VoiceMixer::VoiceMixer(int outputRate, int maxVoices)
    : outputRate_(std::max(1, outputRate)),
      maxVoices_(std::max(1, maxVoices)),
      releaseFactor_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, outputRate))))) {}

VoiceId VoiceMixer::play(const ClipPtr& clip, float gain, bool loop) {
  if (!clip || clip->frameCount() == 0 || clip->sampleRate <= 0) return 0;
  if (static_cast<int>(voices_.size()) >= maxVoices_) voices_.erase(voices_.begin());
  VoiceId id = next_++;
  if (next_ == 0) next_ = 1;
  voices_.push_back({id, clip, clip->ready() ? &clip->data() : nullptr, 0.0, static_cast<double>(clip->sampleRate) / outputRate_,
                     std::clamp(gain, 0.0f, 1.0f), loop});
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

void VoiceMixer::render(std::int16_t* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  mix_.assign(static_cast<size_t>(frames), 0.0f);
  for (Voice& v : voices_) {
    if (!v.samples) {
      if (!v.clip->ready()) continue;  // still being made elsewhere: silent, its place kept
      v.samples = &v.clip->data();      // made: returns at once
    }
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
      mix_[static_cast<size_t>(f)] += v.gain * (a + (b - a) * frac);
      v.position += v.step;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.loop && v.samples && v.position >= static_cast<double>(v.samples->size()); }),
                voices_.end());

  for (int f = 0; f < frames; ++f) {
    float x = mix_[static_cast<size_t>(f)];
    // The envelope jumps to any higher peak and falls back slowly: the gain it gives
    // holds this very sample at the ceiling, and recovers without a click.
    envelope_ = std::max(std::fabs(x), envelope_ * releaseFactor_);
    float y = x * limiterGain();
    auto sample = static_cast<std::int16_t>(std::lround(std::clamp(y, -1.0f, 1.0f) * 32767.0f));
    for (int c = 0; c < channels; ++c) out[f * channels + c] = sample;
  }
}
