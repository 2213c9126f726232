#pragma once
// One network match between two devices, in lockstep with an input delay: a frame runs only
// once both players' sticks for it are in, on both devices alike. The host waits for a
// joiner, both exchange and show their choices, the host measures the round trip, picks the
// delay and says go; then each frame's local stick is sent, repeated in the next packets,
// state hashes are compared every kHashFrames, and the match ends for both with a reason
// the player can read. Knows the game only as choices and stick inputs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/NetTransport.h"
#include "netplay/NetProtocol.h"

class LockstepSession {
 public:
  enum class Role { Host, Joiner };
  enum class State {
    Connecting,  // host: waiting for a joiner; joiner: reaching the host
    SettingUp,   // both in: choices go back and forth, the host measures the round trip
    Starting,    // go was said: the fight starts at fightStartAt (takeFightStart)
    Running,     // frames run in lockstep
    AfterFight,  // the fight came to its result on this device: a rematch may follow
    Ended,       // over for good: endMessage says why
  };

  struct Settings {
    std::string build;             // refused unless the peer's is the same
    NetProtocol::Choice choice;    // this player's choice to begin with
    // Whether a peer's choice names a skin, weapon and arena this build has.
    std::function<bool(const NetProtocol::Choice&)> validChoice;
    std::uint64_t seed = 1;        // the host's: the fights' random source
    double silenceSeconds = 10;    // nothing from the peer this long ends the match
    double connectSeconds = 10;    // a joiner gives up reaching the host after this
    double helloSeconds = 10;      // a host lets go of a joiner that has not said hello by then
    // Reads the steady clock (seconds), to time what arrives during update's wait; without
    // it everything counts as arriving at update's `now`.
    std::function<double()> clock;
    // Test only: the hashes sent are altered, so the peers see the games out of step.
    bool skewHashes = false;
  };

  // State hashes are exchanged before every frame that is a multiple of this.
  static constexpr long kHashFrames = 30;
  // A frame that has waited this long for the peer shows the waiting mark.
  static constexpr double kWaitingMarkSeconds = 0.5;

  LockstepSession(Role role, std::unique_ptr<NetTransport> transport, Settings settings);
  ~LockstepSession();
  LockstepSession(const LockstepSession&) = delete;
  LockstepSession& operator=(const LockstepSession&) = delete;

  // Takes in what arrived and sends what is due; now is seconds on a steady clock. Waits up
  // to waitMs for something to arrive (a clock sleeping to its next tick).
  void update(double now, int waitMs = 0);

  Role role() const { return role_; }
  State state() const { return state_; }
  bool ended() const { return state_ == State::Ended; }
  // Why the match ended, a sentence for both players; empty while it goes on.
  const std::string& endMessage() const { return endMessage_; }
  std::optional<NetProtocol::Reason> endReason() const { return endReason_; }
  // The host's last refusal of a joiner (another version, the game full, not our packets):
  // the host goes on waiting, and may show it.
  const std::string& lastRefusal() const { return lastRefusal_; }
  // Ends the match from this side (the player left); the peer is told.
  void leave(const std::string& message = "you left the match");

  // Set-up. The host's map is the arena; a joiner's map is ignored.
  void setChoice(const NetProtocol::Choice& choice);
  const NetProtocol::Choice& choice() const { return choice_; }
  const std::optional<NetProtocol::Choice>& peerChoice() const { return peerChoice_; }
  // The round trip as measured so far (host), seconds; 0 before any.
  double roundTripSeconds() const;

  // True once per fight, when it is time to load it: host half a round trip after its go,
  // the joiner as the go arrives. fight() holds what it starts with.
  bool takeFightStart(double now);
  const NetProtocol::Go& fight() const { return go_; }
  // When the fight said go to starts (Starting only).
  double fightStartsAt() const { return fightStartAt_; }
  int delay() const { return go_.delay; }
  // The local player's side: the host is blue (0), the joiner red (1).
  int localSide() const { return role_ == Role::Host ? 0 : 1; }

  // Running. frame() is the next frame to run; before running it, give the local stick once
  // (it is used delay() frames later), then run it if frameReady(), with inputFor(side).
  long frame() const { return frame_; }
  void setLocalInput(const NetProtocol::StickInput& input);
  bool frameReady() const;
  NetProtocol::StickInput inputFor(int side) const;
  // The state's hash before frame() ran, when frame() is a multiple of kHashFrames.
  void noteHash(std::uint64_t hash);
  void frameRan(double now);
  // The fight came to its result before frame(): lockstep ends, the peer is told.
  void fightEnded();
  // How long frame() has waited for the peer's stick (0 while not waiting).
  double waitingSeconds(double now) const;
  bool waitingMark(double now) const { return waitingSeconds(now) >= kWaitingMarkSeconds; }
  // Frame-advantage balancing: true when this side is ahead of the peer by enough that the
  // clock should let one tick pass without a frame.
  bool shouldYield(double now);

  // After a fight: both want another, and the host says go again.
  void wantRematch(bool wanted);
  bool peerWantsRematch() const { return peerRematch_; }

  // Figures for the report: frames that had to wait for the peer, the longest wait, the
  // ticks given up to balance.
  struct Stats {
    long stalledFrames = 0;
    double longestWait = 0;
    long yields = 0;
    long framesRun = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  void handle(const NetEvent& event, double now);
  void handlePacket(const NetProtocol::Packet& packet, double now);
  void handleHello(const NetProtocol::Packet& packet);
  void handleWelcome(const NetProtocol::Packet& packet);
  void takeInputs(const NetProtocol::Inputs& inputs, double now);
  void send(const NetProtocol::Packet& packet, NetChannel channel = NetChannel::Reliable);
  void end(NetProtocol::Reason reason, const std::string& message, bool tellPeer);
  void refuse(int peer, NetProtocol::Reason reason, const std::string& message);
  void startFight(const NetProtocol::Go& go, double startAt);
  void sendInputs();
  void hostMaybeGo(double now);
  void compareHashes();

  Role role_;
  std::unique_ptr<NetTransport> transport_;
  Settings settings_;
  State state_ = State::Connecting;
  int peer_ = 0;  // 0: none yet
  bool welcomed_ = false;
  std::string endMessage_, lastRefusal_;
  long badPackets_ = 0;
  std::optional<NetProtocol::Reason> endReason_;
  double started_ = -1, lastHeard_ = 0, lastPing_ = -1e9, now_ = 0;

  NetProtocol::Choice choice_;
  std::optional<NetProtocol::Choice> peerChoice_;
  std::uint32_t pingSequence_ = 0;
  std::map<std::uint32_t, double> pingsOut_;
  std::vector<double> roundTrips_;

  NetProtocol::Go go_;
  bool fightPending_ = false;
  double fightStartAt_ = 0;
  std::uint32_t matches_ = 0;

  long frame_ = 0;
  std::vector<NetProtocol::StickInput> local_, remote_;
  long peerRunning_ = 0, peerNeeded_ = 0;
  double peerRunningAt_ = 0;
  double waitingSince_ = -1;
  double lastYield_ = -1e9;
  std::map<long, std::uint64_t> localHashes_, peerHashes_;
  long resultFrame_ = -1, peerResultFrame_ = -1;
  bool rematch_ = false, peerRematch_ = false;
  Stats stats_;
};

// The state's name, for logs and the JSON line.
const char* stateName(LockstepSession::State state);
