// The mix of many voices: a sound alone keeps its level, a stack of blows never
// reaches full scale, and the limiter lets go once the stack is over.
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
  for (size_t i = 0; i < s.size(); ++i) {
    ASSERT_EQ(out[2 * i], std::lround(s[i] * 32767)) << "sample " << i;
    ASSERT_EQ(out[2 * i + 1], out[2 * i]);
  }
  EXPECT_EQ(out[2 * s.size()], 0) << "silence after the clip";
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
  for (size_t i = 0; i < 2000; ++i) ASSERT_EQ(heard[i], std::lround(0.5 * 32767)) << "sample " << i;
  EXPECT_EQ(heard[2000], 0);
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
