/*
 * Builds weapon sounds twice, once as the clip the bank hands out and once straight from the
 * synthesizer, and expects the two to agree sample for sample, so synthesis has to give the same
 * result on every call. Peak level and the share of low frequencies are then measured on the fresh
 * samples. The plain blows are fetched from the built-in bank and tested for their low share
 * alone.
 */
#include "scenes/WeaponSounds.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynth.h"

TEST(WeaponSoundsTest, EachSoundKeepsTheLengthItWasTimedByAndIsTheRealSoundWhenHeard) {
  for (const char* name : {"boomerang-throw", "boomerang-catch", "hook-shot", "hook-anchor", "yoyo-burst", "bomb-throw",
                           "fuse", "portal-blue", "portal-orange", "portal-passage", "tick"}) {
    SCOPED_TRACE(name);
    ClipPtr clip = weaponSound(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(weaponSound(name), clip);  // kept in the bank
    AudioClip made = synthesizeWeaponSound(name);
    ASSERT_GT(made.samples.size(), 0u);
    // Measured without making samples; the silent backend times voices by it.
    EXPECT_EQ(clip->frameCount(), made.samples.size());
    EXPECT_EQ(clip->data(), made.samples);
    EXPECT_GT(synth::peak(made.samples), 0.3f);
  }
  // An unknown name gives a null clip here but an empty one from the synthesizer, so the two
  // results are tested differently.
  EXPECT_FALSE(weaponSound("no-such-weapon-sound"));
  EXPECT_TRUE(synthesizeWeaponSound("no-such-weapon-sound").samples.empty());
}

namespace {
// The share of a sound's energy under 300 Hz (a steep low-pass: the filter twice), the
// band a phone's small speaker hardly plays.
double shareBelow300Hz(synth::Samples s) {
  // The total has to be summed first, because the filter changes s in place. Taking s by value
  // keeps the caller's samples whole.
  double all = 0, low = 0;
  for (float v : s) all += double(v) * v;
  synth::filter(s, synth::Filter::LowPass, 300);
  synth::filter(s, synth::Filter::LowPass, 300);
  for (float v : s) low += double(v) * v;
  // Silence has no energy to divide by and counts as 0.
  return all > 0 ? low / all : 0;
}
}  // namespace

TEST(WeaponSoundsTest, EachFamilyHasDistinctTakesThatCarryOnASmallSpeaker) {
  for (const char* name : {"hit-blade", "hit-blunt", "hit-projectile", "hit-bomb", "hit-portal", "swing-blade",
                           "swing-blunt", "swing-projectile"}) {
    SCOPED_TRACE(name);
    ClipPtr family = weaponSound(name);
    ASSERT_TRUE(family);
    EXPECT_EQ(family->name, name);
    ASSERT_EQ(family->variants.size(), 4u);
    std::vector<synth::Samples> takes;
    for (int i = 0; i < 4; ++i) {
      const ClipPtr& take = family->variants[static_cast<size_t>(i)];
      AudioClip made = synthesizeWeaponSoundTake(name, i);
      EXPECT_EQ(take->frameCount(), made.samples.size()) << "take " << i;
      EXPECT_EQ(take->data(), made.samples) << "take " << i;
      EXPECT_GT(synth::peak(made.samples), 0.3f);
      EXPECT_LT(shareBelow300Hz(made.samples), 0.5) << "take " << i;
      // Each take is held against those before it, which covers all six pairs: take 3 meets 0, 1
      // and 2.
      for (const synth::Samples& other : takes) EXPECT_NE(made.samples, other) << "take " << i;
      takes.push_back(made.samples);
    }
  }
  // Takes run from 0 to 3, so 4 is the first index past the end.
  EXPECT_TRUE(synthesizeWeaponSoundTake("hit-blade", 4).samples.empty());
  EXPECT_TRUE(synthesizeWeaponSoundTake("no-such-family", 0).samples.empty());
}

TEST(WeaponSoundsTest, ThePlainBlowsCarryOnASmallSpeakerToo) {
  for (const char* name : {"hit", "hit2", "hit3", "thud", "punch", "powerhit"}) {
    EXPECT_LT(shareBelow300Hz(SoundBank::builtin().get(name)->data()), 0.5) << name;
  }
}
