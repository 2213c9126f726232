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

// Each sound's recipe and peak level; the table is also the list of names known here.
struct Recipe {
  const char* name;
  Samples (*make)();
  float peak;
};

const Recipe kRecipes[] = {
    {"boomerang-throw", boomerangThrow, 0.6f},
    {"boomerang-catch", boomerangCatch, 0.5f},
    {"hook-shot", hookShot, 0.7f},
    {"hook-anchor", hookAnchor, 0.6f},
    {"yoyo-burst", yoyoBurst, 0.85f},
    {"bomb-throw", bombThrow, 0.6f},
    {"fuse", fuse, 0.4f},
    {"portal-blue", [] { return portalShot(420, 1100); }, 0.6f},
    {"portal-orange", [] { return portalShot(1100, 420); }, 0.6f},
    {"portal-passage", portalPassage, 0.7f},
    {"tick", tick, 0.4f},
};

const Recipe* findRecipe(const std::string& name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

Samples synthesize(const Recipe& r) { return makeClip(r.name, r.make(), r.peak).samples; }

}  // namespace

AudioClip synthesizeWeaponSound(const std::string& name) {
  const Recipe* r = findRecipe(name);
  if (!r) return {};
  return makeClip(r->name, r->make(), r->peak);
}

ClipPtr weaponSound(const std::string& name) {
  SoundBank& bank = SoundBank::builtin();
  if (!bank.has(name)) {
    const Recipe* r = findRecipe(name);
    if (!r) return bank.get(name);  // unknown here: the bank's own clips
    // Neither the samples nor even the length now: a prefab asks for its sounds when it
    // is built, most are never heard, and the silent backend needs a length only when
    // one is played.
    auto measure = [r] {
      synth::LengthsOnly measuring;
      return synthesize(*r).size();
    };
    bank.add(AudioClip::lazy(name, measure, [r] { return synthesize(*r); }));
  }
  return bank.get(name);
}
