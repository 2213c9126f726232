#include "app/FightTape.h"

#include <gtest/gtest.h>

#include "app/TapeTestSupport.h"

namespace {

FightTape sample() {
  FightTape t;
  t.simulation = 7;
  t.seed = 18446744073709551615ull;
  t.draws = 4021;
  t.mode = "two-players";
  t.playerWeapon = 13;
  t.enemyWeapon = 4;
  t.playerSkin = 2;
  t.randomMap = false;
  t.mapIndex = 3;
  t.rotation = 2;
  t.arena = 2;
  t.arenaName = "Map 3 (night)";
  t.effectButton = true;
  t.coins = 1234;
  t.highScore = 7.25f;
  t.time = 12.345678901234567;
  t.fixedTime = 12.34;
  t.realtime = 13.000000000000002;
  t.frame = 740;
  t.physicsStep = 617;
  t.input.held = {Key::Left, Key::PadA};
  t.input.pressed = {Key::Left};
  t.input.axes[{1, 0}] = -0.333333343f;
  t.input.touches[3] = {100.5f, 0.1f};
  t.input.screenSize = {1600, 900};
  t.frameSeconds = {0.0166666675f, 0.0166666675f, 0.0166666675f, 0.0171234f, 0.0f, 0.0166666675f};
  // An advert held the second and third frames: a run of its own, though as long as the first.
  t.frameHeld = {false, true, true};
  using K = FightTape::Event::Kind;
  t.events = {{0, K::PointerDown, 1, 101.25f, 0.1f}, {0, K::PointerMove, 1, 140.3333f, 80.5f},
              {2, K::KeyDown, 4, 0, 0},                {3, K::PointerUp, 1, 140.3333f, 80.5f},
              {3, K::Axis, 17, 0.70710677f, 0},        {4, K::Screen, 0, 1280, 720},
              {4, K::KeyUp, 4, 0, 0}};
  t.hashes = {{0, 0x0123456789abcdefull}, {3, 18446744073709551615ull}, {5, 7}};
  t.result = R"({"result":"You Win","first_hp":0.5})";
  return t;
}

// Every field comes back bit for bit: writing what was read gives the same text.
TEST(FightTape, ReadsBackEveryFieldAndEventExactly) {
  const FightTape t = sample();
  const std::string text = t.encode();
  FightTapeRead r = decodeFightTape(text, 7);
  ASSERT_TRUE(r.tape) << r.error;
  EXPECT_EQ(r.tape->encode(), text);
  EXPECT_EQ(r.tape->simulation, 7);
  EXPECT_EQ(r.tape->arenaName, "Map 3 (night)");
  EXPECT_EQ(r.tape->time, t.time);
  EXPECT_EQ(r.tape->frameSeconds, t.frameSeconds);
  for (size_t f = 0; f < t.frameSeconds.size(); ++f) EXPECT_EQ(r.tape->heldAt(f), t.heldAt(f)) << "frame " << f;
  ASSERT_EQ(r.tape->events.size(), t.events.size());
  EXPECT_EQ(r.tape->events[1].x, 140.3333f);
  EXPECT_EQ(r.tape->events[4].code, 17);
  EXPECT_EQ(r.tape->events[6].frame, 4);
  EXPECT_EQ(r.tape->input.axes.at({1, 0}), -0.333333343f);
  ASSERT_EQ(r.tape->hashes.size(), 3u);
  EXPECT_EQ(r.tape->hashes[0].hash, 0x0123456789abcdefull);
  EXPECT_EQ(r.tape->hashes[1].hash, 18446744073709551615ull);
  EXPECT_EQ(r.tape->hashes[2].frame, 5);
  EXPECT_EQ(r.tape->result, t.result);
}

// Another simulation version's, an older format's, a damaged and a cut-off recording are
// refused whole, each saying why.
TEST(FightTape, ForeignDamagedAndTruncatedRecordingsAreRefused) {
  const std::string good = sample().encode();
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  auto line = [&](const std::string& start) { return good.find("\n" + start) + 1; };
  struct Case {
    const char* name;
    std::string text;
    int simulation;
    const char* says;
  };
  const Case cases[] = {
      {"another simulation version", good, 8, "another simulation version (7; this build plays 8)"},
      {"a digit of the seed changed", replaced("random 1", "random 2"), 7, "damaged"},
      {"a line dropped", good.substr(0, line("0 m1")) + good.substr(line("2 k4")), 7, "damaged"},
      {"the hashes dropped", good.substr(0, line("hashes")) + good.substr(line("result")), 7, "damaged"},
      {"a digit of a hash changed", replaced("0123456789abcdef", "0123456789abcdee"), 7, "damaged"},
      {"cut off mid-event", good.substr(0, line("1 u1") + 4), 7, "cut off"},
      {"cut off in the hashes", good.substr(0, line("3 ffff") + 9), 7, "cut off"},
      {"cut off in the closing line", good.substr(0, good.size() - 3), 7, "cut off"},
      {"the format that named the build", replaced("stickfight-tape 4\nsimulation 7", "stickfight-tape 3\nbuild 9f1ba5ed9e525559"), 7,
       "tape format 3, another format than this build reads (4)"},
      {"not a recording", "hello\n", 7, "not a fight recording"},
      {"empty", "", 7, "not a fight recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightTapeRead r = decodeFightTape(c.text, c.simulation);
    EXPECT_FALSE(r.tape);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
  // Told to, a tape of another simulation version is read (to see whether it still comes
  // out the same).
  EXPECT_TRUE(decodeFightTape(good, 8, true).tape);
}

// Checksummed but wrong inside (a tool wrote it): still refused, never played in part.
TEST(FightTape, AWellSealedTapeThatDoesNotAddUpIsRefused) {
  FightTape late = sample();
  late.events.back().frame = 6;  // after the last of the 6 frames
  FightTape badKey = sample();
  badKey.events[2].code = 999;
  FightTape lateHash = sample();
  lateHash.hashes.back().frame = static_cast<long>(lateHash.frameSeconds.size()) + 1;  // after the frame after the last
  FightTape hashesOutOfOrder = sample();
  std::swap(hashesOutOfOrder.hashes[0], hashesOutOfOrder.hashes[1]);
  const std::string good = sample().encode();
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return resealed(s);
  };
  ASSERT_TRUE(decodeFightTape(resealed(good), 7).tape);
  const std::string texts[] = {
      late.encode(),
      badKey.encode(),
      lateHash.encode(),
      hashesOutOfOrder.encode(),
      edited("0123456789abcdef", "0123456789abcdeg"),   // not hexadecimal
      edited("0123456789abcdef", "123456789abcdef"),    // a digit short
      edited("0123456789abcdef", "0123456789abcdef 1"), // a word more
      edited("hashes 3", "hashes 4"),                   // one more than there are
      edited("hashes 3", "hashes 2"),                   // one left over
      edited("3 ffffffffffffffff", "-3 ffffffffffffffff"),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(text.find("\nhashes")));
    FightTapeRead r = decodeFightTape(text, 7);
    EXPECT_FALSE(r.tape);
    EXPECT_NE(r.error.find("does not read"), std::string::npos) << r.error;
  }
}

// Sealed again after an edit, a tape still holds no more than a fight can: each count,
// clock and length beyond one is refused, saying which, before anything is allocated or
// played (each of these allocated without end, or hung the replay, as it was read).
TEST(FightTape, ACountOrClockNoFightCanHoldIsRefused) {
  const std::string good = sample().encode();
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    return resealed(s);
  };
  const std::string frameRuns = good.substr(good.find("frames "), good.find("events ") - good.find("frames "));
  const std::string clock = "clock 12.345678901234567 12.34 13.000000000000002 740 617 1";
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"a hundred billion frames", edited(frameRuns, "frames 100000000000 1\n0.016666668 100000000000\n"),
       "frames 100000000000"},
      {"fifty million frames of no length", edited(frameRuns, "frames 50000000 1\n0 50000000\n"), "frames 50000000"},
      {"a frame of a year", edited(frameRuns, "frames 5 2\n0.016666668 4\n31536000 1\n"), "seconds of frames"},
      {"every draw of the random source", edited("random 18446744073709551615 4021", "random 1 18446744073709551615"),
       "random draws"},
      {"more draws than its frames make", edited("random 18446744073709551615 4021", "random 1 758785"),
       "random draws"},
      {"the game clock a century on", edited(clock, "clock 3e9 3e9 3e9 740 617 1"), "game clock"},
      {"the physics clock far behind", edited(clock, "clock 1000000 0 1000000 740 617 1"), "physics clock"},
      {"the physics clock ahead", edited(clock, "clock 12.345678901234567 13 13.000000000000002 740 617 1"),
       "physics clock"},
      {"a negative real clock", edited(clock, "clock 12.345678901234567 12.34 -1 740 617 1"), "real clock"},
      {"frames before it beyond a month's", edited(clock, "clock 12.345678901234567 12.34 13 9000000000000 617 1"),
       "frame count"},
      {"a negative physics step count", edited(clock, "clock 12.345678901234567 12.34 13 740 -617 1"),
       "physics step count"},
      {"time a million times faster", edited(clock, "clock 12.345678901234567 12.34 13 740 617 1000000"),
       "time scale"},
      {"more events than frames can hear", edited("events 7", "events 100000000"), "events 100000000"},
      {"an event's step past every frame", edited("\n2 k4 ", "\n9223372036854775807 k4 "), "frames to an event"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightTapeRead r = decodeFightTape(c.text, 7);
    EXPECT_FALSE(r.tape);
    EXPECT_NE(r.error.find("more than a fight can"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
  // The bounds are far from a real fight's: an hour of 240 Hz frames after a week of play.
  FightTape longFight = sample();
  longFight.time = longFight.realtime = longFight.fixedTime = 7 * 24 * 3600.0;
  longFight.frame = 7L * 24 * 3600 * 240;
  longFight.physicsStep = 7L * 24 * 3600 * 50;
  longFight.draws = 100000000000ull;
  longFight.frameSeconds.assign(3600 * 240, 1 / 240.0f);
  FightTapeRead r = decodeFightTape(longFight.encode(), 7);
  EXPECT_TRUE(r.tape) << r.error;
}

}  // namespace
