#include "engine/audio/SoundBank.h"

#include <algorithm>

#include <cmath>

#include "engine/audio/ClipWorker.h"
#include "engine/core/Log.h"
#include "engine/audio/SoundSynth.h"

using namespace synth;

namespace {
const char* const kBuiltinNames[] = {"click", "clash", "clash2", "clash3", "hit", "hit2", "hit3", "powerhit",
                                     "whoosh", "win", "lose", "countdown", "go", "coin", "explosion",
                                     "slash", "shot", "bigshot", "bowdraw", "twang", "strum", "magic", "punch",
                                     "spring", "thud", "knockout"};

// The same sound played faster (factor > 1, higher and shorter) or slower: blows that
// repeat all fight long need a few voices so they do not sound like one sample.
Samples repitch(const Samples& in, float factor) {
  Samples out;
  if (in.empty() || factor <= 0) return out;
  size_t n = static_cast<size_t>(static_cast<float>(in.size()) / factor);
  if (lengthsOnly()) return Samples(n);
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    float at = static_cast<float>(i) * factor;
    size_t j = static_cast<size_t>(at);
    float t = at - static_cast<float>(j);
    float a = in[std::min(j, in.size() - 1)], b = in[std::min(j + 1, in.size() - 1)];
    out.push_back(a + (b - a) * t);
  }
  return out;
}

// A plucked note: tone with a quick attack, short decay and a release tail.
Samples note(Wave wave, float hz, float seconds, float amplitude, Envelope env) {
  Samples s = tone(wave, hz, hz, seconds, amplitude);
  applyEnvelope(s, env);
  return s;
}

Samples click() {
  Samples s = tone(Wave::Sine, 2400, 900, 0.03f);
  decay(s, 0.006f, 0.0005f);
  Samples tick = noise(0.004f, 0.5f, 7);
  filter(tick, Filter::HighPass, 3000);
  mixInto(s, tick);
  return s;
}

// Metal on metal: inharmonic partials of a struck bar ringing out, over a bright scrape.
Samples clash() {
  const float base = 1180;
  const float ratios[] = {1.0f, 1.006f, 2.76f, 5.40f, 8.93f, 13.34f};
  const float levels[] = {0.8f, 0.5f, 0.55f, 0.4f, 0.25f, 0.15f};
  const float rings[] = {0.22f, 0.2f, 0.14f, 0.08f, 0.05f, 0.03f};
  Samples s = silence(0.7f);
  for (int i = 0; i < 6; ++i) {
    Samples p = tone(Wave::Sine, base * ratios[i], base * ratios[i] * 0.997f, 0.7f, levels[i]);
    decay(p, rings[i], 0.0008f);
    mixInto(s, p);
  }
  Samples scrape = noise(0.08f, 0.9f, 11);
  sweepFilter(scrape, Filter::BandPass, 6000, 3000, 0.9f);
  decay(scrape, 0.015f, 0.0005f);
  mixInto(s, scrape);
  softClip(s, 1.2f);
  return s;
}

// A bright crack for a blow's attack: what a phone's small speaker, which plays almost
// nothing under 300 Hz, still hears of it.
Samples crack(float seconds, float fromHz, float amplitude, std::uint32_t seed) {
  Samples s = noise(seconds, amplitude, seed);
  filter(s, Filter::HighPass, fromHz);
  decay(s, seconds * 0.18f, 0.0002f);
  return s;
}

// A body blow: a falling thump with its harmonics, a knock and a crack on top.
Samples hit() {
  Samples s = tone(Wave::Sine, 190, 80, 0.2f, 0.3f);
  decay(s, 0.04f, 0.002f);
  Samples overtone = tone(Wave::Triangle, 380, 160, 0.12f, 0.5f);
  decay(overtone, 0.03f, 0.001f);
  mixInto(s, overtone);
  Samples knock = noise(0.06f, 1.6f, 23);
  filter(knock, Filter::BandPass, 1100, 1.1f);
  decay(knock, 0.015f, 0.0005f);
  mixInto(s, knock);
  mixInto(s, crack(0.025f, 2200, 1.0f, 29));
  softClip(s, 2.0f);
  return s;
}

Samples powerhit() {
  Samples s = tone(Wave::Sine, 130, 40, 0.5f, 0.22f);
  decay(s, 0.07f, 0.002f);
  Samples grit = tone(Wave::Square, 130, 60, 0.3f, 0.45f);
  filter(grit, Filter::BandPass, 900, 0.7f);
  decay(grit, 0.07f, 0.002f);
  mixInto(s, grit);
  mixInto(s, crack(0.035f, 1500, 1.3f, 31));
  Samples body = noise(0.3f, 1.0f, 37);
  sweepFilter(body, Filter::BandPass, 2500, 400, 0.8f);
  decay(body, 0.05f, 0.001f);
  mixInto(s, body);
  softClip(s, 3.0f);
  return s;
}

// The weight under a hard blow: a deep falling thump whose harmonics carry, with a
// crack on top, no ring.
Samples thud() {
  Samples s = tone(Wave::Sine, 110, 45, 0.4f, 0.25f);
  decay(s, 0.05f, 0.002f);
  Samples growl = tone(Wave::Saw, 110, 50, 0.3f, 0.6f);
  filter(growl, Filter::BandPass, 700, 0.7f);
  decay(growl, 0.05f, 0.001f);
  mixInto(s, growl);
  Samples knock = noise(0.05f, 1.6f, 53);
  filter(knock, Filter::BandPass, 800, 1.0f);
  decay(knock, 0.015f, 0.0005f);
  mixInto(s, knock);
  mixInto(s, crack(0.03f, 1800, 1.0f, 55));
  softClip(s, 2.5f);
  return s;
}

// The knock-out: the hardest blow, slowed down, with the air rushing after it.
Samples knockout() {
  Samples s = repitch(powerhit(), 0.7f);
  Samples tail = thud();
  mixInto(s, tail);
  softClip(s, 2.0f);
  return s;
}

// Air rushing past: noise through a band that sweeps up, swelling then fading.
Samples whoosh() {
  Samples s = noise(0.38f, 1, 41);
  sweepFilter(s, Filter::BandPass, 350, 2600, 1.4f);
  applyEnvelope(s, {0.16f, 0.0f, 1.0f, 0.2f});
  Samples low = noise(0.38f, 0.5f, 43);
  sweepFilter(low, Filter::BandPass, 180, 500, 1.0f);
  applyEnvelope(low, {0.14f, 0.0f, 1.0f, 0.22f});
  mixInto(s, low);
  return s;
}

// A rising major arpeggio ending on a held octave.
Samples win() {
  const float notes[] = {523.25f, 659.25f, 783.99f};
  Samples s;
  for (int i = 0; i < 3; ++i) {
    Samples n = note(Wave::Triangle, notes[i], 0.14f, 1, {0.004f, 0.05f, 0.6f, 0.05f});
    Samples edge = note(Wave::Square, notes[i], 0.14f, 0.25f, {0.004f, 0.05f, 0.5f, 0.05f});
    filter(edge, Filter::LowPass, 3000);
    mixInto(n, edge);
    mixInto(s, n, 0.1f * i);
  }
  Samples top = note(Wave::Triangle, 1046.5f, 0.55f, 1, {0.005f, 0.08f, 0.6f, 0.35f});
  Samples fifth = note(Wave::Triangle, 783.99f, 0.55f, 0.5f, {0.005f, 0.08f, 0.6f, 0.35f});
  Samples sparkle = note(Wave::Sine, 2093.0f, 0.3f, 0.25f, {0.002f, 0.05f, 0.3f, 0.2f});
  mixInto(top, fifth);
  mixInto(top, sparkle, 0.02f);
  mixInto(s, top, 0.3f);
  return s;
}

// A sad descending "wah wah wah waaah".
Samples lose() {
  const float notes[] = {392.0f, 369.99f, 349.23f};
  Samples s;
  for (int i = 0; i < 3; ++i) {
    Samples n = note(Wave::Saw, notes[i], 0.26f, 1, {0.01f, 0.08f, 0.7f, 0.06f});
    sweepFilter(n, Filter::LowPass, 1800, 500, 1.2f);
    mixInto(s, n, 0.28f * i);
  }
  Samples last = tone(Wave::Saw, 329.63f, 277.18f, 0.7f);
  sweepFilter(last, Filter::LowPass, 1800, 250, 1.2f);
  applyEnvelope(last, {0.01f, 0.1f, 0.7f, 0.4f});
  mixInto(s, last, 0.84f);
  return s;
}

Samples countdown() {
  Samples s = note(Wave::Sine, 880, 0.15f, 1, {0.003f, 0.04f, 0.5f, 0.07f});
  mixInto(s, note(Wave::Triangle, 1760, 0.15f, 0.25f, {0.003f, 0.03f, 0.3f, 0.07f}));
  return s;
}

Samples go() {
  Samples s = note(Wave::Square, 1318.5f, 0.42f, 0.6f, {0.004f, 0.08f, 0.6f, 0.22f});
  filter(s, Filter::LowPass, 3500);
  mixInto(s, note(Wave::Sine, 659.25f, 0.42f, 0.6f, {0.004f, 0.08f, 0.6f, 0.22f}));
  return s;
}

// Two quick square notes, the second ringing.
Samples coin() {
  Samples first = tone(Wave::Square, 987.77f, 987.77f, 0.07f, 0.8f);
  applyEnvelope(first, {0.002f, 0.0f, 1.0f, 0.004f});
  Samples second = tone(Wave::Square, 1318.5f, 1318.5f, 0.33f, 0.8f);
  decay(second, 0.1f, 0.002f);
  Samples s = concat({first, second});
  filter(s, Filter::LowPass, 5000);
  return s;
}

Samples explosion() {
  Samples s = noise(1.1f, 1, 53);
  sweepFilter(s, Filter::LowPass, 4000, 150, 0.8f);
  decay(s, 0.3f, 0.003f);
  Samples sub = tone(Wave::Sine, 72, 28, 1.0f, 1.0f);
  decay(sub, 0.25f, 0.003f);
  mixInto(s, sub);
  Samples crackle = noise(0.12f, 0.6f, 59);
  filter(crackle, Filter::HighPass, 1000);
  decay(crackle, 0.03f, 0.0005f);
  mixInto(s, crackle);
  softClip(s, 2.5f);
  return s;
}
// A thin blade cutting air: a short bright swish.
Samples slash() {
  Samples s = noise(0.16f, 1, 51);
  sweepFilter(s, Filter::BandPass, 1800, 7000, 2.0f);
  applyEnvelope(s, {0.03f, 0.0f, 1.0f, 0.1f});
  return s;
}

// A small gun: a sharp crack over a falling thump.
Samples shot() {
  Samples s = noise(0.12f, 1, 53);
  filter(s, Filter::HighPass, 900);
  decay(s, 0.018f, 0.0003f);
  Samples thump = tone(Wave::Sine, 220, 60, 0.15f, 0.9f);
  decay(thump, 0.035f, 0.0005f);
  mixInto(s, thump);
  softClip(s, 2.5f);
  return s;
}

// The heavy shot: the same crack, deeper, with a long rumble.
Samples bigshot() {
  Samples s = repitch(shot(), 0.7f);
  Samples rumble = noise(0.5f, 0.8f, 57);
  sweepFilter(rumble, Filter::LowPass, 1200, 120);
  decay(rumble, 0.12f, 0.002f);
  mixInto(s, rumble);
  softClip(s, 2.0f);
  return s;
}

// A bow string pulled back: a rising creak.
Samples bowdraw() {
  Samples s = tone(Wave::Saw, 90, 160, 0.35f, 0.4f);
  sweepFilter(s, Filter::BandPass, 400, 1200, 3.0f);
  applyEnvelope(s, {0.1f, 0.0f, 1.0f, 0.08f});
  return s;
}

// A loosed string: a low twang that rings out.
Samples twang() {
  Samples s = tone(Wave::Triangle, 180, 150, 0.4f);
  decay(s, 0.09f, 0.001f);
  Samples buzz = tone(Wave::Saw, 360, 300, 0.4f, 0.3f);
  filter(buzz, Filter::LowPass, 1500);
  decay(buzz, 0.05f, 0.001f);
  mixInto(s, buzz);
  return s;
}

// A power chord struck hard and overdriven.
Samples strum() {
  const float notes[] = {110.0f, 164.81f, 220.0f};
  Samples s;
  for (int i = 0; i < 3; ++i) {
    Samples n = tone(Wave::Saw, notes[i], notes[i], 0.8f, 0.6f);
    decay(n, 0.3f, 0.002f);
    mixInto(s, n, 0.012f * i);
  }
  filter(s, Filter::LowPass, 2600);
  softClip(s, 4.0f);
  return s;
}

// A spell: a shimmering upward sweep of bells.
Samples magic() {
  Samples s;
  const float notes[] = {880, 1108.7f, 1318.5f, 1760};
  for (int i = 0; i < 4; ++i) mixInto(s, note(Wave::Sine, notes[i], 0.25f, 0.6f, {0.003f, 0.06f, 0.3f, 0.15f}), 0.05f * i);
  Samples air = noise(0.4f, 0.3f, 59);
  sweepFilter(air, Filter::BandPass, 2000, 8000, 2.0f);
  applyEnvelope(air, {0.05f, 0.0f, 1.0f, 0.2f});
  mixInto(s, air);
  return s;
}

// A glove punch: a padded thud with a slap on the attack.
Samples punch() {
  Samples s = tone(Wave::Sine, 150, 65, 0.2f, 0.25f);
  decay(s, 0.04f, 0.001f);
  Samples pad = noise(0.08f, 1.6f, 61);
  sweepFilter(pad, Filter::BandPass, 1400, 500, 1.0f);
  decay(pad, 0.02f, 0.0005f);
  mixInto(s, pad);
  mixInto(s, crack(0.015f, 2500, 0.5f, 67));
  softClip(s, 2.0f);
  return s;
}

// A springy leap: a quick rising wobble.
Samples spring() {
  Samples s = tone(Wave::Triangle, 200, 800, 0.25f, 0.8f);
  applyEnvelope(s, {0.005f, 0.05f, 0.6f, 0.1f});
  return s;
}
}  // namespace

AudioClip synthesizeBuiltinClip(const std::string& name) {
  // Peaks differ so the sounds sit together: the UI ticks quieter than the blows.
  if (name == "click") return makeClip(name, click(), 0.5f);
  if (name == "clash") return makeClip(name, clash(), 0.8f);
  if (name == "clash2") return makeClip(name, repitch(clash(), 1.12f), 0.78f);
  if (name == "clash3") return makeClip(name, repitch(clash(), 0.9f), 0.8f);
  if (name == "hit") return makeClip(name, hit(), 0.85f);
  if (name == "hit2") return makeClip(name, repitch(hit(), 1.15f), 0.82f);
  if (name == "hit3") return makeClip(name, repitch(hit(), 0.88f), 0.85f);
  if (name == "powerhit") return makeClip(name, powerhit(), 0.95f);
  if (name == "whoosh") return makeClip(name, whoosh(), 0.6f);
  if (name == "win") return makeClip(name, win(), 0.75f);
  if (name == "lose") return makeClip(name, lose(), 0.7f);
  if (name == "countdown") return makeClip(name, countdown(), 0.6f);
  if (name == "go") return makeClip(name, go(), 0.7f);
  if (name == "coin") return makeClip(name, coin(), 0.6f);
  if (name == "explosion") return makeClip(name, explosion(), 0.95f);
  if (name == "slash") return makeClip(name, slash(), 0.6f);
  if (name == "shot") return makeClip(name, shot(), 0.7f);
  if (name == "bigshot") return makeClip(name, bigshot(), 0.9f);
  if (name == "bowdraw") return makeClip(name, bowdraw(), 0.5f);
  if (name == "twang") return makeClip(name, twang(), 0.6f);
  if (name == "strum") return makeClip(name, strum(), 0.8f);
  if (name == "magic") return makeClip(name, magic(), 0.6f);
  if (name == "punch") return makeClip(name, punch(), 0.85f);
  if (name == "spring") return makeClip(name, spring(), 0.6f);
  if (name == "thud") return makeClip(name, thud(), 0.9f);
  if (name == "knockout") return makeClip(name, knockout(), 0.95f);
  AudioClip empty;
  empty.name = name;
  return empty;
}

AudioClip lazyBuiltinClip(const std::string& name) {
  // Even the length waits for first use: most runs hear few of these.
  auto measure = [name] {
    LengthsOnly measuring;
    return synthesizeBuiltinClip(name).samples.size();
  };
  return AudioClip::lazy(name, measure, [name] { return synthesizeBuiltinClip(name).samples; });
}

SoundBank& SoundBank::builtin() {
  static SoundBank bank = [] {
    SoundBank b;
    for (const char* name : kBuiltinNames) b.add(lazyBuiltinClip(name));
    return b;
  }();
  return bank;
}

void SoundBank::synthesizeInBackground() {
  for (auto& [name, clip] : clips_) {
    ClipWorker::shared().makeLater(clip);
    for (const ClipPtr& take : clip->variants) ClipWorker::shared().makeLater(take);
  }
}

void SoundBank::add(ClipPtr clip) {
  if (!clip) return;
  clips_[clip->name] = std::move(clip);
}

void SoundBank::add(AudioClip clip) { add(std::make_shared<const AudioClip>(std::move(clip))); }

ClipPtr SoundBank::get(const std::string& name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  if (!reportedMissing_[name]) {
    reportedMissing_[name] = true;
    Log::warning("No sound named '" + name + "'");
  }
  return nullptr;
}

std::vector<std::string> SoundBank::names() const {
  std::vector<std::string> out;
  for (auto& [name, clip] : clips_) out.push_back(name);
  return out;
}
