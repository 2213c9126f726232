#include "app/FightTape.h"

#include <gtest/gtest.h>

namespace {

FightTape sample() {
  FightTape t;
  t.build = "abc123";
  t.seed = 18446744073709551615ull;
  t.mode = "two-players";
  t.playerWeapon = 13;
  t.map = 3;
  using K = FightTape::Event::Kind;
  t.events = {{0, K::PointerDown, 1, 101.25f, 0.1f}, {7, K::PointerMove, 1, 140.3333f, 80.5f},
              {9, K::KeyDown, 4, 0, 0},                 {12, K::PointerUp, 1, 140.3333f, 80.5f},
              {12, K::KeyUp, 4, 0, 0}};
  return t;
}

TEST(FightTape, ReadsBackEveryFieldAndEventExactly) {
  FightTape t = sample();
  FightTapeRead r = decodeFightTape(t.encode(), "abc123");
  ASSERT_TRUE(r.tape) << r.error;
  EXPECT_EQ(r.tape->seed, t.seed);
  EXPECT_EQ(r.tape->mode, t.mode);
  EXPECT_EQ(r.tape->playerWeapon, 13);
  EXPECT_EQ(r.tape->map, 3);
  ASSERT_EQ(r.tape->events.size(), t.events.size());
  for (size_t i = 0; i < t.events.size(); ++i) {
    EXPECT_EQ(r.tape->events[i].frame, t.events[i].frame);
    EXPECT_EQ(r.tape->events[i].kind, t.events[i].kind);
    EXPECT_EQ(r.tape->events[i].code, t.events[i].code);
    EXPECT_EQ(r.tape->events[i].x, t.events[i].x);  // bit for bit
    EXPECT_EQ(r.tape->events[i].y, t.events[i].y);
  }
}

// Another build's, a damaged and a cut-off recording are refused whole, each saying why.
TEST(FightTape, ForeignDamagedAndTruncatedRecordingsAreRefused) {
  const std::string good = sample().encode();
  std::string damaged = good;
  damaged[good.find("seed ") + 5] = '2';  // one digit of the seed
  struct Case {
    const char* name;
    std::string text;
    std::string build;
    const char* says;
  };
  const Case cases[] = {
      {"another build", good, "def456", "another build"},
      {"damaged", damaged, "abc123", "damaged"},
      {"cut off mid-event", good.substr(0, good.find("9 3")), "abc123", "cut off"},
      {"cut off in the last line", good.substr(0, good.size() - 3), "abc123", "cut off"},
      {"a line dropped", good.substr(0, good.find("7 1")) + good.substr(good.find("9 3")), "abc123", "damaged"},
      {"not a recording", "hello\n", "abc123", "not a fight recording"},
      {"empty", "", "abc123", "not a fight recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightTapeRead r = decodeFightTape(c.text, c.build);
    EXPECT_FALSE(r.tape);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

}  // namespace
