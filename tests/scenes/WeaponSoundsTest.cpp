#include "scenes/WeaponSounds.h"

#include <gtest/gtest.h>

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
  EXPECT_FALSE(weaponSound("no-such-weapon-sound"));
  EXPECT_TRUE(synthesizeWeaponSound("no-such-weapon-sound").samples.empty());
}
