#include "scenes/WeaponSounds.h"

#include <cmath>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/MathTypes.h"

using namespace synth;

namespace {

// A spinning blade cutting the air: a whoosh chopped by its turns.
Samples boomerangThrow() {
  Samples s = noise(0.5f, 1, 101);
  sweepFilter(s, Filter::BandPass, 500, 1800, 2.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    s[i] *= 0.55f + 0.45f * std::sin(t * 2 * kPi * 14);
  }
  applyEnvelope(s, {0.05f, 0.1f, 0.8f, 0.2f});
  return s;
}

// A wooden clack in the palm.
Samples boomerangCatch() {
  Samples s = tone(Wave::Triangle, 620, 380, 0.09f);
  decay(s, 0.02f, 0.0005f);
  Samples knock = noise(0.03f, 0.6f, 103);
  filter(knock, Filter::BandPass, 1600, 1.5f);
  decay(knock, 0.008f, 0.0003f);
  mixInto(s, knock);
  return s;
}

// The hook leaving: a spring's twang and the rope paying out.
Samples hookShot() {
  Samples s = tone(Wave::Saw, 220, 90, 0.25f, 0.7f);
  filter(s, Filter::LowPass, 1800);
  decay(s, 0.07f, 0.001f);
  Samples zip = noise(0.35f, 0.6f, 107);
  sweepFilter(zip, Filter::BandPass, 3000, 900, 3.0f);
  applyEnvelope(zip, {0.01f, 0.05f, 0.6f, 0.2f});
  mixInto(s, zip, 0.03f);
  return s;
}

// Metal biting into a wall.
Samples hookAnchor() {
  Samples s = tone(Wave::Square, 900, 700, 0.12f, 0.5f);
  filter(s, Filter::BandPass, 2200, 2.0f);
  decay(s, 0.03f, 0.0005f);
  Samples thud = tone(Wave::Sine, 140, 70, 0.15f);
  decay(thud, 0.04f, 0.001f);
  mixInto(s, thud);
  return s;
}

// The yo-yo snapping still: a rising zing into a pop.
Samples yoyoBurst() {
  Samples s = tone(Wave::Sine, 500, 1500, 0.16f, 0.6f);
  applyEnvelope(s, {0.01f, 0.05f, 0.7f, 0.05f});
  Samples pop = noise(0.35f, 1, 109);
  sweepFilter(pop, Filter::LowPass, 3000, 200);
  decay(pop, 0.09f, 0.002f);
  mixInto(s, pop, 0.14f);
  Samples sub = tone(Wave::Sine, 90, 40, 0.3f);
  decay(sub, 0.08f, 0.002f);
  mixInto(s, sub, 0.14f);
  softClip(s, 2.0f);
  return s;
}

// A heavy lob.
Samples bombThrow() {
  Samples s = noise(0.3f, 0.8f, 113);
  sweepFilter(s, Filter::BandPass, 300, 900, 1.2f);
  applyEnvelope(s, {0.06f, 0.05f, 0.6f, 0.15f});
  Samples grunt = tone(Wave::Sine, 160, 110, 0.12f, 0.6f);
  decay(grunt, 0.04f, 0.002f);
  mixInto(s, grunt);
  return s;
}

// A lit fuse hissing and spitting.
Samples fuse() {
  Samples s = noise(0.9f, 0.7f, 127);
  filter(s, Filter::HighPass, 3500);
  Samples spit = noise(0.9f, 1, 131);
  filter(spit, Filter::BandPass, 5000, 4.0f);
  for (size_t i = 0; i < spit.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    spit[i] *= std::sin(t * 2 * kPi * 9) > 0.8f ? 1.0f : 0.1f;
  }
  mixInto(s, spit, 0, 0.6f);
  applyEnvelope(s, {0.02f, 0.0f, 1.0f, 0.15f});
  return s;
}

// A portal opening: a warbling sweep, up for one colour and down for the other.
Samples portalShot(float from, float to) {
  Samples s = tone(Wave::Sine, from, to, 0.35f, 0.8f);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    s[i] *= 0.7f + 0.3f * std::sin(t * 2 * kPi * 30);
  }
  Samples shimmer = tone(Wave::Triangle, from * 2, to * 2, 0.35f, 0.3f);
  mixInto(s, shimmer);
  applyEnvelope(s, {0.01f, 0.08f, 0.6f, 0.15f});
  return s;
}

// Going through: a deep rush with a bright ring.
Samples portalPassage() {
  Samples s = noise(0.5f, 1, 137);
  sweepFilter(s, Filter::BandPass, 2500, 250, 2.5f);
  applyEnvelope(s, {0.02f, 0.1f, 0.6f, 0.25f});
  Samples ring = tone(Wave::Sine, 1320, 660, 0.5f, 0.4f);
  decay(ring, 0.15f, 0.002f);
  mixInto(s, ring);
  return s;
}

// One tick a second when looped: the click, then silence to the second's end.
Samples tick() {
  Samples s = tone(Wave::Square, 1800, 1800, 0.025f, 0.5f);
  filter(s, Filter::LowPass, 4000);
  decay(s, 0.006f, 0.0003f);
  s.resize(kSampleRate, 0.0f);
  return s;
}

AudioClip recipe(const std::string& name) {
  if (name == "boomerang-throw") return makeClip(name, boomerangThrow(), 0.6f);
  if (name == "boomerang-catch") return makeClip(name, boomerangCatch(), 0.5f);
  if (name == "hook-shot") return makeClip(name, hookShot(), 0.7f);
  if (name == "hook-anchor") return makeClip(name, hookAnchor(), 0.6f);
  if (name == "yoyo-burst") return makeClip(name, yoyoBurst(), 0.85f);
  if (name == "bomb-throw") return makeClip(name, bombThrow(), 0.6f);
  if (name == "fuse") return makeClip(name, fuse(), 0.4f);
  if (name == "portal-blue") return makeClip(name, portalShot(420, 1100), 0.6f);
  if (name == "portal-orange") return makeClip(name, portalShot(1100, 420), 0.6f);
  if (name == "portal-passage") return makeClip(name, portalPassage(), 0.7f);
  if (name == "tick") return makeClip(name, tick(), 0.4f);
  return {};
}

}  // namespace

ClipPtr weaponSound(const std::string& name) {
  SoundBank& bank = SoundBank::builtin();
  if (!bank.has(name)) {
    // Only the length now (the silent backend times voices with it); the samples are
    // made when the sound is first played.
    std::size_t frames = 0;
    {
      synth::LengthsOnly measuring;
      AudioClip sized = recipe(name);
      if (sized.name.empty()) return bank.get(name);  // unknown here: the bank's own clips
      frames = sized.samples.size();
    }
    bank.add(AudioClip::lazy(name, frames, [name] { return recipe(name).samples; }));
  }
  return bank.get(name);
}
