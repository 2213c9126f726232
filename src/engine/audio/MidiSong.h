#pragma once
// Music as note data, written out as a Standard MIDI File (format 0) in memory for the
// platform's MIDI player. Times are in beats; the file ends exactly at lengthBeats, so
// a player that loops it loops on the bar.
#include <cstdint>
#include <vector>

struct MidiSong {
  struct Note {
    double beat;    // when it starts
    double length;  // in beats
    int key;        // MIDI key, 60 = middle C
    int velocity;   // 1-127
  };
  struct Part {
    int channel;  // 0-15; 9 is the drum kit
    int program;  // General MIDI instrument, 0-127 (ignored on the drum channel)
    int volume;   // channel volume, 0-127
    std::vector<Note> notes;
  };
  double bpm = 120;
  double lengthBeats = 16;
  std::vector<Part> parts;

  // The whole song as the bytes of a .mid file: 480 ticks a beat, one track.
  std::vector<std::uint8_t> toMidiFile() const;
  double seconds() const { return bpm > 0 ? lengthBeats * 60.0 / bpm : 0; }
};
