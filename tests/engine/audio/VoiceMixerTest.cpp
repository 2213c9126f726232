// The mix of many voices: a sound alone keeps its level, a stack of blows never
// reaches full scale without being squared off, the limiter lets go once the stack is
// over, and music ducks under heavy blows.
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/audio/SoundBank.h"

namespace {

std::vector<std::int16_t> render(VoiceMixer& mixer, float seconds, int channels = 1) {
  const int frames = static_cast<int>(seconds * AudioClip::kSampleRate);
  std::vector<std::int16_t> out(static_cast<size_t>(frames * channels));
  // In device-sized blocks, as the sound device asks for them.
  for (int at = 0; at < frames; at += 512)
    mixer.render(out.data() + at * channels, std::min(512, frames - at), channels);
  return out;
}

int peakOf(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(int(v)));
  return p;
}

// Made before it is played, as the clip worker has them by the time blows land.
ClipPtr clip(const std::string& name) {
  ClipPtr c = SoundBank::builtin().get(name);
  c->data();
  return c;
}

TEST(VoiceMixer, AClipAloneComesOutSampleForSampleOnEveryChannel) {
  VoiceMixer mixer;
  ClipPtr clash = clip("clash");
  VoiceId voice = mixer.play(clash, 1, false);
  ASSERT_NE(voice, 0u);
  std::vector<std::int16_t> out = render(mixer, clash->duration() + 0.05f, 2);
  const std::vector<float>& s = clash->data();
  // Late by the limiter's look-ahead, silent before it.
  const size_t late = static_cast<size_t>(mixer.latencyFrames());
  ASSERT_GT(late, 0u);
  for (size_t i = 0; i < 2 * late; ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
  for (size_t i = 0; i < s.size(); ++i) {
    ASSERT_EQ(out[2 * (i + late)], std::lround(s[i] * 32767)) << "sample " << i;
    ASSERT_EQ(out[2 * (i + late) + 1], out[2 * (i + late)]);
  }
  EXPECT_EQ(out[2 * (s.size() + late)], 0) << "silence after the clip";
  EXPECT_FALSE(mixer.isPlaying(voice));
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(VoiceMixer, StackedBlowsStayUnderFullScaleAndTheLimiterLetsGo) {
  const std::vector<std::string> blows = {"hit", "hit2", "hit3", "powerhit", "clash", "clash2", "powerhit", "hit"};
  // The plain sum of these blows, started a few milliseconds apart, goes far past full scale.
  std::vector<float> sum(AudioClip::kSampleRate, 0.0f);
  for (size_t b = 0; b < blows.size(); ++b) {
    const std::vector<float>& s = clip(blows[b])->data();
    for (size_t i = 0; i < s.size() && b * 90 + i < sum.size(); ++i) sum[b * 90 + i] += s[i];
  }
  int over = 0;
  for (float v : sum) over += std::fabs(v) > 1.0f;
  ASSERT_GT(over, 100) << "the fixture must overload a plain sum";

  VoiceMixer mixer;
  std::vector<std::int16_t> out;
  for (const std::string& name : blows) {
    mixer.play(clip(name), 1, false);
    std::vector<std::int16_t> block = render(mixer, 90.0f / AudioClip::kSampleRate);
    out.insert(out.end(), block.begin(), block.end());
  }
  std::vector<std::int16_t> tail = render(mixer, 0.8f);
  out.insert(out.end(), tail.begin(), tail.end());
  EXPECT_LE(peakOf(out), std::lround(VoiceMixer::kCeiling * 32767));
  EXPECT_GT(peakOf(out), 0.9 * 32767) << "the stack is still loud";

  // Half a second of silence later the limiter is open again: a clip alone is untouched.
  render(mixer, 0.5f);
  EXPECT_FLOAT_EQ(mixer.limiterGain(), 1.0f);
  VoiceMixer fresh;
  mixer.play(clip("hit"), 1, false);
  fresh.play(clip("hit"), 1, false);
  EXPECT_EQ(render(mixer, 0.3f), render(fresh, 0.3f));
}

// Runs of at least 8 samples over half scale that stay within 1 LSB: a squared-off top.
int flatRuns(const std::vector<std::int16_t>& s) {
  int runs = 0;
  for (size_t i = 0; i < s.size();) {
    if (std::abs(int(s[i])) < 16384) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    int lo = s[i], hi = s[i];
    for (; j < s.size() && std::abs(int(s[j])) >= 16384; ++j) {
      lo = std::min(lo, int(s[j]));
      hi = std::max(hi, int(s[j]));
      if (hi - lo > 1) break;
    }
    runs += j - i >= 8;
    i = std::max(j, i + 1);
  }
  return runs;
}

// The largest bend from one sample to the next (second difference): a corner in the
// waveform, which is what a gain that changes in a step makes, and what clicks.
int sharpestBend(const std::vector<std::int16_t>& s) {
  int most = 0;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    most = std::max(most, std::abs(int(s[i + 1]) - 2 * int(s[i]) + int(s[i - 1])));
  }
  return most;
}

// A 441 Hz sine (100 samples a cycle) of the given amplitudes, one after the other, each
// change of level eased over one cycle so that the fixture itself has no corner.
ClipPtr sineBursts(const std::vector<std::pair<float, int>>& amplitudeAndCycles) {
  AudioClip c;
  c.name = "bursts";
  float from = 0;
  for (auto [amplitude, cycles] : amplitudeAndCycles) {
    for (int i = 0; i < cycles * 100; ++i) {
      const float ease = i < 100 ? 0.5f - 0.5f * std::cos(3.14159265f * i / 100.0f) : 1.0f;
      c.samples.push_back((from + (amplitude - from) * ease) * std::sin(6.283185307f * i / 100.0f));
    }
    from = amplitude;
  }
  return std::make_shared<const AudioClip>(std::move(c));
}

TEST(VoiceMixer, ABurstOverTheCeilingIsTurnedDownSmoothlyWithoutASquaredTop) {
  // Quiet, then more than twice over the ceiling for 20 ms, then quiet again.
  VoiceMixer mixer;
  mixer.play(sineBursts({{0.5f, 20}, {2.4f, 9}, {0.5f, 40}, {0.0f, 1}}), 1, false);
  std::vector<std::int16_t> out = render(mixer, 0.2f);
  EXPECT_LE(peakOf(out), std::lround(VoiceMixer::kCeiling * 32767));
  EXPECT_GT(peakOf(out), 0.9 * 32767) << "the burst is still the loudest part";
  EXPECT_EQ(flatRuns(out), 0);
  // A sine at the ceiling bends by about 125 LSB a sample at most; the gain's glide may
  // add a little, a step in the gain adds thousands.
  const int sineBend = static_cast<int>(std::lround(VoiceMixer::kCeiling * 32767 * std::pow(6.283185307 / 100, 2)));
  EXPECT_LT(sharpestBend(out), 2 * sineBend);
  // The quiet part before the burst comes out untouched, only later.
  const int late = mixer.latencyFrames();
  for (int i = 100; i < 1500; ++i) ASSERT_NEAR(out[i + late], 0.5 * 32767 * std::sin(6.283185307 * i / 100.0), 1) << i;
}

TEST(VoiceMixer, MusicDucksUnderAHeavyBlowAndComesBack) {
  AudioClip tune;
  tune.name = "tune";
  tune.music = true;
  tune.samples.assign(AudioClip::kSampleRate, 0.3f);
  auto music = std::make_shared<const AudioClip>(std::move(tune));
  // Alone the music keeps its level.
  VoiceMixer mixer;
  mixer.play(music, 1, true);
  EXPECT_NEAR(render(mixer, 0.1f).back(), 0.3 * 32767, 1);
  // A soft tap leaves it be; a heavy blow turns it down at once, for a moment.
  ClipPtr tap = sineBursts({{0.2f, 20}});
  mixer.play(tap, 1, false);
  render(mixer, 0.05f);
  EXPECT_FLOAT_EQ(mixer.duckGain(), 1.0f);
  mixer.play(clip("powerhit"), 1, false);
  render(mixer, 0.02f);
  EXPECT_NEAR(mixer.duckGain(), VoiceMixer::kDuckGain, 0.05f);
  render(mixer, 1.0f);
  EXPECT_GT(mixer.duckGain(), 0.98f);
  // Music the device plays itself, passed in the stream, is ducked the same way.
  VoiceMixer device;
  std::vector<std::int16_t> stream(2 * 512, 8000);
  device.render(stream.data(), 512, 2, true);
  EXPECT_EQ(stream.back(), 8000);
  device.play(clip("powerhit"), 1, false);
  std::fill(stream.begin(), stream.end(), 8000);
  device.render(stream.data(), 512, 2, true);
  EXPECT_LT(device.duckGain(), 0.6f);
}

TEST(VoiceMixer, AClipStillBeingMadeHoldsItsVoiceSilentlyAndStartsFromItsBeginningWhenReady) {
  std::atomic<int> made{0};
  auto late = std::make_shared<const AudioClip>(AudioClip::lazy("late", 2000, [&made] {
    ++made;
    return std::vector<float>(2000, 0.5f);
  }));
  VoiceMixer mixer;
  VoiceId voice = mixer.play(late, 1, false);
  ASSERT_NE(voice, 0u);
  // Rendering neither makes the clip nor moves the voice on while it is not ready.
  std::vector<std::int16_t> waiting = render(mixer, 0.1f);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(peakOf(waiting), 0);
  EXPECT_TRUE(mixer.isPlaying(voice));
  // Made elsewhere (the clip worker's part): the whole clip comes out from its first sample.
  std::thread([&late] { late->data(); }).join();
  std::vector<std::int16_t> heard = render(mixer, 0.1f);
  EXPECT_EQ(made, 1);
  const size_t delay = static_cast<size_t>(mixer.latencyFrames());
  for (size_t i = 0; i < 2000; ++i) ASSERT_EQ(heard[i + delay], std::lround(0.5 * 32767)) << "sample " << i;
  EXPECT_EQ(heard[2000 + delay], 0);
  EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST(VoiceMixer, LoopsGainsAndTheOldestVoiceGivingWay) {
  VoiceMixer mixer(AudioClip::kSampleRate, 2);
  VoiceId loop = mixer.play(clip("whoosh"), 0.5f, true);
  VoiceId first = mixer.play(clip("hit"), 1, false);
  render(mixer, clip("whoosh")->duration() * 2.5f);
  EXPECT_TRUE(mixer.isPlaying(loop)) << "a loop plays until stopped";
  EXPECT_FALSE(mixer.isPlaying(first));

  VoiceId second = mixer.play(clip("clash"), 1, false);
  VoiceId third = mixer.play(clip("clash"), 1, false);
  EXPECT_FALSE(mixer.isPlaying(loop)) << "two voices: the oldest gave way";
  EXPECT_TRUE(mixer.isPlaying(second) && mixer.isPlaying(third));
  mixer.stop(third);
  mixer.setGain(second, 0.25f);
  VoiceMixer full;
  full.play(clip("clash"), 1, false);
  EXPECT_NEAR(peakOf(render(mixer, 0.5f)), 0.25 * peakOf(render(full, 0.5f)), 2);
  mixer.stopAll();
  EXPECT_EQ(mixer.voiceCount(), 0);
  EXPECT_EQ(mixer.play(nullptr, 1, false), 0u);
}

}  // namespace
