#pragma once
// The clock of a network match, the run loop's third front end beside the window's and the
// headless one, which it wraps: while a fight of the match is on, frames last a fixed 1/60 s
// on a real-time beat and the simulation steps only once both players' sticks for the frame
// are in (LockstepSession); otherwise the wrapped clock runs the game as usual. It starts each
// fight as the session says go, with the host's seed and both players' choices, feeds the
// agreed sticks to both fighters, hands the session the state hashes and the result, and
// notices the end: headless the run ends, in a window the game goes back to its menu.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandLine.h"
#include "app/RunLoop.h"
#include "netplay/LockstepSession.h"

class World;

class NetplayClock : public RunFrontEnd {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // What a match starts from: host (on port, 0 any) or join address:port, this player's
  // first choice (the map counts only from a host) and the host's seed.
  struct SessionRequest {
    bool host = false;
    std::string address;
    int port = 0;
    NetProtocol::Choice choice;
    unsigned long long seed = 1;
  };
  // Opens the transport and the session; null, with error set, when it cannot (a port in
  // use, a bad address). From the command line's --host or --join, ready at once.
  static std::unique_ptr<LockstepSession> openSession(const SessionRequest& request, std::string& error);
  static std::unique_ptr<LockstepSession> openSession(const AppOptions& options, std::string& error);

  // inner is the window's or the headless clock; run is the loop this clock is run by. With
  // no session it is the inner clock until startSession (a window's menu asking for one).
  NetplayClock(std::unique_ptr<LockstepSession> session, RunFrontEnd& inner, RunLoop& run);

  // Starts a match from the menu: "" once the session is open, or why it could not be.
  std::string startSession(const SessionRequest& request);
  // Leaves the match, if any, and forgets its session.
  void stopSession();

  bool hasSession() const { return session_ != nullptr; }
  LockstepSession& session() { return *session_; }
  const LockstepSession& session() const { return *session_; }
  // A fight of the match is on screen.
  bool fightLive() const { return fightLive_; }
  // Whether the "waiting for the other player" mark should show now.
  bool waitingMark() const;

  bool hasWindow() const override { return inner_.hasWindow(); }
  bool takeEvents(World& world, bool watching) override { return inner_.takeEvents(world, watching); }
  std::optional<double> advanceClock(World& world) override;
  double scriptSeconds(const World& world) const override { return inner_.scriptSeconds(world); }
  bool frameStarts(World& world, double seconds) override { return inner_.frameStarts(world, seconds); }
  bool stepReady(World& world) override;
  bool frameEnded(World& world) override;
  std::unique_ptr<TapePlayback> play(World& world, FightTape tape) override { return inner_.play(world, std::move(tape)); }
  double wallSeconds(const World& world) const override { return inner_.wallSeconds(world); }
  // The wrapped clock's figures, and the match's: side, delay, round trip, stalls and, when
  // it ended without a result, why.
  void report(const RunLoop& run, RunEnd end, nlohmann::json& line) override;
  int exitStatus(const RunLoop& run) override;

 private:
  void beginFight(World& world);
  void matchOver(World& world);
  // What scene code may show (NetplayStatus), set once a turn.
  void publishStatus() const;

  std::unique_ptr<LockstepSession> session_;
  RunFrontEnd& inner_;
  RunLoop& run_;
  double nextFrameAt_ = 0;
  bool fightLive_ = false;  // a fight of this match is on screen
  bool due_ = false;        // the coming frame is due on the beat
  bool stepped_ = false;    // the frame just run stepped the simulation
  bool lockstep_ = false;   // and it was one of the fight's lockstep frames
  bool over_ = false;       // the match's end has been dealt with
  int fights_ = 0;
};

// Now on the steady clock, in seconds: what the session and the clock count in.
double steadySeconds();
