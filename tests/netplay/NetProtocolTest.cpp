// The packets survive the trip to bytes and back, and anything that is not exactly one
// well-formed packet is refused.
#include <gtest/gtest.h>

#include <cmath>

#include "netplay/NetProtocol.h"

using namespace NetProtocol;

namespace {
// Takes ints so that callers can write plain literals; the cast keeps the low eight bits of each.
std::vector<std::uint8_t> bytesOf(std::initializer_list<int> list) {
  std::vector<std::uint8_t> out;
  for (int v : list) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// Both tests on packets build on this one. It has exactly two sticks, which the malformed cases
// count on when they pad it to seventeen, and they cover both ends of the grid, a button and a
// small step.
Inputs someInputs() {
  Inputs p;
  p.match = 2, p.first = 100, p.running = 98, p.needed = 103;
  p.sticks = {{127, -127, kButtonTouching}, {0, 5, 0}};
  return p;
}
}  // namespace

TEST(NetProtocol, EveryPacketComesBackAsItWasSent) {
  const Choice blue{3, 13, 4, true}, red{1, 0, 0, false};
  // The order matters: the seed check at the end of this test takes the Go packet by its place,
  // packets[5].
  const std::vector<Packet> packets = {
      Hello{kMagic, kVersion, "abc123", blue}, Welcome{kVersion, "abc123", red}, ChoiceUpdate{blue},
      Ping{7}, Pong{7}, Go{0xfedcba9876543210ull, 5, blue, red, 4, 1}, someInputs(),
      Hash{1, 60, 0x0123456789abcdefull}, Result{1, 395}, Rematch{true}, Bye{Reason::OutOfStep, "the games went out of step"}};
  for (const Packet& packet : packets) {
    const std::optional<Packet> back = decode(encode(packet));
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(back) << "type index " << packet.index();
    // Bytes are compared, not fields. A field that encode left out would be missing on both sides
    // and still match, so the checks after the loop read decoded values directly.
    EXPECT_EQ(encode(*back), encode(packet)) << "type index " << packet.index();
  }
  const auto inputs = std::get<Inputs>(*decode(encode(someInputs())));
  EXPECT_EQ(inputs.first, 100u);
  EXPECT_EQ(inputs.sticks, someInputs().sticks);
  EXPECT_EQ(std::get<Go>(*decode(encode(packets[5]))).seed, 0xfedcba9876543210ull);
}

TEST(NetProtocol, MalformedPacketsAreRefused) {
  std::vector<std::uint8_t> inputs = encode(someInputs());
  // Each call changes one byte of a fresh copy, so inputs itself stays well formed for the other
  // cases.
  auto with = [&inputs](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> b = inputs;
    b[at] = value;
    return b;
  };
  // Inputs: type, match (4), first (4), count, sticks (3 each), running (4), needed (4).
  const std::size_t count = 9, firstStick = 10;
  std::vector<std::uint8_t> trailing = inputs;
  trailing.push_back(0);
  std::vector<std::uint8_t> seventeen = with(count, 17);
  // Fifteen more sticks of three bytes join the two already there, so the length agrees with the
  // count of 17 and only the number of sticks is wrong.
  seventeen.insert(seventeen.begin() + firstStick, 45, 0);
  const std::vector<std::uint8_t> go = encode(Go{});
  std::vector<std::uint8_t> goDelay9 = go;
  // The type byte and the eight of the seed come first, which puts the delay at byte 9.
  goDelay9[9] = 9;
  const std::vector<std::uint8_t> hello = encode(Hello{kMagic, kVersion, "ab", {}});
  std::vector<std::uint8_t> helloControlChar = hello;
  // Byte 7 holds the length of the build and byte 8 its first character, here the 'a' of "ab".
  helloControlChar[8] = '\n';
  std::vector<std::uint8_t> helloLongBuild = hello;
  helloLongBuild[7] = 65;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"unknown type", bytesOf({0x7f, 0, 0, 0, 0})},
      {"type 0", bytesOf({0})},
      {"cut short", std::vector<std::uint8_t>(inputs.begin(), inputs.end() - 1)},
      {"a byte too many", trailing},
      {"no sticks", with(count, 0)},
      {"seventeen sticks", seventeen},
      {"a stick step of -128", with(firstStick, 0x80)},
      {"an unknown button", with(firstStick + 2, 0x02)},
      {"a frame beyond the limit", with(8, 0x7f)},
      {"a delay of 9", goDelay9},
      {"a delay of 1", [&] { auto b = go; b[9] = 1; return b; }()},
      {"a control character in the build", helloControlChar},
      {"a build longer than allowed", helloLongBuild},
      {"a flag of 2", bytesOf({10, 2})},
      {"a bye of no known reason", bytesOf({11, 99, 0})},
  };
  for (const auto& c : cases) EXPECT_FALSE(decode(c.bytes)) << c.what;
}

TEST(NetProtocol, SticksGoOnTheGridAndBack) {
  const float reach = 0.25f;
  EXPECT_EQ(quantise(0.25f, -0.25f, reach, 1), (StickInput{127, -127, 1}));
  EXPECT_EQ(quantise(9.0f, -9.0f, reach, 0), (StickInput{127, -127, 0}));  // held to the grid
  EXPECT_EQ(quantise(std::nanf(""), 0, reach, 0xff), (StickInput{0, 0, kKnownButtons}));
  const StickInput s = quantise(0.1f, -0.05f, reach, 0);
  // The tolerance is half a step of reach / 127, so quantise has to round to the nearest step: 0.1
  // lies at 50.8 steps and must give 51, as 50 would be 0.8 of a step off.
  EXPECT_NEAR(stickValue(s.x, reach), 0.1f, reach / 254);
  EXPECT_NEAR(stickValue(s.y, reach), -0.05f, reach / 254);
  // Both devices turn a step into exactly the same number.
  EXPECT_EQ(stickValue(s.x, reach), stickValue(quantise(stickValue(s.x, reach), 0, reach, 0).x, reach));
}
