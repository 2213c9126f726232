#include "scenes/MusicThemes.h"

#include <vector>

namespace {
using Note = MidiSong::Note;
using Part = MidiSong::Part;

// General MIDI instruments and drum keys used here.
enum Program {
  kElectricPiano = 4,
  kVibraphone = 11,
  kOverdrivenGuitar = 29,
  kFingeredBass = 33,
  kPickedBass = 34,
  kSynthBass = 38,
  kTremoloStrings = 44,
  kTimpani = 47,
  kStrings = 48,
  kBrass = 61,
  kFlute = 73,
  kSquareLead = 80,
  kSawLead = 81,
};
enum Drum { kKick = 36, kSideStick = 37, kSnare = 38, kLowTom = 45, kMidTom = 47, kHighTom = 50, kClosedHat = 42,
            kOpenHat = 46, kCrash = 49, kRide = 51 };

struct Chord {
  int root;  // MIDI key of the root, around the bass octave
  bool minor;
};

std::vector<int> triad(const Chord& c) { return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7}; }

void add(Part& p, double beat, double length, int key, int velocity) { p.notes.push_back({beat, length, key, velocity}); }

// A drum pattern over one bar: a string per drum, one character per sixteenth ('x' hit,
// 'o' soft hit, '.' rest).
void drumBar(Part& p, double bar, int key, const char* pattern, int loud) {
  for (int i = 0; pattern[i]; ++i) {
    if (pattern[i] == '.') continue;
    add(p, bar * 4 + i * 0.25, 0.2, key, pattern[i] == 'x' ? loud : loud * 3 / 5);
  }
}

// ---- The menu: A minor, calm, electric piano over strings with a flute tune ----
MidiSong menuSong(int arrangement) {
  const int t = arrangement ? 3 : 0;  // the second arrangement sits a minor third higher
  const Chord chords[8] = {{45 + t, true}, {41 + t, false}, {48 + t, false}, {43 + t, false},
                           {45 + t, true}, {41 + t, false}, {43 + t, false}, {40 + t, true}};
  // The tune, as (beat in the song, length, key) of our own.
  const double tune[][3] = {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 72}, {3, 1, 71},  {4, 2, 69},  {6, 1, 72},
                            {7, 1, 74}, {8, 1.5, 76}, {9.5, 0.5, 79}, {10, 2, 76}, {12, 1, 74},  {13, 1, 72},
                            {14, 2, 71}, {16, 1.5, 72}, {17.5, 0.5, 71}, {18, 1, 69}, {19, 1, 72}, {20, 2, 77},
                            {22, 1, 76}, {23, 1, 74}, {24, 1, 74}, {25, 1, 76}, {26, 2, 79},   {28, 3, 76}};
  MidiSong s;
  s.bpm = arrangement ? 92 : 96;
  s.lengthBeats = 32;
  Part keys{0, kElectricPiano, 92, {}}, bass{1, kFingeredBass, 110, {}}, pad{2, kStrings, 62, {}};
  Part lead{3, arrangement ? kVibraphone : kFlute, 88, {}}, drums{9, 0, 80, {}};
  for (int b = 0; b < 8; ++b) {
    const Chord& c = chords[b];
    const double at = b * 4;
    for (int k : triad(c)) {
      add(pad, at, 4, k + 12, 60);
      add(keys, at, 1.4, k + 24, 70);
      add(keys, at + 1.5, 0.5, k + 24, 52);
      add(keys, at + 2, 1.9, k + 24, 64);
    }
    add(bass, at, 1.4, c.root, 92);
    add(bass, at + 1.5, 0.5, c.root + 7, 70);
    add(bass, at + 2, 1.4, c.root + 12, 84);
    add(bass, at + 3.5, 0.5, c.root + 10, 66);
    drumBar(drums, b, kKick, "x.......x.o.....", 78);
    drumBar(drums, b, kSideStick, "....x.......x...", 64);
    drumBar(drums, b, kClosedHat, "o.o.o.o.o.o.o.oo", 58);
  }
  for (const auto& n : tune) add(lead, n[0], n[1], static_cast<int>(n[2]) + t, 86);
  s.parts = {keys, bass, pad, lead, drums};
  return s;
}

// ---- The fight: E minor, driving, power chords, a square lead and full kit ----
MidiSong fightSong(int arrangement) {
  const int t = arrangement ? 5 : 0;  // the second arrangement in A minor
  const Chord chords[8] = {{40 + t, true}, {40 + t, true}, {36 + t, false}, {38 + t, false},
                           {40 + t, true}, {43 + t, false}, {36 + t, false}, {35 + t, false}};
  const double riff[][3] = {{0, 0.5, 64}, {0.5, 0.5, 67}, {1, 0.5, 71}, {1.5, 1, 69}, {2.5, 0.5, 67}, {3, 1, 66},
                            {4, 0.5, 64}, {4.5, 0.5, 67}, {5, 0.5, 71}, {5.5, 0.5, 74}, {6, 2, 76}};
  MidiSong s;
  s.bpm = arrangement ? 136 : 140;
  s.lengthBeats = 32;
  Part guitar{0, kOverdrivenGuitar, 84, {}}, bass{1, kPickedBass, 112, {}}, lead{2, arrangement ? kSawLead : kSquareLead, 76, {}};
  Part brass{3, kBrass, 80, {}}, drums{9, 0, 100, {}};
  for (int b = 0; b < 8; ++b) {
    const Chord& c = chords[b];
    const double at = b * 4;
    // Palm-muted eighths with the accents pushed.
    for (int e = 0; e < 8; ++e) {
      const int v = (e == 0 || e == 3 || e == 6) ? 100 : 70;
      for (int k : {c.root + 12, c.root + 19, c.root + 24}) add(guitar, at + e * 0.5, 0.4, k, v);
      add(bass, at + e * 0.5, 0.45, c.root, v);
    }
    if (b % 4 == 3)
      for (int k : triad(c)) add(brass, at + 3, 0.9, k + 24, 96);
    drumBar(drums, b, kKick, "x.....x.x.....x.", 110);
    drumBar(drums, b, kSnare, "....x.......x..o", 104);
    drumBar(drums, b, kClosedHat, "x.x.x.x.x.x.x.x.", 76);
    if (b % 4 == 0) drumBar(drums, b, kCrash, "x...............", 96);
  }
  // The riff over bars 1-2 and 5-6, an octave up the second time.
  for (int half = 0; half < 2; ++half)
    for (const auto& n : riff) add(lead, half * 16 + n[0], n[1], static_cast<int>(n[2]) + t + 12 * half, 92);
  s.parts = {guitar, bass, lead, brass, drums};
  return s;
}

// ---- Survival: D minor, tense, a synth-bass ostinato under tremolo strings, toms ----
MidiSong survivalSong(int arrangement) {
  const int t = arrangement ? 2 : 0;  // the second arrangement in E minor
  const Chord chords[8] = {{38 + t, true}, {34 + t, false}, {43 + t, true}, {45 + t, false},
                           {38 + t, true}, {34 + t, false}, {36 + t, false}, {45 + t, false}};
  MidiSong s;
  s.bpm = arrangement ? 126 : 120;
  s.lengthBeats = 32;
  Part bass{0, kSynthBass, 104, {}}, strings{1, kTremoloStrings, 80, {}}, brass{2, kBrass, 84, {}};
  Part timpani{3, kTimpani, 96, {}}, drums{9, 0, 96, {}};
  for (int b = 0; b < 8; ++b) {
    const Chord& c = chords[b];
    const double at = b * 4;
    const int steps[8] = {0, 12, 7, 12, 0, 12, 10, 12};
    for (int i = 0; i < 16; ++i) add(bass, at + i * 0.25, 0.2, c.root + steps[i % 8], i % 4 == 0 ? 100 : 72);
    for (int k : triad(c)) add(strings, at, 4, k + 24, 70);
    add(timpani, at, 1, c.root, 100);
    // A brass call every other bar: the chord's fifth falling to its root.
    if (b % 2 == 1) {
      add(brass, at + 2, 0.75, c.root + 31, 96);
      add(brass, at + 2.75, 1.25, c.root + 24, 90);
    }
    drumBar(drums, b, kKick, "x.......x.......", 104);
    drumBar(drums, b, kSnare, "............x...", 92);
    drumBar(drums, b, kRide, "x...x...x...x...", 64);
    if (b % 4 == 3) {
      drumBar(drums, b, kHighTom, "........x.x.....", 96);
      drumBar(drums, b, kMidTom, "............x.x.", 96);
      drumBar(drums, b, kLowTom, "..............xx", 100);
    }
  }
  s.parts = {bass, strings, brass, timpani, drums};
  return s;
}
}  // namespace

MidiSong MusicThemes::menu(int arrangement) { return menuSong(arrangement); }
MidiSong MusicThemes::fight(int arrangement) { return fightSong(arrangement); }
MidiSong MusicThemes::survival(int arrangement) { return survivalSong(arrangement); }
