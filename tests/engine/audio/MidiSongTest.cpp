// Note data written as a Standard MIDI File: read back here with a small reader of our
// own, the file holds the tempo, the instruments and every note, and ends on the bar.
#include "engine/audio/MidiSong.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Read {
  int format = -1, tracks = -1, division = -1;
  long endTick = -1;
  std::uint32_t microsPerBeat = 0;
  std::vector<std::vector<std::uint8_t>> events;  // channel messages, in order
  std::vector<long> ticks;                        // each one's time
};

Read readMidi(const std::vector<std::uint8_t>& f) {
  Read r;
  auto be = [&f](size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | f.at(at + i);
    return v;
  };
  EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "MThd");
  r.format = static_cast<int>(be(8, 2));
  r.tracks = static_cast<int>(be(10, 2));
  r.division = static_cast<int>(be(12, 2));
  EXPECT_EQ(std::string(f.begin() + 14, f.begin() + 18), "MTrk");
  const size_t end = 22 + be(18, 4);
  EXPECT_EQ(end, f.size()) << "the track's length covers the rest of the file";
  long tick = 0;
  for (size_t at = 22; at < end;) {
    std::uint32_t delta = 0;
    std::uint8_t b;
    do {
      b = f.at(at++);
      delta = delta << 7 | (b & 0x7f);
    } while (b & 0x80);
    tick += delta;
    const std::uint8_t status = f.at(at);
    if (status == 0xff) {
      const std::uint8_t type = f.at(at + 1), length = f.at(at + 2);
      if (type == 0x51) r.microsPerBeat = be(at + 3, 3);
      if (type == 0x2f) r.endTick = tick;
      at += 3 + length;
      continue;
    }
    const size_t length = (status & 0xf0) == 0xc0 ? 2 : 3;
    r.events.emplace_back(f.begin() + static_cast<long>(at), f.begin() + static_cast<long>(at + length));
    r.ticks.push_back(tick);
    at += length;
  }
  return r;
}

TEST(MidiSong, WritesTempoInstrumentsAndNotesAndEndsExactlyOnTheLoop) {
  MidiSong song;
  song.bpm = 125;
  song.lengthBeats = 8;
  song.parts.push_back({2, 30, 100, {{0, 1, 60, 90}, {1, 1, 60, 80}, {7, 4, 64, 70}, {8, 1, 67, 70}}});
  song.parts.push_back({9, 30, 90, {{0.5, 0.25, 36, 127}}});
  Read r = readMidi(song.toMidiFile());
  EXPECT_EQ(r.format, 0);
  EXPECT_EQ(r.tracks, 1);
  EXPECT_EQ(r.division, 480);
  EXPECT_EQ(r.microsPerBeat, 480000u);  // 60 s / 125
  EXPECT_EQ(r.endTick, 8 * 480) << "the loop is exactly eight beats";

  std::vector<std::vector<std::uint8_t>> setUp, ons, offs;
  std::vector<long> onTicks, offTicks;
  for (size_t i = 0; i < r.events.size(); ++i) {
    const auto& e = r.events[i];
    if ((e[0] & 0xf0) == 0x90) {
      ons.push_back(e);
      onTicks.push_back(r.ticks[i]);
    } else if ((e[0] & 0xf0) == 0x80) {
      offs.push_back(e);
      offTicks.push_back(r.ticks[i]);
    } else {
      setUp.push_back(e);
      EXPECT_EQ(r.ticks[i], 0);
    }
  }
  // The instrument on the melodic channel only; both channels' volumes.
  EXPECT_EQ(setUp, (std::vector<std::vector<std::uint8_t>>{{0xc2, 30}, {0xb2, 7, 100}, {0xb9, 7, 90}}));
  // The note starting on the loop's end is left out; the one held past it stops there.
  EXPECT_EQ(ons, (std::vector<std::vector<std::uint8_t>>{{0x92, 60, 90}, {0x99, 36, 127}, {0x92, 60, 80}, {0x92, 64, 70}}));
  EXPECT_EQ(onTicks, (std::vector<long>{0, 240, 480, 3360}));
  EXPECT_EQ(offTicks, (std::vector<long>{360, 480, 960, 3840}));
  // The repeated C: at tick 480 its first note stops before the second starts.
  size_t off = 0, on = 0;
  for (size_t i = 0; i < r.events.size(); ++i)
    if (r.ticks[i] == 480 && r.events[i][1] == 60) ((r.events[i][0] & 0xf0) == 0x80 ? off : on) = i;
  EXPECT_LT(off, on);
}

}  // namespace
