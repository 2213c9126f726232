/*
 * Turns the song's parts into a Standard MIDI File in memory. Beats become ticks, each note
 * becomes an on and an off event, and the events are sorted by time before being written as one
 * track of deltas.
 */
#include "engine/audio/MidiSong.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {
constexpr int kTicksPerBeat = 480;

struct Event {
  long tick;
  int order;  // at one tick: set-up first, then note-offs, then note-ons
  std::vector<std::uint8_t> bytes;
};

// Writes seven bits per byte, high group first, with the top bit set on all but the last: 480
// becomes 0x83 0x60.
void putVariable(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t buffer[5];
  int n = 0;
  buffer[n++] = v & 0x7f;
  while (v >>= 7) buffer[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7f));
  while (n) out.push_back(buffer[--n]);
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint8_t clamp7(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 127)); }
}  // namespace

std::vector<std::uint8_t> MidiSong::toMidiFile() const {
  const long end = std::lround(lengthBeats * kTicksPerBeat);
  auto tick = [end](double beat) { return std::clamp(std::lround(beat * kTicksPerBeat), 0L, end); };
  std::vector<Event> events;
  // Tempo is stored as microseconds per beat: 120 beats a minute gives 500,000.
  const std::uint32_t microsPerBeat = static_cast<std::uint32_t>(std::lround(60'000'000.0 / std::max(1.0, bpm)));
  events.push_back({0, 0, {0xff, 0x51, 0x03, std::uint8_t(microsPerBeat >> 16), std::uint8_t(microsPerBeat >> 8), std::uint8_t(microsPerBeat)}});
  for (const Part& part : parts) {
    const std::uint8_t ch = static_cast<std::uint8_t>(std::clamp(part.channel, 0, 15));
    // Channel 9, counted from 0, is General MIDI's percussion channel, so it is sent no program.
    if (ch != 9) events.push_back({0, 0, {std::uint8_t(0xc0 | ch), clamp7(part.program)}});
    events.push_back({0, 0, {std::uint8_t(0xb0 | ch), 7, clamp7(part.volume)}});
    for (const Note& n : part.notes) {
      const long on = tick(n.beat);
      // A note held past the end stops there: the loop starts clean.
      const long off = std::max(on + 1, tick(n.beat + n.length));
      if (on >= end) continue;
      // Velocity is at least 1 because a note-on with velocity 0 means note-off.
      events.push_back({on, 2, {std::uint8_t(0x90 | ch), clamp7(n.key), std::uint8_t(std::clamp(n.velocity, 1, 127))}});
      events.push_back({std::min(off, end), 1, {std::uint8_t(0x80 | ch), clamp7(n.key), 0}});
    }
  }
  // Deltas need rising ticks. Offs precede ons at one tick, so a key repeated without a gap is
  // released before it is struck again.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return std::tie(a.tick, a.order) < std::tie(b.tick, b.order); });

  std::vector<std::uint8_t> track;
  long at = 0;
  for (const Event& e : events) {
    putVariable(track, static_cast<std::uint32_t>(e.tick - at));
    at = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  // The end marker waits until the song's full length, keeping any silence after the last note.
  putVariable(track, static_cast<std::uint32_t>(end - at));
  track.insert(track.end(), {0xff, 0x2f, 0x00});

  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
  putBigEndian(file, 6, 4);
  putBigEndian(file, 0, 2);  // one track
  putBigEndian(file, 1, 2);
  putBigEndian(file, kTicksPerBeat, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  // The track is built separately because its byte length must come before it.
  putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}
