#include "app/NetplayClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/FightRecorder.h"
#include "app/GameApp.h"
#include "app/MatchDirector.h"
#include "app/SimulationVersion.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/AiHandler.h"
#include "match/NetworkWaitMark.h"
#include "match/FightRecord.h"
#include "match/GameBegin.h"
#include "match/GameManager.h"
#include "netplay/NetplayStatus.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"
#include "scenes/Arenas.h"
#include "scenes/Scenes.h"
#include "scenes/ShopPrices.h"
#include "scenes/WeaponSlots.h"

using NetProtocol::Choice;
using NetProtocol::StickInput;

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {
bool validChoice(const Choice& c) {
  return c.skin < kSkinCount && c.weapon < kWeaponSlotCount && weaponSlotFilled(c.weapon) &&
         c.map <= static_cast<int>(arenaTable().size());
}

JoyStick* sideStick(int side) {
  GameManager* manager = GameManager::instance;
  if (!manager) return nullptr;
  PlayerDirection* fighter = side == 0 ? manager->Player : manager->Enemy;
  return fighter ? fighter->Joystick : nullptr;
}

// The pads' axes only change when the value does: the tape keeps one event per change.
void setPad(Input& input, int pad, const StickInput& stick) {
  const float values[3] = {NetProtocol::stickValue(stick.x, JoyStick::kReach),
                           NetProtocol::stickValue(stick.y, JoyStick::kReach),
                           (stick.buttons & NetProtocol::kButtonTouching) ? 1.0f : 0.0f};
  for (int axis = 0; axis < 3; ++axis)
    if (input.axis(pad, axis) != values[axis]) input.setAxis(pad, axis, values[axis]);
}
}  // namespace

std::unique_ptr<LockstepSession> NetplayClock::openSession(const SessionRequest& request, std::string& error) {
  NetOpened opened = request.host ? hostUdp("", request.port, 4) : joinUdp(request.address, request.port);
  if (!opened.transport) {
    error = opened.error;
    return nullptr;
  }
  if (request.host) Log::info("Network match: hosting on UDP port " + std::to_string(opened.port));
  LockstepSession::Settings settings;
  // Two builds of the same simulation version play the same frames from the same inputs,
  // whatever their processor or compiler; that is what the peers must share.
  settings.build = "simulation-" + std::to_string(kSimulationVersion);
  settings.choice = request.choice;
  if (!request.host) settings.choice.map = 0;
  settings.validChoice = validChoice;
  settings.clock = steadySeconds;
  settings.seed = request.seed;
  const char* skew = std::getenv("STICKFIGHT_TEST_SKEW_HASHES");
  settings.skewHashes = skew && *skew && std::string(skew) != "0";
  return std::make_unique<LockstepSession>(request.host ? LockstepSession::Role::Host : LockstepSession::Role::Joiner,
                                           std::move(opened.transport), std::move(settings));
}

std::unique_ptr<LockstepSession> NetplayClock::openSession(const AppOptions& options, std::string& error) {
  SessionRequest request;
  request.host = options.hostPort >= 0;
  request.address = options.joinAddress;
  request.port = request.host ? options.hostPort : options.joinPort;
  request.choice.weapon = static_cast<std::uint8_t>(options.playerWeapon);
  request.choice.map = static_cast<std::uint8_t>(options.map);
  // Started from the command line: ready at once.
  request.choice.ready = true;
  request.seed = options.seed.value_or(static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return openSession(request, error);
}

std::string NetplayClock::startSession(const SessionRequest& request) {
  if (session_ && !session_->ended() && fightLive_) return "a network match is already being played";
  std::string error;
  std::unique_ptr<LockstepSession> session = openSession(request, error);
  if (!session) return error;
  session_ = std::move(session);
  over_ = fightLive_ = false;
  fights_ = 0;
  return {};
}

void NetplayClock::stopSession() {
  if (session_ && !session_->ended()) session_->leave();
  session_.reset();
  over_ = fightLive_ = false;
}

NetplayClock::NetplayClock(std::unique_ptr<LockstepSession> session, RunFrontEnd& inner, RunLoop& run)
    : session_(std::move(session)), inner_(inner), run_(run) {}

void NetplayClock::beginFight(World& world) {
  const NetProtocol::Go& go = session_->fight();
  // The same start on both devices: the mode, both players' choices, the arena, the random
  // source and the clocks; the sticks' pads at rest.
  GameManager::NetworkSide = session_->localSide();
  GameManager::OnePlayer = GameManager::Survival = GameManager::OnlineMode = false;
  GameManager::UseEffectBtn = false;
  GameManager::NetworkRematchRequested = false;
  SelectionManager::SelectedPlayerWeapon = go.blue.weapon;
  SelectionManager::SelectedEnemyWeapon = go.red.weapon;
  SelectionManager::SelectedPlayerSkin = go.blue.skin;
  SelectionManager::SelectedEnemySkin = go.red.skin;
  SelectionManager::IsCpu = false;
  SelectionManager::SkinChanged = false;
  const int arenas = static_cast<int>(arenaTable().size());
  MapSelection::IsRandom = false;
  SelectionManager::SelectedMapIndex = go.map > 0 ? go.map : 1 + static_cast<int>(go.seed % static_cast<unsigned>(arenas));
  GameBegin::MapInt = 0;
  AiHandler::_coolDown = false;
  Random::seed(go.seed);
  Time& clock = world.time();
  clock.time = clock.fixedTime = clock.realtime = 0;
  clock.timeScale = 1;
  clock.held = false;
  for (int pad : GameManager::kNetworkPads) setPad(world.input(), pad, StickInput{});
  world.loadSceneNow(kFightScene);
  fightLive_ = true;
  // The beat starts once the fight is built: loading is no frame's lateness.
  nextFrameAt_ = steadySeconds();
  ++fights_;
  Log::info("Network match: fight " + std::to_string(fights_) + " starts, input delay " +
            std::to_string(go.delay) + " frames");
}

std::optional<double> NetplayClock::advanceClock(World& world) {
  publishStatus();
  if (!session_) return inner_.advanceClock(world);
  LockstepSession& s = *session_;
  double now = steadySeconds();
  const bool window = inner_.hasWindow();
  if (!fightLive_) {
    // Before the fight (and after the match, in a window) the wrapped clock runs the game;
    // headless there is nothing to run, and the run waits for the network.
    if (!over_) {
      const double due = s.state() == LockstepSession::State::Starting ? s.fightStartsAt() : now + 0.016;
      s.update(now, window ? 0 : std::clamp(static_cast<int>((due - now) * 1000), 0, 16));
      if (s.takeFightStart(steadySeconds())) {
        beginFight(world);
        due_ = true;
        if (window) inner_.advanceClock(world);  // its own count of the frame's real time
        return kFrameSeconds;
      }
      if (s.ended()) {
        matchOver(world);
        if (!window) return kFrameSeconds;  // one last turn, to end the run at frameEnded
      }
    }
    return window ? inner_.advanceClock(world) : std::nullopt;
  }
  // A frame that waits for the peer looks again soon; otherwise the wait is to the next beat,
  // woken by anything arriving. A window does not wait: its drawing keeps the display's beat,
  // and a frame not yet due is only drawn.
  const bool waiting = s.state() == LockstepSession::State::Running && now >= nextFrameAt_ && !s.frameReady();
  const int waitMs = window ? 0 : waiting ? 2 : std::clamp(static_cast<int>((nextFrameAt_ - now) * 1000), 0, 16);
  s.update(now, waitMs);
  now = steadySeconds();
  due_ = now >= nextFrameAt_;
  if (window) {
    inner_.advanceClock(world);
    return kFrameSeconds;
  }
  return kFrameSeconds;
}

bool NetplayClock::stepReady(World& world) {
  stepped_ = lockstep_ = false;
  if (!session_ || !fightLive_) return inner_.stepReady(world);
  LockstepSession& s = *session_;
  const double now = steadySeconds();
  if (world.sceneName() != kFightScene && !s.ended()) s.leave();  // home from the fight
  if (GameManager::NetworkRematchRequested) {
    GameManager::NetworkRematchRequested = false;
    s.wantRematch(true);
  }
  if (s.takeFightStart(now)) {
    beginFight(world);  // a rematch: the next fight, from its first frame
    due_ = true;
  }
  if (s.ended() || !due_) return false;
  if (s.state() == LockstepSession::State::Running) {
    if (s.shouldYield(now)) {
      nextFrameAt_ += kFrameSeconds;
      return false;
    }
    // What this device's finger did to its stick, for a frame delay() ahead.
    const JoyStick* mine = sideStick(s.localSide());
    StickInput local;
    if (mine)
      local = NetProtocol::quantise(mine->inputVector.x, mine->inputVector.y, JoyStick::kReach,
                                    mine->IsTouching ? NetProtocol::kButtonTouching : 0);
    s.setLocalInput(local);
    s.update(now, 0);
    if (!s.frameReady()) return false;  // the simulation waits; the frame is only drawn
    Input& input = world.input();
    for (int side = 0; side < 2; ++side) setPad(input, GameManager::kNetworkPads[side], s.inputFor(side));
    if (s.frame() % LockstepSession::kHashFrames == 0) s.noteHash(fightStateHash(world));
    lockstep_ = true;
  } else {
    // After the result (or while a rematch is being agreed) the frames are this device's
    // own: nothing in them is the other's.
    for (int pad : GameManager::kNetworkPads) setPad(world.input(), pad, StickInput{});
  }
  // No advert holds a network match's clock: the other device would run on.
  world.time().held = false;
  stepped_ = true;
  return true;
}

bool NetplayClock::frameEnded(World& world) {
  // Also on frames that only drew: the mark's own updates do not run while the fight waits.
  NetworkWaitMark::setShown(NetplayStatus::WaitingForPeer);
  if (!session_) return inner_.frameEnded(world);
  LockstepSession& s = *session_;
  const bool window = inner_.hasWindow();
  if (fightLive_ && stepped_) {
    const double now = steadySeconds();
    if (lockstep_) {
      s.frameRan(now);
      if (FightRecord::current().finished) s.fightEnded();
    }
    nextFrameAt_ += kFrameSeconds;
    // After a long hold the beat starts again from now instead of racing to catch up.
    if (nextFrameAt_ < now - 0.25) nextFrameAt_ = now;
  }
  if (s.ended() && !over_) matchOver(world);
  const bool more = window ? inner_.frameEnded(world) : inner_.frameEnded(world) && !over_;
  return more;
}

void NetplayClock::matchOver(World& world) {
  over_ = true;
  // A fight cut off before its result still leaves its tape.
  if (fightLive_ && !FightRecord::current().finished)
    if (FightRecorder* recorder = run_.recorder()) recorder->keepUnfinished();
  fightLive_ = false;
  Log::info("Network match over: " + session_->endMessage());
  if (inner_.hasWindow()) {
    AppServices::instance().showToast("The network match is over: " + session_->endMessage(), 6);
    GameManager::NetworkSide = -1;
    world.loadScene(kMenuScene);
  }
}

bool NetplayClock::waitingMark() const { return session_ && session_->waitingMark(steadySeconds()); }

void NetplayClock::publishStatus() const {
  NetplayStatus::Active = session_ != nullptr && !session_->ended();
  NetplayStatus::WaitingForPeer = session_ && fightLive_ && waitingMark();
  NetplayStatus::State = session_ ? stateName(session_->state()) : "";
  if (session_ && session_->ended()) NetplayStatus::EndMessage = session_->endMessage();
}

void NetplayClock::report(const RunLoop& run, RunEnd end, nlohmann::json& line) {
  inner_.report(run, end, line);
  if (!session_) return;
  const LockstepSession& s = *session_;
  // The match's end ended the run: with the fight's result or without one.
  if (over_ && end == RunEnd::FrontEnd) line["stopped_by"] = run.director().results().empty() ? "network" : "result";
  nlohmann::json net;
  net["side"] = s.localSide() == 0 ? "blue" : "red";
  net["state"] = stateName(s.state());
  net["fights"] = fights_;
  if (fights_ > 0) net["input_delay"] = s.delay();
  net["round_trip_ms"] = std::round(s.roundTripSeconds() * 10000) / 10;
  net["frames"] = s.stats().framesRun;
  net["stalled_frames"] = s.stats().stalledFrames;
  net["longest_wait_ms"] = std::round(s.stats().longestWait * 10000) / 10;
  net["balancing_waits"] = s.stats().yields;
  if (!s.endMessage().empty()) net["ended"] = s.endMessage();
  line["network"] = net;
}

int NetplayClock::exitStatus(const RunLoop& run) {
  if (const int status = inner_.exitStatus(run)) return status;
  if (session_ && session_->ended() && run.director().results().empty()) {
    std::fprintf(stderr, "network match: %s\n", session_->endMessage().c_str());
    return kNetworkEndedExit;
  }
  return 0;
}
