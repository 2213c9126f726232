#include "scenes/WeaponSounds.h"

#include <cmath>
#include <memory>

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

// ---- Each family's blow and swing, in takes ----
// A take changes the pitch a little, the noise and the balance of the layers: the same
// blow sixty times a fight then sounds like sixty blows. Every blow carries a bright
// attack (a crack, a ring or a click) so that a phone's small speaker, which gives
// almost nothing under 300 Hz, still says what landed.
constexpr int kTakes = 4;
constexpr float kTakePitch[kTakes] = {1.0f, 1.09f, 0.93f, 1.16f};

Samples crack(float seconds, float fromHz, float amplitude, std::uint32_t seed) {
  Samples s = noise(seconds, amplitude, seed);
  filter(s, Filter::HighPass, fromHz);
  decay(s, seconds * 0.18f, 0.0002f);
  return s;
}

Samples thump(float fromHz, float toHz, float seconds, float amplitude, float ring) {
  Samples s = tone(Wave::Sine, fromHz, toHz, seconds, amplitude);
  decay(s, ring, 0.001f);
  return s;
}

// A blade biting: a bright crack, a short metallic ring and a little weight.
Samples bladeHit(int take) {
  const float p = kTakePitch[take];
  Samples s = crack(0.03f, 2500, 1.0f, 201 + take);
  const float ratios[] = {1.0f, 1.52f, 2.41f, 3.9f};
  const float levels[] = {0.35f, 0.25f, 0.18f, 0.1f};
  const float rings[] = {0.09f, 0.07f, 0.05f, 0.03f};
  for (int i = 0; i < 4; ++i) {
    const float hz = 1900 * p * ratios[i];
    mixInto(s, thump(hz, hz * 0.995f, 0.3f, levels[i] * (take % 2 ? 0.8f : 1.0f), rings[i]));
  }
  Samples flesh = noise(0.09f, 0.6f, 211 + take);
  filter(flesh, Filter::BandPass, 900 * p, 1.0f);
  decay(flesh, 0.02f, 0.0005f);
  mixInto(s, flesh);
  mixInto(s, thump(190 * p, 95 * p, 0.12f, 0.45f, 0.03f));
  softClip(s, 1.5f);
  return s;
}

// A blunt thud with a crack on top: the low body has harmonics a small speaker can play.
Samples bluntHit(int take) {
  const float p = kTakePitch[take];
  Samples s = thump(125 * p, 60 * p, 0.25f, 0.3f, 0.03f);
  Samples growl = tone(Wave::Saw, 125 * p, 60 * p, 0.25f, 0.7f);
  filter(growl, Filter::BandPass, 750, 0.7f);
  decay(growl, 0.04f, 0.001f);
  mixInto(s, growl);
  Samples knock = noise(0.07f, 1.6f, 221 + take);
  filter(knock, Filter::BandPass, 950 * p, 1.2f);
  decay(knock, 0.015f, 0.0004f);
  mixInto(s, knock);
  mixInto(s, crack(0.03f, 1800, take == 3 ? 0.8f : 1.1f, 227 + take));
  softClip(s, 2.0f);
  return s;
}

// A shot landing: a sharp click, a pop and a short thump.
Samples projectileHit(int take) {
  const float p = kTakePitch[take];
  Samples s = crack(0.015f, 3000, 0.9f, 231 + take);
  mixInto(s, thump(420 * p, 150 * p, 0.06f, 0.6f, 0.012f));
  mixInto(s, thump(170 * p, 80 * p, 0.12f, 0.3f, 0.025f));
  Samples debris = noise(0.08f, 0.4f, 237 + take);
  filter(debris, Filter::BandPass, 2200 * p, 1.5f);
  decay(debris, 0.02f, 0.001f);
  mixInto(s, debris, 0.004f);
  softClip(s, 1.8f);
  return s;
}

// Caught in a blast: a short boom, its crackle and a sub-drop under both.
Samples bombHit(int take) {
  const float p = kTakePitch[take];
  Samples s = noise(0.5f, 1.0f, 241 + take);
  sweepFilter(s, Filter::BandPass, 3500 * p, 300, 0.7f);
  decay(s, 0.11f, 0.002f);
  mixInto(s, thump(85 * p, 35, 0.45f, 0.35f, 0.08f));
  Samples crackle = noise(0.15f, 1.2f, 247 + take);
  filter(crackle, Filter::HighPass, 1500);
  for (size_t i = 0; i < crackle.size(); ++i)
    crackle[i] *= std::sin(static_cast<float>(i) / kSampleRate * 2 * kPi * (60 + 15 * take)) > 0.6f ? 1.0f : 0.15f;
  decay(crackle, 0.04f, 0.0005f);
  mixInto(s, crackle);
  softClip(s, 2.2f);
  return s;
}

// A portal's charge landing: a falling warbled zap over a soft thump.
Samples portalHit(int take) {
  const float p = kTakePitch[take];
  Samples s = tone(Wave::Square, 1400 * p, 260 * p, 0.2f, 0.5f);
  filter(s, Filter::LowPass, 4000);
  for (size_t i = 0; i < s.size(); ++i) s[i] *= 0.6f + 0.4f * std::sin(static_cast<float>(i) / kSampleRate * 2 * kPi * (38 + 6 * take));
  decay(s, 0.06f, 0.001f);
  mixInto(s, crack(0.012f, 4000, 0.6f, 251 + take));
  mixInto(s, thump(160 * p, 75 * p, 0.12f, 0.45f, 0.03f));
  softClip(s, 1.6f);
  return s;
}

// A blade's swing: a thin bright swish with a faint whistle.
Samples bladeSwing(int take) {
  const float p = kTakePitch[take];
  Samples s = noise(0.15f + 0.01f * take, 1, 261 + take);
  sweepFilter(s, Filter::BandPass, 1800 * p, 6500 * p, 2.2f);
  applyEnvelope(s, {0.03f, 0.0f, 1.0f, 0.09f});
  Samples whistle = tone(Wave::Sine, 2800 * p, 3900 * p, 0.12f, 0.07f);
  applyEnvelope(whistle, {0.03f, 0.0f, 1.0f, 0.07f});
  mixInto(s, whistle, 0.01f);
  return s;
}

// A heavy swing: a broad, lower rush of air that still carries in the mids.
Samples bluntSwing(int take) {
  const float p = kTakePitch[take];
  Samples s = noise(0.3f, 1, 271 + take);
  sweepFilter(s, Filter::BandPass, 450 * p, 1500 * p, 1.1f);
  applyEnvelope(s, {0.13f, 0.0f, 1.0f, 0.15f});
  Samples low = noise(0.3f, 0.5f, 277 + take);
  sweepFilter(low, Filter::BandPass, 200, 450, 1.0f);
  applyEnvelope(low, {0.12f, 0.0f, 1.0f, 0.16f});
  mixInto(s, low);
  return s;
}

// Something small leaving fast: a zip that rises and a whistle that falls.
Samples projectileSwing(int take) {
  const float p = kTakePitch[take];
  Samples s = noise(0.14f, 1, 281 + take);
  sweepFilter(s, Filter::BandPass, 1200 * p, 5000 * p, 4.0f);
  applyEnvelope(s, {0.01f, 0.02f, 0.7f, 0.08f});
  Samples whistle = tone(Wave::Sine, 1900 * p, 650 * p, 0.12f, 0.3f);
  applyEnvelope(whistle, {0.005f, 0.02f, 0.6f, 0.07f});
  mixInto(s, whistle);
  return s;
}

struct FamilyRecipe {
  const char* name;
  Samples (*make)(int take);
  float peak;
};

const FamilyRecipe kFamilies[] = {
    {"hit-blade", bladeHit, 0.85f},          {"hit-blunt", bluntHit, 0.9f},
    {"hit-projectile", projectileHit, 0.8f}, {"hit-bomb", bombHit, 0.9f},
    {"hit-portal", portalHit, 0.8f},         {"swing-blade", bladeSwing, 0.55f},
    {"swing-blunt", bluntSwing, 0.6f},       {"swing-projectile", projectileSwing, 0.55f},
};

const FamilyRecipe* findFamily(const std::string& name) {
  for (const FamilyRecipe& r : kFamilies)
    if (name == r.name) return &r;
  return nullptr;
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

AudioClip synthesizeWeaponSoundTake(const std::string& family, int take) {
  const FamilyRecipe* r = findFamily(family);
  if (!r || take < 0 || take >= kTakes) return {};
  return makeClip(family + "-" + std::to_string(take + 1), r->make(take), r->peak);
}

ClipPtr weaponSound(const std::string& name) {
  SoundBank& bank = SoundBank::builtin();
  if (const FamilyRecipe* f = bank.has(name) ? nullptr : findFamily(name)) {
    // The family holds its takes, each as lazy as any other sound.
    AudioClip family;
    family.name = name;
    for (int take = 0; take < kTakes; ++take) {
      auto measure = [f, take] {
        synth::LengthsOnly measuring;
        return f->make(take).size();
      };
      family.variants.push_back(std::make_shared<const AudioClip>(AudioClip::lazy(
          name + "-" + std::to_string(take + 1), measure, [f, take] { return makeClip(f->name, f->make(take), f->peak).samples; })));
    }
    bank.add(std::move(family));
  }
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
