#include "scenes/MusicLoops.h"

#include <cmath>

#include <memory>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynth.h"
#include "scenes/MusicThemes.h"

namespace {
using synth::Samples;

struct LoopRecipe {
  std::string name;
  float bpm;
  // Root notes of the chords, one per bar (MIDI numbers), and the chord shape above them.
  std::vector<int> roots;
  std::vector<int> shape;
  bool drive;  // the fight's loops: a four-on-the-floor kick and a busier arpeggio
  // The theme with real instruments, where the device plays MIDI; these samples otherwise.
  MidiSong (*song)(int arrangement);
  int arrangement;
};

float hz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

Samples note(synth::Wave wave, int midi, float seconds, float amplitude, float decay) {
  Samples s = synth::tone(wave, hz(midi), hz(midi), seconds, amplitude);
  synth::decay(s, decay, 0.004f);
  return s;
}

// The kick's beater click carries on a small speaker where its low thump does not.
Samples kick() {
  Samples s = synth::tone(synth::Wave::Sine, 150, 55, 0.2f, 1);
  synth::decay(s, 0.06f);
  Samples click = synth::noise(0.01f, 0.5f, 5);
  synth::filter(click, synth::Filter::BandPass, 3000, 1.0f);
  synth::decay(click, 0.002f, 0.0002f);
  synth::mixInto(s, click);
  return s;
}

Samples hat() {
  Samples s = synth::noise(0.05f, 0.5f, 9);
  synth::filter(s, synth::Filter::HighPass, 7000);
  synth::decay(s, 0.015f);
  return s;
}

Samples synthesize(const LoopRecipe& r) {
  const float beat = 60.0f / r.bpm;
  const float bar = beat * 4;
  const float length = bar * r.roots.size();
  Samples mixBuffer = synth::silence(length);
  for (size_t b = 0; b < r.roots.size(); ++b) {
    const float at = bar * b;
    const int root = r.roots[b];
    // Pad: the chord held over the bar, soft and dark.
    Samples pad = synth::silence(bar);
    for (int step : r.shape) synth::mixInto(pad, synth::tone(synth::Wave::Saw, hz(root + step), hz(root + step), bar, 0.12f));
    synth::filter(pad, synth::Filter::LowPass, r.drive ? 2200 : 1600);
    synth::applyEnvelope(pad, {0.25f, 0.2f, 0.8f, 0.3f});
    synth::mixInto(mixBuffer, pad, at);
    // Bass on the beats: a bright saw, so that its harmonics say the note where a small
    // speaker cannot play the fundamental.
    Samples bass = synth::silence(bar);
    for (int q = 0; q < 4; ++q) synth::mixInto(bass, note(synth::Wave::Saw, root - 12, beat, 0.3f, beat * 0.4f), q * beat);
    synth::filter(bass, synth::Filter::LowPass, 1500);
    synth::mixInto(mixBuffer, bass, at);
    // Arpeggio over the chord.
    const int steps = r.drive ? 16 : 8;
    const float step = bar / steps;
    for (int i = 0; i < steps; ++i) {
      const int pitch = root + 12 + r.shape[i % r.shape.size()];
      synth::mixInto(mixBuffer, note(synth::Wave::Square, pitch, step, 0.11f, step * 0.35f), at + i * step);
    }
    // Drums.
    for (int q = 0; q < 4; ++q) {
      if (r.drive || q % 2 == 0) synth::mixInto(mixBuffer, kick(), at + q * beat, 0.5f);
      synth::mixInto(mixBuffer, hat(), at + q * beat + beat * 0.5f, 0.35f);
    }
  }
  // Notes that ring past the end wrap round to the start, so the loop has no seam.
  const size_t loopSamples = static_cast<size_t>(synth::sampleCount(length));
  for (size_t i = loopSamples; i < mixBuffer.size(); ++i) mixBuffer[i - loopSamples] += mixBuffer[i];
  mixBuffer.resize(loopSamples);
  synth::removeDc(mixBuffer);
  synth::normalize(mixBuffer, 0.7f);
  return mixBuffer;
}

// The loop's length is known at once; its samples are made when it is first played, so
// a run without sound never makes them.
AudioClip build(const LoopRecipe& r) {
  const float beat = 60.0f / r.bpm;
  const float bar = beat * 4;
  const float length = bar * r.roots.size();
  AudioClip clip = AudioClip::lazy(r.name, static_cast<size_t>(synth::sampleCount(length)), [r] { return synthesize(r); });
  clip.music = true;  // ducked under heavy blows
  clip.midi = std::make_shared<const std::vector<std::uint8_t>>(r.song(r.arrangement).toMidiFile());
  return clip;
}

ClipPtr loop(const LoopRecipe& recipe) {
  SoundBank& bank = SoundBank::builtin();
  if (!bank.has(recipe.name)) bank.add(build(recipe));
  return bank.get(recipe.name);
}

const std::vector<int> kMinor{0, 3, 7, 10};
const std::vector<int> kMajor{0, 4, 7, 11};
}  // namespace

std::vector<ClipPtr> MusicLoops::menuLoops() {
  return {loop({"music-menu-1", 96, {57, 53, 60, 55}, kMinor, false, MusicThemes::menu, 0}),
          loop({"music-menu-2", 88, {60, 57, 53, 55}, kMajor, false, MusicThemes::menu, 1})};
}

std::vector<ClipPtr> MusicLoops::fightLoops() {
  return {loop({"music-fight-1", 128, {52, 52, 48, 50}, kMinor, true, MusicThemes::fight, 0}),
          loop({"music-fight-2", 136, {57, 55, 53, 52}, kMinor, true, MusicThemes::fight, 1})};
}

std::vector<ClipPtr> MusicLoops::survivalLoops() {
  return {loop({"music-survival-1", 120, {50, 46, 55, 57}, kMinor, true, MusicThemes::survival, 0}),
          loop({"music-survival-2", 126, {52, 48, 57, 59}, kMinor, true, MusicThemes::survival, 1})};
}
