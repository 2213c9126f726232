/*
 * Reads a tape and plays its fight through the live world. start loads the fight scene with the
 * recorded starting state applied during the load; runFrame then walks the hashes, events and
 * frame lengths, each with its own cursor, matched by frame number. Within a frame the order is
 * fixed: compare the hash, deliver the events, set the held flag, run.
 */
#include "app/FightReplayer.h"

#include <fstream>
#include <sstream>

#include "app/FightRecorder.h"
#include "app/GameApp.h"
#include "app/SimulationVersion.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "match/AiHandler.h"
#include "match/GameBegin.h"
#include "match/GameManager.h"
#include "menus/MapSelection.h"
#include "keys/ProgressKeys.h"
#include "menus/SelectionManager.h"
#include "scenes/Scenes.h"

FightTapeRead readFightTape(const std::string& path, bool anyVersion) {
  // Binary mode keeps the bytes as written, which the checksum covers. An empty file gives empty
  // text, which the decoder refuses.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    FightTapeRead r;
    r.error = "cannot read " + path;
    return r;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return decodeFightTape(text.str(), kSimulationVersion, anyVersion);
}

void applyFightSwitches(const FightTape& t) {
  GameManager::Survival = t.mode == "survival";
  GameManager::OnePlayer = t.mode == "one-player";
  GameManager::OnlineMode = t.online;
  // Undoes the mode words of captureFightStart: network-red gives side 1 with Survival and
  // OnePlayer false, two-players gives side -1 with both false.
  GameManager::NetworkSide = t.mode == "network-blue" ? 0 : t.mode == "network-red" ? 1 : -1;
  GameManager::UseEffectBtn = t.effectButton;
  SelectionManager::SelectedPlayerWeapon = t.playerWeapon;
  SelectionManager::SelectedEnemyWeapon = t.enemyWeapon;
  SelectionManager::SelectedPlayerSkin = t.playerSkin;
  SelectionManager::SelectedEnemySkin = t.enemySkin;
  SelectionManager::SelectedMapIndex = t.mapIndex;
  SelectionManager::IsCpu = t.cpuOpponent;
  SelectionManager::SkinChanged = t.skinChanged;
  MapSelection::IsRandom = t.randomMap;
  GameBegin::MapInt = t.rotation;
  AiHandler::_coolDown = t.aiCoolDown;
}

namespace {
// Everything captureFightStart noted, put back, at the same moment of the load.
void applyFightStart(const FightTape& t, World& world) {
  // A stop during a long fast-forward leaves the source short: the run ends after this load.
  Random::seedAndSkip(t.seed, t.draws, stopRequested);
  applyFightSwitches(t);
  PreferenceStore::global().openInMemory();
  ProgressKeys::AddCoins.set(t.coins);
  ProgressKeys::HighScore.set(t.highScore);
  ProgressKeys::HighestEnemyKill.set(t.highestKill);
  ProgressKeys::Sound.set(t.sound);
  ProgressKeys::Music.set(t.music);
  ProgressKeys::UseBtn.set(t.controls);
  ProgressKeys::ControlsHintShown.set(t.controlsHintShown);
  Time& clock = world.time();
  // The gap between time and fixedTime decides how many physics steps the first frame has to catch
  // up, so the clocks are restored together.
  clock.time = t.time;
  clock.fixedTime = t.fixedTime;
  clock.realtime = t.realtime;
  clock.frameCount = t.frame;
  clock.physicsStepCount = t.physicsStep;
  clock.timeScale = t.timeScale;
}
}  // namespace

void FightReplayer::start(World& world) {
  next_ = nextEvent_ = nextHash_ = 0;
  played_ = 0;
  differsAt_ = -1;
  // The start has to be in place before the scene is built from it. The listener goes right after
  // the load, so a later fight scene is not set back to this start.
  const int listener = world.addSceneBuildListener([this, &world](const std::string& name) {
    if (name == kFightScene) applyFightStart(tape_, world);
  });
  world.loadSceneNow(kFightScene);
  world.removeSceneBuildListener(listener);
  // The old scene's last events are gone with it; the recorded ones take their place.
  world.input().restore(tape_.input);
}

void FightReplayer::checkHash(World& world) {
  const std::vector<FightTape::StateHash>& hashes = tape_.hashes;
  // Hashes are in rising frame order, so one cursor is enough: the hash tagged 60 waits until
  // next_ is 60, when 60 frames have been replayed.
  if (nextHash_ >= hashes.size() || hashes[nextHash_].frame != static_cast<long>(next_)) return;
  const FightTape::StateHash& recorded = hashes[nextHash_++];
  // After the first difference the cursor still moves but nothing more is compared, so the
  // earliest frame stays on record.
  if (differsAt_ >= 0) return;
  const unsigned long long replayed = fightStateHash(world);
  if (replayed == recorded.hash) return;
  differsAt_ = recorded.frame;
  recordedHash_ = recorded.hash;
  replayedHash_ = replayed;
  Log::warning("Replay: the simulation's state differs from the recording's after frame " +
               std::to_string(differsAt_) + " of " + std::to_string(frames()));
}

void FightReplayer::runFrame(World& world) {
  if (finished()) return;
  checkHash(world);
  Input& input = world.input();
  using K = FightTape::Event::Kind;
  // Events stamped 0, 0 and 3 go out as two before frame 0 and one before frame 3, in recorded
  // order.
  while (nextEvent_ < tape_.events.size() && tape_.events[nextEvent_].frame <= static_cast<long>(next_)) {
    const FightTape::Event& e = tape_.events[nextEvent_++];
    switch (e.kind) {
      case K::PointerDown:
      case K::PointerMove:
      case K::PointerUp:
        input.pushPointer({static_cast<PointerEvent::Type>(static_cast<int>(e.kind)), e.code, {e.x, e.y}});
        break;
      case K::KeyDown:
      case K::KeyUp: input.pushKey(static_cast<Key>(e.code), e.kind == K::KeyDown); break;
      // Undoes the recorder's packing: code 35 is pad 2, axis 3.
      case K::Axis: input.setAxis(e.code / 16, e.code % 16, e.x); break;
      case K::Screen: input.setScreenSize({e.x, e.y}); break;
    }
  }
  // Held as it was when recorded, whatever covers the game now.
  world.time().held = tape_.heldAt(next_);
  const float seconds = tape_.frameSeconds[next_++];
  played_ += seconds;
  world.runFrame(seconds);
}

// Walks the whole tape on each call: an hour at 60 frames a second is 216000 additions.
double FightReplayer::seconds() const {
  double total = 0;
  for (float s : tape_.frameSeconds) total += s;
  return total;
}
