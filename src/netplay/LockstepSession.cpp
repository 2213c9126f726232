/*
 * Runs a two-player match in which a frame is ready only when both sides' sticks for it are known.
 * update drains the network, checks timeouts, sends pings and inputs and lets the host start a
 * fight. A fight begins when takeFightStart returns true; each frame then needs setLocalInput,
 * frameReady, inputFor for both sides and finally frameRan, with noteHash called before the frame
 * runs, until fightEnded. Stick lists are indexed by frame number, and startFight resets them with
 * the hashes and results. Packets about a fight carry its match number, so leftovers from an
 * earlier one are dropped.
 */
#include "netplay/LockstepSession.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

using namespace NetProtocol;

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
// The host pings this often while measuring, and both sides once a second after.
constexpr double kMeasurePingSeconds = 0.05, kKeepAliveSeconds = 1.0;
// The median covers the last eight round trips, but the first fight may start once five are in.
constexpr std::size_t kRoundTripSamples = 8, kRoundTripsBeforeGo = 5;
// A peer that keeps sending what is no packet of ours is let go.
constexpr long kBadPacketsTolerated = 200;

const char* reasonWord(Reason reason) {
  switch (reason) {
    case Reason::Left: return "left";
    case Reason::Version: return "version";
    case Reason::Full: return "full";
    case Reason::OutOfStep: return "out-of-step";
    case Reason::Silent: return "silent";
    case Reason::BadPacket: return "bad-packet";
    case Reason::BadChoice: return "bad-choice";
  }
  return "?";
}
}  // namespace

const char* stateName(LockstepSession::State state) {
  switch (state) {
    case LockstepSession::State::Connecting: return "connecting";
    case LockstepSession::State::SettingUp: return "setting-up";
    case LockstepSession::State::Starting: return "starting";
    case LockstepSession::State::Running: return "running";
    case LockstepSession::State::AfterFight: return "after-fight";
    case LockstepSession::State::Ended: return "ended";
  }
  return "?";
}

LockstepSession::LockstepSession(Role role, std::unique_ptr<NetTransport> transport, Settings settings)
    : role_(role), transport_(std::move(transport)), settings_(std::move(settings)), choice_(settings_.choice) {}

// Saying goodbye here spares the peer from waiting out its silence limit.
LockstepSession::~LockstepSession() {
  if (!ended()) leave();
}

void LockstepSession::send(const Packet& packet, NetChannel channel) {
  if (peer_ && transport_) transport_->send(peer_, channel, encode(packet));
}

// The first reason stands, since a call on an ended session returns at once. Callers pass tellPeer
// as false when the peer has already said goodbye, has closed the connection or was never reached.
void LockstepSession::end(Reason reason, const std::string& message, bool tellPeer) {
  if (ended()) return;
  if (tellPeer) send(Bye{reason, message});
  if (peer_ && transport_) {
    transport_->disconnect(peer_);
    // Flushed here because update returns before its own flush once the session has ended.
    transport_->flush();
  }
  state_ = State::Ended;
  endReason_ = reason;
  endMessage_ = message;
  Log::info(std::string("Network match ended (") + reasonWord(reason) + "): " + message);
}

void LockstepSession::leave(const std::string& message) {
  end(Reason::Left, message, true);
}

// Turns one peer away while the session goes on waiting or playing.
void LockstepSession::refuse(int peer, Reason reason, const std::string& message) {
  transport_->send(peer, NetChannel::Reliable, encode(Bye{reason, message}));
  transport_->disconnect(peer);
  transport_->flush();
  lastRefusal_ = message;
  Log::info("Network match: a joiner was refused: " + message);
  // Refusing a third player must leave the current match alone, so the handshake data is cleared
  // only when the refused peer is the current one.
  if (peer == peer_) {
    peer_ = 0;
    welcomed_ = false;
    peerChoice_.reset();
    roundTrips_.clear();
    pingsOut_.clear();
  }
}

void LockstepSession::update(double now, int waitMs) {
  now_ = now;
  // The connection limit counts from the first update and not from construction.
  if (started_ < 0) started_ = now;
  if (ended()) return;
  NetEvent event;
  bool first = true;
  // Only the first poll may block for waitMs; the later ones just empty the queue.
  while (!ended() && transport_->poll(event, first ? waitMs : 0)) {
    // That poll may have slept, so the clock is read again. With the old time, round trips and
    // timeouts would be off by up to waitMs.
    if (first && waitMs > 0 && settings_.clock) now = now_ = settings_.clock();
    first = false;
    handle(event, now);
  }
  // The same correction for a wait that ended without an event.
  if (first && waitMs > 0 && settings_.clock) now = now_ = settings_.clock();
  if (ended()) return;

  if (role_ == Role::Joiner && !welcomed_ && now - started_ > settings_.connectSeconds) {
    end(Reason::Silent, "no game answered at that address", false);
    return;
  }
  // A joiner that connects and says nothing would keep the game from everyone else.
  if (role_ == Role::Host && peer_ && !welcomed_ && now - lastHeard_ > settings_.helloSeconds) {
    refuse(peer_, Reason::BadPacket, "the host heard no hello in time");
    return;
  }
  // Both sides send pings once welcomed, so a quiet menu does not count as silence.
  if (welcomed_ && now - lastHeard_ > settings_.silenceSeconds) {
    end(Reason::Silent, "nothing came from the other player for " +
                            std::to_string(static_cast<int>(settings_.silenceSeconds)) + " seconds",
        true);
    return;
  }
  if (welcomed_) {
    // The host pings twenty times a second until eight round trips are in, so that a ready pair
    // need not wait long for the five that a first fight needs.
    const bool measuring = role_ == Role::Host && state_ == State::SettingUp && roundTrips_.size() < kRoundTripSamples;
    if (now - lastPing_ >= (measuring ? kMeasurePingSeconds : kKeepAliveSeconds)) {
      lastPing_ = now;
      pingsOut_[++pingSequence_] = now;
      // The cap keeps pings that are never answered from piling up.
      if (pingsOut_.size() > 32) pingsOut_.erase(pingsOut_.begin());
      send(Ping{pingSequence_});
    }
  }
  // A wait is counted only when this side's stick is present and the peer's is missing. The start
  // time is kept until frameRan closes the wait.
  if (state_ == State::Running && !frameReady() && frame_ < static_cast<long>(local_.size()) && waitingSince_ < 0)
    waitingSince_ = now;
  // Inputs go out every tick, new or not: they carry what this side still needs, and after
  // its result this side still serves a peer that is behind.
  if (state_ == State::Running || (state_ == State::AfterFight && peerResultFrame_ < 0)) sendInputs();
  hostMaybeGo(now);
  transport_->flush();
}

void LockstepSession::handle(const NetEvent& event, double now) {
  switch (event.type) {
    case NetEvent::Type::Connected:
      if (role_ == Role::Host) {
        // Another peer is refused while the first holds the place, even if that one has not yet
        // said hello.
        if (peer_ && peer_ != event.peer) {
          refuse(event.peer, Reason::Full, "this game already has its two players");
          return;
        }
        peer_ = event.peer;
        lastHeard_ = now;
      } else {
        peer_ = event.peer;
        lastHeard_ = now;
        send(Hello{kMagic, kVersion, settings_.build, choice_});
      }
      return;
    case NetEvent::Type::Disconnected:
      if (event.peer != peer_) return;
      if (role_ == Role::Host && !welcomed_) {
        peer_ = 0;  // a joiner that never said hello: wait for the next
        return;
      }
      end(Reason::Left, welcomed_ ? "the other player left the match" : "the host closed the connection", false);
      return;
    case NetEvent::Type::Received:
      break;
  }
  if (event.peer != peer_) return;  // a refused peer's last words
  std::optional<Packet> packet = decode(event.data);
  if (!packet) {
    if (!welcomed_ && role_ == Role::Host) {
      refuse(event.peer, Reason::BadPacket, "that is not a packet of this game");
      return;
    }
    // Logged once, so a stream of bad packets cannot flood the log.
    if (++badPackets_ == 1) Log::info("Network match: a packet that is not ours was dropped");
    if (badPackets_ > kBadPacketsTolerated)
      end(Reason::BadPacket, "the other side keeps sending packets this game does not know", true);
    return;
  }
  // Undecodable data has returned above, so it does not hold off the silence limit.
  lastHeard_ = now;
  handlePacket(*packet, now);
}

namespace {
std::string versionMessage(const std::string& theirs) {
  return "the other player has another version of the game (build " + theirs.substr(0, 12) + "); both need the same one";
}
}  // namespace

// The host's first word from a joiner: its hello, or a refusal.
void LockstepSession::handleHello(const Packet& packet) {
  const Hello* hello = std::get_if<Hello>(&packet);
  if (!hello || hello->magic != kMagic) {
    refuse(peer_, Reason::BadPacket, "a joiner must say hello first");
    return;
  }
  // Both the protocol version and the build must match, because lockstep needs the two games to
  // compute the same frames.
  if (hello->version != kVersion || hello->build != settings_.build) {
    refuse(peer_, Reason::Version, versionMessage(settings_.build) + "; the host's is " + settings_.build.substr(0, 12));
    // Replaces the text that refuse stored, which was worded for the joiner, with one that makes
    // sense to the host.
    lastRefusal_ = "a player with another version of the game (build " + hello->build.substr(0, 12) +
                   ") tried to join; both need the same one";
    return;
  }
  if (settings_.validChoice && !settings_.validChoice(hello->choice)) {
    refuse(peer_, Reason::BadChoice, "the host's game has no such skin, weapon or arena");
    return;
  }
  welcomed_ = true;
  peerChoice_ = hello->choice;
  state_ = State::SettingUp;
  send(Welcome{kVersion, settings_.build, choice_});
}

// The joiner's first word from the host: welcome, or why not.
void LockstepSession::handleWelcome(const Packet& packet) {
  // A refusal arrives as a Bye in place of the welcome, and its reason and text become this
  // session's own.
  if (const Bye* bye = std::get_if<Bye>(&packet)) {
    end(bye->reason, bye->text, false);
    return;
  }
  const Welcome* welcome = std::get_if<Welcome>(&packet);
  if (!welcome) return;
  if (welcome->version != kVersion || welcome->build != settings_.build) {
    end(Reason::Version, versionMessage(welcome->build), true);
    return;
  }
  welcomed_ = true;
  peerChoice_ = welcome->choice;
  state_ = State::SettingUp;
}

// Adds the peer's sticks to remote_, which must stay free of gaps because its index is the frame
// number. Packets overlap on purpose: with 10 sticks held, a packet of four starting at frame 8
// has frames 8 and 9 compared with the held ones and frames 10 and 11 appended.
void LockstepSession::takeInputs(const Inputs& inputs, double now) {
  // Sticks are taken during Starting as well, since the peer may begin a little earlier. The range
  // test relies on the order of the State values.
  if (inputs.match != go_.match || state_ < State::Starting || state_ > State::AfterFight) return;
  // Nobody can be this far ahead: the peer runs a frame only with our stick for it.
  const long horizon = static_cast<long>(local_.size()) + kMaxDelay + kInputsPerPacket;
  for (std::size_t i = 0; i < inputs.sticks.size(); ++i) {
    const long f = static_cast<long>(inputs.first) + static_cast<long>(i);
    if (f > horizon) break;
    if (f < static_cast<long>(remote_.size())) {
      if (!(remote_[static_cast<std::size_t>(f)] == inputs.sticks[i])) ++badPackets_;  // the first word stands
      continue;
    }
    if (f > static_cast<long>(remote_.size())) break;  // a gap: the frames before come again
    remote_.push_back(inputs.sticks[i]);
  }
  // The peer's latest word on where it is, even when that has not moved (it waits).
  if (static_cast<long>(inputs.running) >= peerRunning_) {
    peerRunning_ = inputs.running;
    peerRunningAt_ = now;
  }
  // Packets can arrive late or out of order, so the value only moves forward. The cap at the
  // number of local sticks keeps a wrong number from pointing sendInputs past the list.
  peerNeeded_ = std::max(peerNeeded_, std::min(static_cast<long>(inputs.needed), static_cast<long>(local_.size())));
}

void LockstepSession::handlePacket(const Packet& packet, double now) {
  // Until the handshake is done, every packet goes to it, so no fight message can act on a
  // half-open session.
  if (!welcomed_) {
    if (role_ == Role::Host)
      handleHello(packet);
    else
      handleWelcome(packet);
    return;
  }

  if (const Ping* ping = std::get_if<Ping>(&packet)) {
    send(Pong{ping->sequence});
  } else if (const Pong* pong = std::get_if<Pong>(&packet)) {
    auto it = pingsOut_.find(pong->sequence);
    if (it == pingsOut_.end()) return;  // answered twice, or never asked
    roundTrips_.push_back(now - it->second);
    if (roundTrips_.size() > kRoundTripSamples) roundTrips_.erase(roundTrips_.begin());
    pingsOut_.erase(it);
  } else if (const ChoiceUpdate* update = std::get_if<ChoiceUpdate>(&packet)) {
    if (state_ != State::SettingUp && state_ != State::AfterFight) return;
    if (settings_.validChoice && !settings_.validChoice(update->choice)) {
      end(Reason::BadChoice, "the other player chose a skin, weapon or arena this game does not have", true);
      return;
    }
    peerChoice_ = update->choice;
  } else if (const Go* go = std::get_if<Go>(&packet)) {
    // The match number must equal the joiner's own count. A repeated Go no longer fits once that
    // count has moved on, so it cannot restart a fight.
    if (role_ != Role::Joiner || (state_ != State::SettingUp && state_ != State::AfterFight) ||
        go->match != matches_ || (settings_.validChoice && (!settings_.validChoice(go->blue) || !settings_.validChoice(go->red))))
      return;
    ++matches_;
    startFight(*go, now);
  } else if (const Inputs* inputs = std::get_if<Inputs>(&packet)) {
    takeInputs(*inputs, now);
  } else if (const Hash* hash = std::get_if<Hash>(&packet)) {
    // Hashes are taken only at multiples of kHashFrames and not far ahead of this side, which
    // bounds how many can wait for comparison.
    if (hash->match != go_.match || hash->frame % kHashFrames != 0 ||
        static_cast<long>(hash->frame) > frame_ + kMaxDelay + kInputsPerPacket)
      return;
    peerHashes_.emplace(hash->frame, hash->hash);
    compareHashes();
  } else if (const Result* result = std::get_if<Result>(&packet)) {
    if (result->match != go_.match || peerResultFrame_ >= 0) return;
    peerResultFrame_ = result->frame;
    // With this side's fight still running there is nothing to compare yet; frameRan and
    // fightEnded make the check later.
    if (resultFrame_ >= 0 && resultFrame_ != peerResultFrame_)
      end(Reason::OutOfStep, "the games went out of step", true);
  } else if (const Rematch* rematch = std::get_if<Rematch>(&packet)) {
    peerRematch_ = rematch->wanted;
  } else if (const Bye* bye = std::get_if<Bye>(&packet)) {
    // The peer's own words for leaving or for hearing nothing speak from its side.
    const std::string said = bye->reason == Reason::Left     ? "the other player left the match"
                             : bye->reason == Reason::Silent ? "the other player heard nothing from this game for too long"
                                                             : bye->text;
    end(bye->reason, said, false);
  }
  // Hello and Welcome again: already settled, ignored.
}

void LockstepSession::setChoice(const Choice& choice) {
  if (choice == choice_) return;
  choice_ = choice;
  if (welcomed_ && (state_ == State::SettingUp || state_ == State::AfterFight)) send(ChoiceUpdate{choice_});
}

// The median keeps one slow packet from shifting the estimate. With eight samples it is the fifth
// smallest, and with none the result is 0.
double LockstepSession::roundTripSeconds() const {
  if (roundTrips_.empty()) return 0;
  std::vector<double> sorted = roundTrips_;
  std::sort(sorted.begin(), sorted.end());
  return sorted[sorted.size() / 2];
}

// Only the host decides on a start. The first fight needs both sides ready and enough round trips
// measured; a rematch needs both sides' wish and the peer's result, so a fight the peer is still
// finishing is not cut off.
void LockstepSession::hostMaybeGo(double now) {
  if (role_ != Role::Host || !peerChoice_) return;
  const bool firstFight = state_ == State::SettingUp && choice_.ready && peerChoice_->ready &&
                          roundTrips_.size() >= kRoundTripsBeforeGo;
  const bool rematch = state_ == State::AfterFight && rematch_ && peerRematch_ && peerResultFrame_ >= 0;
  if (!firstFight && !rematch) return;
  // About half the round trip plus its jitter, in whole frames.
  const double median = roundTripSeconds();
  double jitter = 0;
  for (double rtt : roundTrips_) jitter = std::max(jitter, std::fabs(rtt - median));
  // A median of 60 ms with a largest deviation of 10 ms gives 40 ms, or 2.4 frames, which rounds
  // up to 3 before the clamp. A longer delay hides more lag but makes the sticks answer later.
  const int delay = std::clamp(static_cast<int>(std::ceil((median / 2 + jitter) / kFrameSeconds)), kMinDelay, kMaxDelay);
  Go go;
  // Each fight of the pair its own seed, drawn from the host's.
  go.seed = settings_.seed + 0x9e3779b97f4a7c15ull * matches_;
  go.delay = static_cast<std::uint8_t>(delay);
  go.blue = choice_;
  go.red = *peerChoice_;
  go.map = choice_.map;
  // The packet carries the old count and the host then moves on, as the joiner does on accepting
  // it, which keeps the two counters equal.
  go.match = matches_++;
  send(go);
  Log::info("Network match: go with an input delay of " + std::to_string(delay) + " frames (round trip " +
            std::to_string(median * 1000) + " ms)");
  // The joiner starts as the go arrives, half a round trip from now.
  startFight(go, now + median / 2);
}

// Used by both sides with the same Go, so their lists start at equal lengths. Everything kept from
// the last fight is cleared here.
void LockstepSession::startFight(const Go& go, double startAt) {
  go_ = go;
  state_ = State::Starting;
  fightPending_ = true;
  fightStartAt_ = startAt;
  frame_ = 0;
  // The first frames, before any stick can arrive, are still ones on both sides.
  local_.assign(static_cast<std::size_t>(go.delay), StickInput{});
  remote_.assign(static_cast<std::size_t>(go.delay), StickInput{});
  peerRunning_ = peerNeeded_ = 0;
  peerRunningAt_ = 0;
  waitingSince_ = -1;
  localHashes_.clear();
  peerHashes_.clear();
  // A value of -1 means that no result is known yet, since 0 could be a real frame.
  resultFrame_ = peerResultFrame_ = -1;
  rematch_ = peerRematch_ = false;
}

// Returns true once per fight, when its start time has come, and switches to Running. Until then
// setLocalInput and frameRan do nothing.
bool LockstepSession::takeFightStart(double now) {
  if (state_ != State::Starting || !fightPending_ || now < fightStartAt_) return false;
  fightPending_ = false;
  state_ = State::Running;
  return true;
}

// Stores the stick for go_.delay frames ahead. At frame 10 with a delay of 3 the list holds frames
// 0 to 12, and this stick becomes frame 13. Another call before frameRan finds 14 entries and is
// ignored, so a side cannot change a stick it has already sent.
void LockstepSession::setLocalInput(const StickInput& input) {
  if (state_ != State::Running) return;
  if (static_cast<long>(local_.size()) != frame_ + go_.delay) return;  // given for this frame already
  local_.push_back(input);
  sendInputs();
  transport_->flush();
}

// Sends the sticks from the first one the peer lacks up to the newest, limited to the last
// kInputsPerPacket. Repeating them makes up for losses on the unreliable channel without waiting
// for a resend.
void LockstepSession::sendInputs() {
  if (local_.empty()) return;
  const long last = static_cast<long>(local_.size()) - 1;
  long first = std::max(peerNeeded_, last - (kInputsPerPacket - 1));
  // When the peer has everything, first lies one past the end. The newest stick is sent again so
  // that running and needed still reach the peer.
  if (first > last) first = last;
  Inputs packet;
  packet.match = go_.match;
  packet.first = static_cast<std::uint32_t>(first);
  packet.sticks.assign(local_.begin() + first, local_.end());
  packet.running = static_cast<std::uint32_t>(frame_);
  packet.needed = static_cast<std::uint32_t>(remote_.size());
  send(packet, NetChannel::Unreliable);
}

bool LockstepSession::frameReady() const {
  return state_ == State::Running && frame_ < static_cast<long>(local_.size()) &&
         frame_ < static_cast<long>(remote_.size());
}

// Call it while frameReady is true; a frame beyond the list yields a blank stick, not the peer's
// real one.
StickInput LockstepSession::inputFor(int side) const {
  const std::vector<StickInput>& from = side == localSide() ? local_ : remote_;
  return frame_ < static_cast<long>(from.size()) ? from[static_cast<std::size_t>(frame_)] : StickInput{};
}

// Takes the hash of the state before frame_ runs, at every multiple of kHashFrames except frame 0.
void LockstepSession::noteHash(std::uint64_t hash) {
  if (state_ != State::Running || frame_ % kHashFrames != 0 || frame_ == 0) return;
  localHashes_[frame_] = hash;
  // With skewHashes set, the sent hash differs from the one kept here, so the peer sees a mismatch
  // and ends the match as out of step.
  send(Hash{go_.match, static_cast<std::uint32_t>(frame_), settings_.skewHashes ? hash ^ 0x5bd1e995ull : hash});
  compareHashes();
}

// Compares the frames for which both hashes are in and drops each matching pair. A peer's hash for
// a frame not yet hashed here stays until this side gets there.
void LockstepSession::compareHashes() {
  for (auto it = peerHashes_.begin(); it != peerHashes_.end();) {
    auto mine = localHashes_.find(it->first);
    if (mine == localHashes_.end()) {
      ++it;
      continue;
    }
    if (mine->second != it->second) {
      Log::info("Network match: the state hashes before frame " + std::to_string(it->first) + " differ");
      end(Reason::OutOfStep, "the games went out of step", true);
      return;
    }
    localHashes_.erase(mine);
    it = peerHashes_.erase(it);
  }
}

// Must follow each simulated frame: it moves frame_ on, which lets setLocalInput accept the next
// stick.
void LockstepSession::frameRan(double now) {
  if (state_ != State::Running) return;
  if (waitingSince_ >= 0) {
    const double waited = now - waitingSince_;
    // A wait of up to one frame's length is not counted as a stall, though it can still set the
    // longest wait.
    if (waited > kFrameSeconds) ++stats_.stalledFrames;
    stats_.longestWait = std::max(stats_.longestWait, waited);
    waitingSince_ = -1;
  }
  ++frame_;
  ++stats_.framesRun;
  // The peer's fight ended before this frame and ours did not: the games differ.
  if (peerResultFrame_ >= 0 && frame_ > peerResultFrame_) end(Reason::OutOfStep, "the games went out of step", true);
}

void LockstepSession::fightEnded() {
  if (state_ != State::Running) return;
  // The frame count at the end serves as the result, so two games in step must report the same
  // number.
  resultFrame_ = frame_;
  state_ = State::AfterFight;
  send(Result{go_.match, static_cast<std::uint32_t>(frame_)});
  // The peer may still lack this side's last sticks and could not reach its own end without them.
  sendInputs();
  transport_->flush();
  if (peerResultFrame_ >= 0 && peerResultFrame_ != resultFrame_) end(Reason::OutOfStep, "the games went out of step", true);
}

double LockstepSession::waitingSeconds(double now) const {
  return state_ == State::Running && waitingSince_ >= 0 ? now - waitingSince_ : 0;
}

// Tells the side that is ahead to hold back, at most once every 0.1 seconds, so that both run
// close together. If the peer reported frame 100 and the round trip is 100 ms, it should now be
// near 103; at frame 106 this side is three ahead and yields.
bool LockstepSession::shouldYield(double now) {
  // A zero time means that the peer has not reported its position in this fight.
  if (state_ != State::Running || peerRunningAt_ <= 0) return false;
  // Where the peer is now: where it said it was, half a round trip ago (its packets come
  // every tick, so the word is fresh).
  const double peerNow = static_cast<double>(peerRunning_) + roundTripSeconds() / 2 / kFrameSeconds;
  const double ahead = static_cast<double>(frame_) - peerNow;
  if (ahead < 2 || now - lastYield_ < 0.1) return false;
  lastYield_ = now;
  ++stats_.yields;
  return true;
}

// The wish can be withdrawn until the host starts the next fight, and only a change is sent.
// startFight clears both sides' wishes.
void LockstepSession::wantRematch(bool wanted) {
  if (state_ != State::AfterFight || rematch_ == wanted) return;
  rematch_ = wanted;
  send(Rematch{wanted});
}
