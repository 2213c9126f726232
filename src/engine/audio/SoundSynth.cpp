/*
 * Builds sounds as mono float buffers and holds the deferred side of AudioClip. Generators such as
 * tone and noise create a buffer, shaping functions change it in place, mixInto and concat combine
 * buffers, and makeClip finishes the result. A lazy clip instead keeps its recipe and runs it on
 * the first call to data(), after its length is settled. Both paths share a per-thread flag, set
 * by LengthsOnly, under which buffers get their real size but no computed sound, so every function
 * that changes a buffer's length must still do so while the flag is on.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

AudioClip AudioClip::lazy(std::string name, std::size_t frames, std::function<std::vector<float>()> make) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.lazy_ = std::make_shared<Lazy>();
  clip.lazy_->frames = frames;
  clip.lazy_->make = std::move(make);
  return clip;
}

// The 0 passed here is a placeholder; lazyFrames() replaces it with the result of measure on first
// use.
AudioClip AudioClip::lazy(std::string name, std::function<std::size_t()> measure, std::function<std::vector<float>()> make) {
  AudioClip clip = lazy(std::move(name), 0, std::move(make));
  clip.lazy_->measure = std::move(measure);
  return clip;
}

std::size_t AudioClip::lazyFrames() const {
  // One thread measures while others wait here, so frames is settled before anyone reads it.
  // Dropping measure afterwards frees whatever it captured.
  std::call_once(lazy_->measured, [this] {
    if (!lazy_->measure) return;  // promised up front
    lazy_->frames = lazy_->measure();
    lazy_->measure = nullptr;
  });
  return lazy_->frames;
}

const std::vector<float>& AudioClip::data() const {
  if (!lazy_) return samples;
  // Must come before the samples are made: the resize below uses frames, which is still 0 for a
  // clip that has not been measured.
  lazyFrames();
  std::call_once(lazy_->once, [this] {
    lazy_->made = lazy_->make();
    // The length was promised up front; the silent backend timed voices with it.
    lazy_->made.resize(lazy_->frames, 0.0f);
    lazy_->make = nullptr;
    // Stored last, with release order, so a thread that sees the flag through an acquire load also
    // sees the finished samples.
    lazy_->ready.store(true, std::memory_order_release);
  });
  return lazy_->made;
}

std::vector<std::int16_t> AudioClip::toPcm16() const {
  const std::vector<float>& samples = data();
  std::vector<std::int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Full scale maps to 32767 and -32767; without the clamp a louder sample would overflow 16
    // bits.
    float v = std::clamp(samples[i], -1.0f, 1.0f);
    out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

namespace synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;
// Per thread, so measuring a clip on one thread does not silence synthesis on another.
thread_local bool t_lengthsOnly = false;

// Band-limiting correction for the discontinuity of a naive square or saw.
double polyBlep(double t, double dt) {
  // t is the phase in cycles and dt the step per sample. Only the samples within one step of the
  // wrap are corrected: at phase 0 this returns -1, which lifts a saw from -1 to 0, the middle of
  // its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Exponential slide for musical pitch and cutoffs; linear when either end is not positive.
double slide(double from, double to, double t) {
  // Equal times cover equal ratios: 200 to 800 Hz is at 400 halfway, not 500.
  if (from > 0 && to > 0) return from * std::pow(to / from, t);
  return from + (to - from) * t;
}
}  // namespace

// The earlier value is kept so that a nested scope, when it ends, leaves the outer one still
// measuring.
LengthsOnly::LengthsOnly() : outer_(t_lengthsOnly) { t_lengthsOnly = true; }
LengthsOnly::~LengthsOnly() { t_lengthsOnly = outer_; }
bool lengthsOnly() { return t_lengthsOnly; }

int sampleCount(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kSampleRate))); }

Samples silence(float seconds) { return Samples(sampleCount(seconds), 0.0f); }

Samples tone(Wave wave, float startHz, float endHz, float seconds, float amplitude) {
  Samples out(sampleCount(seconds));
  if (t_lengthsOnly) return out;
  const double n = static_cast<double>(out.size());
  // A held note: the slide gives its pitch at every sample (pow(1, t) is 1), once.
  const bool held = startHz == endHz;
  const double heldHz = slide(startHz, endHz, 0);
  double phase = 0;  // in cycles
  for (size_t i = 0; i < out.size(); ++i) {
    // Dividing by n - 1 makes the last sample land on endHz; a single-sample buffer would divide
    // by zero.
    double hz = held ? heldHz : slide(startHz, endHz, n > 1 ? i / (n - 1) : 0);
    double dt = std::clamp(hz / kSampleRate, 1e-9, 0.5);
    double v = 0;
    switch (wave) {
      case Wave::Sine: v = std::sin(kTwoPi * phase); break;
      case Wave::Square: {
        v = phase < 0.5 ? 1.0 : -1.0;
        // A square jumps twice a cycle, up at phase 0 and down at 0.5, so the second correction
        // uses the phase shifted by half a cycle.
        v += polyBlep(phase, dt);
        v -= polyBlep(std::fmod(phase + 0.5, 1.0), dt);
        break;
      }
      case Wave::Triangle: {
        // Starts at zero so the first sample does not click.
        double p = phase + 0.25;
        p -= std::floor(p);
        v = 2.0 * std::fabs(2.0 * p - 1.0) - 1.0;
        break;
      }
      case Wave::Saw: v = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
    }
    out[i] = static_cast<float>(v * amplitude);
    phase += dt;
    phase -= std::floor(phase);
  }
  return out;
}

Samples noise(float seconds, float amplitude, std::uint32_t seed) {
  Samples out(sampleCount(seconds));
  if (t_lengthsOnly) return out;
  // Xorshift never leaves zero, so a zero seed would give a constant instead of noise.
  std::uint32_t x = seed ? seed : 0x9e3779b9u;
  for (float& s : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s = (static_cast<float>(x) / 4294967295.0f * 2.0f - 1.0f) * amplitude;
  }
  return out;
}

void sweepFilter(Samples& s, Filter type, float startHz, float endHz, float q) {
  if (t_lengthsOnly) return;
  // Trapezoidal state-variable filter: stays stable while the cutoff moves.
  const double k = 1.0 / std::max(0.05f, q);
  const double n = static_cast<double>(s.size());
  double ic1 = 0, ic2 = 0;
  auto coefficients = [&](double t, double& a1, double& a2, double& a3) {
    // The tangent below shoots up towards half the sample rate, so the cutoff stops at 45% of it,
    // 19845 Hz.
    double hz = std::clamp(slide(startHz, endHz, t), 10.0, kSampleRate * 0.45);
    double g = std::tan(kTwoPi * 0.5 * hz / kSampleRate);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  };
  // A fixed cutoff gives the same coefficients at every sample: worked out once.
  const bool held = startHz == endHz;
  double a1 = 0, a2 = 0, a3 = 0;
  if (held) coefficients(0, a1, a2, a3);
  for (size_t i = 0; i < s.size(); ++i) {
    if (!held) coefficients(n > 1 ? i / (n - 1) : 0, a1, a2, a3);
    double v0 = s[i];
    double v3 = v0 - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    // ic1 and ic2 are the filter's memory, carried to the next sample; v1 is the band-pass output
    // and v2 the low-pass.
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    double out = 0;
    switch (type) {
      case Filter::LowPass: out = v2; break;
      case Filter::BandPass: out = v1; break;
      case Filter::HighPass: out = v0 - k * v1 - v2; break;
    }
    s[i] = static_cast<float>(out);
  }
}

void filter(Samples& s, Filter type, float hz, float q) { sweepFilter(s, type, hz, hz, q); }

void applyEnvelope(Samples& s, const Envelope& env) {
  if (t_lengthsOnly) return;
  const double n = static_cast<double>(s.size());
  const double a = std::max(0.0f, env.attack) * kSampleRate;
  const double d = std::max(0.0f, env.decay) * kSampleRate;
  // A release longer than the buffer is cut to fit. With 0.38 s (16758 samples) and a 0.2 s
  // release (8820), the fade starts at sample 7938.
  const double r = std::min<double>(std::max(0.0f, env.release) * kSampleRate, n);
  const double releaseStart = n - r;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i);
    double level;
    if (t < a)
      level = t / a;
    else if (t < a + d)
      level = 1.0 - (1.0 - env.sustain) * (t - a) / d;
    else
      level = env.sustain;
    // Multiplies the level reached so far, so a release that overlaps the attack or decay still
    // falls smoothly, to exactly zero on the last sample.
    if (t >= releaseStart && r > 0) level *= std::max(0.0, (n - 1 - t) / r);
    s[i] = static_cast<float>(s[i] * level);
  }
}

void decay(Samples& s, float timeConstant, float attack) {
  if (t_lengthsOnly) return;
  // At least one sample of attack, so the first sample is always zero. The fall runs underneath
  // the attack from the start.
  const double a = std::max(1.0, static_cast<double>(attack) * kSampleRate);
  const double perSample = std::exp(-1.0 / (std::max(1e-4f, timeConstant) * kSampleRate));
  double level = 1.0;
  for (size_t i = 0; i < s.size(); ++i) {
    double shaped = i < a ? level * (i / a) : level;
    s[i] = static_cast<float>(s[i] * shaped);
    level *= perSample;
  }
}

void gain(Samples& s, float factor) {
  for (float& v : s) v *= factor;
}

void softClip(Samples& s, float drive) {
  if (drive <= 0 || t_lengthsOnly) return;
  // Scales the curve so that an input of 1 stays 1 while quieter ones rise: at drive 2, 0.1
  // becomes about 0.2.
  const float norm = 1.0f / std::tanh(drive);
  for (float& v : s) v = std::tanh(v * drive) * norm;
}

void removeDc(Samples& s) {
  // One-pole DC blocker (corner near 20 Hz).
  const double r = 1.0 - kTwoPi * 20.0 / kSampleRate;
  double prevIn = 0, prevOut = 0;
  for (float& v : s) {
    double out = v - prevIn + r * prevOut;
    prevIn = v;
    prevOut = out;
    v = static_cast<float>(out);
  }
}

void fadeEdges(Samples& s, float inSeconds, float outSeconds) {
  const size_t n = s.size();
  if (n == 0) return;
  // At least one sample, so even a zero-length fade silences the edge, and at most the whole
  // buffer.
  const size_t in = std::min(n, static_cast<size_t>(std::max(1, sampleCount(inSeconds))));
  const size_t out = std::min(n, static_cast<size_t>(std::max(1, sampleCount(outSeconds))));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * i / in));
  for (size_t i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * i / out));
}

float peak(const Samples& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

void normalize(Samples& s, float peakLevel) {
  float p = peak(s);
  // A silent buffer is left alone rather than divided by almost nothing.
  if (p > 1e-9f) gain(s, peakLevel / p);
}

void mixInto(Samples& dst, const Samples& src, float offsetSeconds, float gainFactor) {
  const size_t offset = static_cast<size_t>(sampleCount(std::max(0.0f, offsetSeconds)));
  // Growth comes before the lengths-only return, or measured clips would come out too short. A 0.7
  // s note mixed in at 0.84 s makes the buffer 1.54 s long.
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  if (t_lengthsOnly) return;
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gainFactor;
}

Samples mix(const Samples& a, const Samples& b, float gainB) {
  Samples out = a;
  mixInto(out, b, 0, gainB);
  return out;
}

Samples concat(std::initializer_list<Samples> parts) {
  Samples out;
  for (const Samples& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

AudioClip makeClip(std::string name, Samples s, float peakLevel) {
  // The order matters: removing the offset changes the peak, so levelling follows it, and the
  // fades come last to leave the ends at zero. None of them changes the length, so measuring skips
  // all three.
  if (!t_lengthsOnly) {
    removeDc(s);
    normalize(s, std::clamp(peakLevel, 0.0f, 1.0f));
    fadeEdges(s, 0.001f, 0.006f);
  }
  AudioClip clip;
  clip.name = std::move(name);
  clip.samples = std::move(s);
  return clip;
}

}  // namespace synth
