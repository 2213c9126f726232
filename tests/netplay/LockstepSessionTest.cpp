// Two sessions over the in-memory transport on a made-up clock: set-up, the start, frames in
// lockstep through lost packets, the delay from the round trip, and each way a match ends.
#include <gtest/gtest.h>

#include "engine/platform/NetTransport.h"
#include "netplay/LockstepSession.h"

using namespace NetProtocol;
using State = LockstepSession::State;

namespace {
struct Pair {
  LoopbackTransport* joinerLink = nullptr;
  LoopbackTransport* hostLink = nullptr;
  std::unique_ptr<LockstepSession> host, joiner;
  double now = 0;

  explicit Pair(const std::string& joinerBuild = "build-1", bool skew = false) {
    auto [j, h] = LoopbackTransport::pair();
    joinerLink = j.get(), hostLink = h.get();
    LockstepSession::Settings hs;
    hs.build = "build-1";
    hs.choice = {2, 13, 3, true};
    hs.seed = 42;
    hs.validChoice = [](const Choice& c) { return c.weapon < 21; };
    LockstepSession::Settings js = hs;
    js.build = joinerBuild;
    js.choice = {5, 0, 0, true};
    js.skewHashes = skew;
    host = std::make_unique<LockstepSession>(LockstepSession::Role::Host, std::move(h), hs);
    joiner = std::make_unique<LockstepSession>(LockstepSession::Role::Joiner, std::move(j), js);
  }
  // Both take in and send; the joiner answers `lag` seconds after the host asks, and the
  // host hears it `lag` later.
  void tick(double seconds = 1.0 / 60, double lag = 0) {
    host->update(now);
    joiner->update(now + lag);
    host->update(now + 2 * lag);
    now += std::max(seconds, 2 * lag + 0.001);
  }
  void untilRunning() {
    for (int i = 0; i < 400 && !(host->state() == State::Running && joiner->state() == State::Running); ++i) {
      tick(0.01);
      host->takeFightStart(now);
      joiner->takeFightStart(now);
    }
  }
  // One frame on each side whose sticks are both in; the sticks differ by side and frame.
  void frame(long& ran) {
    for (LockstepSession* s : {host.get(), joiner.get()}) {
      const long f = s->frame() + s->delay();
      s->setLocalInput({static_cast<std::int8_t>(f % 100), static_cast<std::int8_t>(s->localSide()), 0});
      if (!s->frameReady()) continue;
      if (s->frame() % LockstepSession::kHashFrames == 0) s->noteHash(1000 + static_cast<std::uint64_t>(s->frame()));
      s->frameRan(now);
      ++ran;
    }
  }
};
}  // namespace

TEST(LockstepSession, BothSidesStartTogetherAndSeeTheSameSticksThroughLostPackets) {
  Pair p;
  p.untilRunning();
  ASSERT_EQ(p.host->state(), State::Running);
  ASSERT_EQ(p.joiner->state(), State::Running);
  EXPECT_EQ(p.joiner->fight().seed, 42u);
  EXPECT_EQ(p.joiner->fight().map, 3);
  EXPECT_EQ(p.joiner->fight().blue, p.host->choice());
  EXPECT_EQ(p.host->fight().red.weapon, 0);
  EXPECT_EQ(p.host->peerChoice()->skin, 5);
  EXPECT_EQ(p.host->delay(), kMinDelay);  // an instant link
  // Three of every four input packets lost each way: the repeats carry the frames over.
  p.hostLink->loseUnreliable(3, 4);
  p.joinerLink->loseUnreliable(3, 4);
  std::vector<StickInput> seen[2][2];
  long ran = 0;
  for (int i = 0; i < 600 && p.host->frame() < 200; ++i) {
    for (LockstepSession* s : {p.host.get(), p.joiner.get()}) {
      const int at = s == p.host.get() ? 0 : 1;
      if (s->frameReady() && static_cast<long>(seen[at][0].size()) == s->frame())
        for (int side = 0; side < 2; ++side) seen[at][side].push_back(s->inputFor(side));
    }
    p.frame(ran);
    p.tick();
  }
  ASSERT_GE(p.host->frame(), 200);
  ASSERT_GE(seen[1][0].size(), 190u);
  for (int side = 0; side < 2; ++side)
    for (std::size_t f = 0; f < std::min(seen[0][side].size(), seen[1][side].size()); ++f)
      ASSERT_EQ(seen[0][side][f], seen[1][side][f]) << "side " << side << " frame " << f;
  EXPECT_EQ(seen[0][1][10].y, 1);  // red's own stick, sent by the joiner
  EXPECT_EQ(seen[0][0][0], StickInput{});  // the first frames are at rest
  EXPECT_FALSE(p.host->ended());
}

TEST(LockstepSession, TheDelayFollowsHalfTheRoundTripPlusJitterWithinItsBounds) {
  const struct {
    double lag;  // seconds the joiner answers after the host asks, each way
    int delay;
  } cases[] = {{0, 2}, {0.05, 4}, {0.1, 7}, {0.5, 8}};
  for (const auto& c : cases) {
    Pair p;
    for (int i = 0; i < 400 && p.host->state() != State::Starting && p.host->state() != State::Running; ++i)
      p.tick(0.01, c.lag);
    ASSERT_EQ(p.host->state(), State::Starting) << c.lag;
    EXPECT_NEAR(p.host->roundTripSeconds(), 2 * c.lag, 0.002);
    EXPECT_EQ(p.host->delay(), c.delay) << c.lag;
    // The host starts half a round trip after its go.
    EXPECT_FALSE(p.host->takeFightStart(p.host->fightStartsAt() - 0.001));
    EXPECT_TRUE(p.host->takeFightStart(p.host->fightStartsAt()));
  }
}

TEST(LockstepSession, AFrameWaitsForThePeerAndTheMarkShowsAfterHalfASecond) {
  Pair p;
  p.untilRunning();
  long ran = 0;
  for (int i = 0; i < 10; ++i) p.frame(ran), p.tick();
  p.joinerLink->hold(true);  // nothing more comes from the joiner
  for (int i = 0; i < 20; ++i) p.frame(ran), p.tick();
  const long stuckAt = p.host->frame();
  EXPECT_FALSE(p.host->frameReady());
  ASSERT_GT(p.host->waitingSeconds(p.now), 0);
  const double since = p.now - p.host->waitingSeconds(p.now);
  EXPECT_FALSE(p.host->waitingMark(since + 0.4));
  EXPECT_TRUE(p.host->waitingMark(since + 0.6));
  p.joinerLink->hold(false);
  for (int i = 0; i < 5; ++i) p.frame(ran), p.tick();
  EXPECT_GT(p.host->frame(), stuckAt);
  EXPECT_GE(p.host->stats().stalledFrames, 1);
}

TEST(LockstepSession, EachWayAMatchEndsEndsItForBothWithTheReason) {
  {
    SCOPED_TRACE("hashes that differ");
    Pair p("build-1", true);
    p.untilRunning();
    long ran = 0;
    for (int i = 0; i < 120 && !p.host->ended(); ++i) p.frame(ran), p.tick();
    EXPECT_EQ(p.host->endReason(), Reason::OutOfStep);
    EXPECT_EQ(p.joiner->endReason(), Reason::OutOfStep);
    EXPECT_EQ(p.joiner->endMessage(), "the games went out of step");
    EXPECT_LT(p.host->frame(), 2 * LockstepSession::kHashFrames);
  }
  {
    SCOPED_TRACE("another build");
    Pair p("build-2");
    for (int i = 0; i < 20; ++i) p.tick();
    EXPECT_EQ(p.joiner->endReason(), Reason::Version);
    EXPECT_NE(p.joiner->endMessage().find("another version"), std::string::npos);
    EXPECT_NE(p.host->lastRefusal().find("another version"), std::string::npos);
    EXPECT_EQ(p.host->state(), State::Connecting);  // the host waits for a proper joiner
  }
  {
    SCOPED_TRACE("silence");
    Pair p;
    p.untilRunning();
    p.joinerLink->hold(true);
    for (int i = 0; i < 9 * 60; ++i) p.tick();
    EXPECT_FALSE(p.host->ended());
    for (int i = 0; i < 2 * 60; ++i) p.tick();
    EXPECT_EQ(p.host->endReason(), Reason::Silent);
    // The joiner, still hearing the host, is told from the host's side.
    EXPECT_EQ(p.joiner->endMessage(), "the other player heard nothing from this game for too long");
  }
  {
    SCOPED_TRACE("a fight that ends at different frames");
    Pair p;
    p.untilRunning();
    long ran = 0;
    for (int i = 0; i < 20; ++i) p.frame(ran), p.tick();
    p.host->fightEnded();
    for (int i = 0; i < 20; ++i) p.frame(ran), p.tick();
    EXPECT_EQ(p.joiner->endReason(), Reason::OutOfStep);
    EXPECT_EQ(p.host->endReason(), Reason::OutOfStep);
  }
  {
    SCOPED_TRACE("leaving");
    Pair p;
    p.untilRunning();
    p.joiner->leave();
    for (int i = 0; i < 3; ++i) p.tick();
    EXPECT_EQ(p.host->endMessage(), "the other player left the match");
  }
}

TEST(LockstepSession, ARematchStartsTheNextFightOnceBothAsk) {
  Pair p;
  p.untilRunning();
  long ran = 0;
  for (int i = 0; i < 30; ++i) p.frame(ran), p.tick();
  // Both reach the result before the same frame.
  p.host->fightEnded();
  while (p.joiner->frame() < p.host->frame()) p.frame(ran), p.tick();
  p.joiner->fightEnded();
  for (int i = 0; i < 3; ++i) p.tick();
  EXPECT_EQ(p.host->state(), State::AfterFight);
  p.host->wantRematch(true);
  for (int i = 0; i < 3; ++i) p.tick();
  EXPECT_EQ(p.host->state(), State::AfterFight);  // one ask is not enough
  p.joiner->wantRematch(true);
  p.untilRunning();
  EXPECT_EQ(p.joiner->fight().match, 1u);
  EXPECT_NE(p.joiner->fight().seed, 42u);
  EXPECT_EQ(p.joiner->frame(), 0);
}

TEST(LockstepSession, TheSideAheadGivesUpTicksAndTheOtherDoesNot) {
  Pair p;
  p.untilRunning();
  // The joiner's sticks come in, but it runs no frames: the host gets ahead by as many as it
  // has sticks for, the delay's resting frames and the one given.
  for (int i = 0; i < 30; ++i) {
    p.host->setLocalInput({});
    if (p.host->frameReady()) p.host->frameRan(p.now);
    p.joiner->setLocalInput({});
    p.tick();
  }
  EXPECT_EQ(p.host->frame() - p.joiner->frame(), p.host->delay() + 1);
  EXPECT_TRUE(p.host->shouldYield(p.now));
  EXPECT_FALSE(p.host->shouldYield(p.now + 0.01));  // not every tick
  EXPECT_FALSE(p.joiner->shouldYield(p.now));
}

TEST(LockstepSession, AHostLetsGoOfAJoinerThatNeverSaysHello) {
  auto [silent, hostEnd] = LoopbackTransport::pair();
  LockstepSession::Settings s;
  s.build = "build-1";
  LockstepSession host(LockstepSession::Role::Host, std::move(hostEnd), s);
  NetEvent event;
  host.update(0);
  host.update(9);
  while (silent->poll(event)) EXPECT_NE(event.type, NetEvent::Type::Received);
  host.update(11);
  bool refused = false;
  while (silent->poll(event))
    if (event.type == NetEvent::Type::Received)
      if (auto packet = decode(event.data); packet && std::holds_alternative<Bye>(*packet)) refused = true;
  EXPECT_TRUE(refused);
  EXPECT_EQ(host.lastRefusal(), "the host heard no hello in time");
  EXPECT_EQ(host.state(), State::Connecting);
}
