/*
 * Turns a fight being played into a tape that can be replayed. Building the fight scene opens a
 * tape with the starting state; from the first frame on, the call before each frame adds its
 * length and at intervals a state hash, while the input tap adds events stamped with the frame
 * they precede. A new result closes the tape: it is moved out, given a last hash, encoded and
 * linked into the folder, and the oldest tapes are pruned. An open tape_ is what marks a recording
 * in progress.
 */
#include "app/SimulationVersion.h"
#include "app/FightRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/MatchDirector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "match/AiHandler.h"
#include "match/barre.h"
#include "match/GameBegin.h"
#include "match/GameManager.h"
#include "menus/MapSelection.h"
#include "keys/ProgressKeys.h"
#include "menus/SelectionManager.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

void captureFightStart(FightTape& t, const World& world) {
  t.simulation = kSimulationVersion;
  t.seed = Random::seedUsed();
  t.draws = Random::draws();
  t.mode = GameManager::Survival ? "survival" : GameManager::OnePlayer ? "one-player" : "two-players";
  // A network side overrides the mode chosen above: with Survival set and side 1 the tape says
  // network-red. applyFightSwitches compares against these same words, so the spellings must
  // agree.
  if (GameManager::NetworkSide >= 0) t.mode = GameManager::NetworkSide == 0 ? "network-blue" : "network-red";
  t.playerWeapon = SelectionManager::SelectedPlayerWeapon;
  t.enemyWeapon = SelectionManager::SelectedEnemyWeapon;
  t.playerSkin = SelectionManager::SelectedPlayerSkin;
  t.enemySkin = SelectionManager::SelectedEnemySkin;
  t.randomMap = MapSelection::IsRandom;
  t.mapIndex = SelectionManager::SelectedMapIndex;
  t.rotation = GameBegin::MapInt;
  t.effectButton = GameManager::UseEffectBtn;
  t.online = GameManager::OnlineMode;
  t.cpuOpponent = SelectionManager::IsCpu;
  t.skinChanged = SelectionManager::SkinChanged;
  t.aiCoolDown = AiHandler::_coolDown;
  t.coins = ProgressKeys::AddCoins.get();
  t.highScore = ProgressKeys::HighScore.get();
  t.highestKill = ProgressKeys::HighestEnemyKill.get();
  t.sound = ProgressKeys::Sound.get();
  t.music = ProgressKeys::Music.get();
  t.controls = ProgressKeys::UseBtn.get();
  t.controlsHintShown = ProgressKeys::ControlsHintShown.get();
  const Time& clock = world.time();
  t.time = clock.time;
  t.fixedTime = clock.fixedTime;
  t.realtime = clock.realtime;
  t.frame = clock.frameCount;
  t.physicsStep = clock.physicsStepCount;
  t.timeScale = clock.timeScale;
}

unsigned long long fightStateHash(World& world) {
  std::uint64_t h = world.physics().bodyStateHash();
  auto mix = [&h](std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  };
  mix(Random::seedUsed());
  mix(Random::draws());
  const GameManager* manager = GameManager::instance;
  for (const barre* bar : {manager ? manager->PlayerHeathBar : nullptr, manager ? manager->EnemyhealthBar : nullptr}) {
    std::uint32_t bits = 0;
    // The bits are copied rather than the value rounded, so the smallest drift shows. A missing
    // bar mixes 64 ones, which no 32-bit pattern can equal, so it differs from a bar at zero.
    if (bar) std::memcpy(&bits, &bar->Hp, sizeof bits);
    mix(bar ? bits : ~std::uint64_t{0});
  }
  return h;
}

FightRecorder::FightRecorder(World& world, std::string dataDirectory)
    : world_(world), dataDirectory_(std::move(dataDirectory)) {
  // Both registrations hand out this object's address, so the destructor has to withdraw them and
  // the world must outlive the recorder.
  listener_ = world_.addSceneBuildListener([this](const std::string& name) { sceneBuilding(name); });
  world_.input().setTap(this);
}

FightRecorder::~FightRecorder() {
  world_.removeSceneBuildListener(listener_);
  world_.input().setTap(nullptr);
}

std::string FightRecorder::directoryIn(const std::string& dataDirectory) {
  return dataDirectory.empty() ? std::string() : (fs::path(dataDirectory) / "replays").string();
}

std::string FightRecorder::directory() const { return directoryIn(dataDirectory_); }

void FightRecorder::setPaused(bool paused) {
  paused_ = paused;
  if (paused) tape_.reset();
}

void FightRecorder::sceneBuilding(const std::string& name) {
  // An unfinished tape is discarded by the next scene build, so one worth keeping has to go
  // through keepUnfinished first.
  tape_.reset();
  started_ = false;
  if (paused_ || name != kFightScene) return;
  tape_.emplace();
  captureFightStart(*tape_, world_);
  // Events are stamped relative to this: with a base of 5000, one pushed at frame count 5003 gets
  // frame 3.
  baseFrame_ = world_.time().frameCount;
}

void FightRecorder::beforeFrame(const MatchDirector& director, float frameSeconds) {
  if (!tape_) return;
  if (!started_) {
    // What is already down or queued as the first frame comes is part of the start.
    started_ = true;
    resultsBefore_ = director.results().size();
    Input::State state = world_.input().state();
    for (const PointerEvent& e : state.queued)
      add(static_cast<FightTape::Event::Kind>(static_cast<int>(e.type)), e.pointerId, e.position.x, e.position.y);
    // The queued pointer events are on the tape as events by now; left in the snapshot too, a
    // replay would deliver them twice.
    state.queued.clear();
    tape_->input = std::move(state);
  }
  // Checked before anything is added for the coming frame, so the tape ends with the frame that
  // brought the result.
  if (director.results().size() > resultsBefore_) {
    finish(director);
    return;
  }
  const long frames = static_cast<long>(tape_->frameSeconds.size());
  // With 60 lengths stored, frames 0 to 59 have run and the hash is tagged 60. The replayer
  // compares at the same point, before its frame 60.
  if (frames > 0 && frames % kStateHashFrames == 0) tape_->hashes.push_back({frames, fightStateHash(world_)});
  tape_->frameSeconds.push_back(frameSeconds);
  // Set for this frame already (an advert over the game); the replay holds it the same.
  if (world_.time().held) {
    // Flags reach only as far as the last held frame. If frame 4 is the first held, five lengths
    // are stored, so four false entries are filled in and true lands at index 4.
    tape_->frameHeld.resize(tape_->frameSeconds.size() - 1, false);
    tape_->frameHeld.push_back(true);
  }
}

void FightRecorder::runEnded(const MatchDirector& director) {
  // Without a new result the open tape is dropped, so keepUnfinished has to come before this call
  // to save it.
  if (tape_ && started_ && director.results().size() > resultsBefore_) finish(director);
  tape_.reset();
}

void FightRecorder::add(FightTape::Event::Kind kind, int code, float x, float y) {
  if (!tape_ || paused_) return;
  // Pushed after this many of the fight's frames: read by the next one.
  tape_->events.push_back({world_.time().frameCount - baseFrame_, kind, code, x, y});
}

void FightRecorder::pointer(const PointerEvent& e) {
  // The cast relies on the pointer kinds having the same numbers as PointerEvent's types; the
  // replayer casts them back. Input from before the first frame is left to the snapshot taken
  // there.
  if (started_) add(static_cast<FightTape::Event::Kind>(static_cast<int>(e.type)), e.pointerId, e.position.x, e.position.y);
}

void FightRecorder::key(Key key, bool down) {
  if (started_) add(down ? FightTape::Event::Kind::KeyDown : FightTape::Event::Kind::KeyUp, static_cast<int>(key), 0, 0);
}

void FightRecorder::axis(int pad, int axis, float value) {
  // Pad and axis share one number: pad 2, axis 3 gives 35, which the replayer splits with 35 / 16
  // and 35 % 16. This needs axis numbers from 0 to 15.
  if (started_) add(FightTape::Event::Kind::Axis, pad * 16 + axis, value, 0);
}

void FightRecorder::screen(Vector2 size) {
  if (started_) add(FightTape::Event::Kind::Screen, 0, size.x, size.y);
}

void FightRecorder::finish(const MatchDirector& director) {
  // Callers have checked that a tape is open and a result exists. Moving out of an optional leaves
  // it engaged, so the reset is what stops the recording.
  FightTape tape = std::move(*tape_);
  tape_.reset();
  tape.result = director.results().back().dump();
  place(std::move(tape));
}

void FightRecorder::keepUnfinished() {
  if (!tape_ || !started_) return;
  FightTape tape = std::move(*tape_);
  tape_.reset();
  tape.result = "null";
  place(std::move(tape));
}

void FightRecorder::place(FightTape tape) {
  // Events pushed in the result's frame would only reach the frame after it.
  const long frames = static_cast<long>(tape.frameSeconds.size());
  // Tagged with the total frame count, this is the hash the replayer meets after its last frame.
  // Periodic hashes are taken before a length is added, so their tags are lower.
  tape.hashes.push_back({frames, fightStateHash(world_)});
  // A fight of 120 frames has frames 0 to 119, so an event stamped 120 is dropped; the tape reader
  // would refuse it.
  std::erase_if(tape.events, [frames](const FightTape::Event& e) { return e.frame >= frames; });
  if (auto setups = world_.findObjectsOfType<GameBegin>(); !setups.empty()) {
    tape.arena = setups[0]->RandomMap;
    tape.arenaName = setups[0]->arenaName;
  }
  lastPath_.clear();
  // Encoding has to come before the move below. A successful write sets lastPath_, the tape that
  // pruning must spare; after a failure it stays empty, but the tape is still kept in memory.
  if (!directory().empty() && write(tape.encode())) pruneTapes(directory(), kKept, lastPath_);
  last_ = std::move(tape);
}

namespace {
std::string tapeName(std::chrono::system_clock::time_point now, int extraMillis) {
  // The extra is added before the split so that it carries: 5999 ms plus 1 gives second 6 and
  // suffix 000. UTC keeps name order in step with time across daylight changes.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() + extraMillis;
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char name[64];
  std::strftime(name, sizeof name, "fight-%Y%m%d-%H%M%S", &utc);
  char full[96];
  std::snprintf(full, sizeof full, "%s-%03d.tape", name, static_cast<int>(millis % 1000));
  return full;
}
}  // namespace

namespace {
// The names the game gives its tapes, and the pieces it writes them through. Matched by
// hand: compiling a std::regex costs more than a whole fight's bookkeeping.
bool digitsAt(const std::string& s, size_t at, size_t count) {
  if (at + count > s.size()) return false;
  for (size_t i = at; i < at + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
// Length of "fight-YYYYMMDD-HHMMSS-mmm.tape" at the start of name, or 0.
size_t tapeStemLength(const std::string& name) {
  static constexpr std::string_view kPrefix = "fight-", kSuffix = ".tape";
  if (name.compare(0, kPrefix.size(), kPrefix) != 0) return 0;
  size_t at = kPrefix.size();
  if (!digitsAt(name, at, 8) || name.size() <= at + 8 || name[at + 8] != '-') return 0;
  at += 9;
  if (!digitsAt(name, at, 6) || name.size() <= at + 6 || name[at + 6] != '-') return 0;
  at += 7;
  if (!digitsAt(name, at, 3)) return 0;
  at += 3;
  // The digit checks prove that at lies within the name, so compare cannot throw. A full match is
  // 6 + 8 + 1 + 6 + 1 + 3 + 5 = 30 characters.
  if (name.compare(at, kSuffix.size(), kSuffix) != 0) return 0;
  return at + kSuffix.size();
}
bool isTapeName(const std::string& name) {
  const size_t stem = tapeStemLength(name);
  return stem != 0 && stem == name.size();
}
// A stem, then optionally "." and six letters or digits, then ".part".
bool isTapePieceName(const std::string& name) {
  static constexpr std::string_view kPart = ".part";
  size_t at = tapeStemLength(name);
  if (at == 0) return false;
  if (name.size() == at + 7 + kPart.size() && name[at] == '.') {
    for (size_t i = at + 1; i < at + 7; ++i)
      if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    at += 7;
  }
  return name.size() == at + kPart.size() && name.compare(at, kPart.size(), kPart) == 0;
}
bool isLink(const fs::path& path) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(path, ec));
}
bool isRegularFile(const fs::directory_entry& entry) {
  std::error_code ec;
  return fs::is_regular_file(entry.symlink_status(ec));
}
}  // namespace

// Written into a piece of its own and then linked into place under a name no other file
// has, so a tape on disk is always whole and two games finishing at once never share a
// file. Nothing is written through a link planted in the data directory.
std::string placeTape(const std::string& directory, const std::string& text,
                      std::chrono::system_clock::time_point now) {
  std::error_code ec;
  const fs::path dir = directory;
  fs::create_directories(dir, ec);
  if (isLink(dir)) {
    Log::error("The replays folder " + dir.string() + " is a link; the fight's recording is not written through it");
    return "";
  }
  std::string temporary = (dir / tapeName(now, 0)).string() + ".XXXXXX.part";
  // The 5 is the length of .part, which stays as it is while the six X are replaced. The file is
  // created new, so two games get different pieces.
  const int fd = mkstemps(temporary.data(), 5);
  if (fd < 0) {
    Log::error("The fight's recording could not be started in " + dir.string() + ": " + std::strerror(errno));
    return "";
  }
  fchmod(fd, 0644);
  bool written = true;
  for (size_t done = 0; written && done < text.size();) {
    // write may take only part: of 10000 bytes, 4096 accepted leaves 5904 for the next pass. An
    // interrupted call is repeated; zero or another error ends the loop as a failure.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  // close stands first so that it runs even after a failed write, and its own error also counts as
  // a failed tape.
  written = ::close(fd) == 0 && written;
  if (!written) {
    Log::error("The fight's recording could not be written to " + temporary);
    fs::remove(temporary, ec);
    return "";
  }
  // link() refuses a name already taken, by another game's tape or by a planted link.
  fs::path path;
  int linkError = EEXIST;
  // Only a taken name moves on to the next millisecond; another error stops the search at once.
  for (int extra = 0; extra < 1000 && linkError == EEXIST; ++extra) {
    path = dir / tapeName(now, extra);
    linkError = ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
  }
  fs::remove(temporary, ec);
  if (linkError != 0) {
    Log::error("The fight's recording could not be put in place at " + path.string() + ": " + std::strerror(linkError));
    return "";
  }
  return path.string();
}

bool FightRecorder::write(const std::string& text) {
  std::string path = placeTape(directory(), text, std::chrono::system_clock::now());
  if (path.empty()) return false;
  lastPath_ = std::move(path);
  return true;
}

void pruneTapes(const std::string& directory, int kept, const std::string& keep) {
  std::error_code ec;
  // A link in the folder's place points at somebody else's files.
  if (isLink(directory)) return;
  std::vector<fs::path> tapes;
  for (const auto& entry : fs::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    // Only regular files under the game's own names: never a link, never another file.
    if (!isRegularFile(entry)) continue;
    if (isTapeName(name)) tapes.push_back(entry.path());
    // Left by a run stopped while writing (old enough not to be another game's being written).
    if (isTapePieceName(name) &&
        fs::file_time_type::clock::now() - fs::last_write_time(entry.path(), ec) > std::chrono::minutes(1))
      fs::remove(entry.path(), ec);
  }
  // The names carry the time, so name order is age order.
  std::sort(tapes.begin(), tapes.end());
  // Twelve tapes with ten kept gives 2. The comparison comes first because the unsigned
  // subtraction would wrap with fewer.
  size_t excess = tapes.size() > static_cast<size_t>(kept) ? tapes.size() - kept : 0;
  for (const fs::path& p : tapes) {
    if (excess == 0) break;
    // The spared tape does not use up the count, so the next oldest goes in its place.
    if (p.string() == keep) continue;
    fs::remove(p, ec);
    --excess;
  }
}
