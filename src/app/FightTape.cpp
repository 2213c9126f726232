#include "app/FightTape.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Time.h"

namespace {
// Format 4 names the simulation version where 3 and older named the build.
constexpr int kFormat = 4;
const std::string kMagic = "stickfight-tape " + std::to_string(kFormat);

// What a real fight can hold. A tape is shared between players and its checksum only finds
// damage, so every count, clock and length is held to these before anything is allocated
// or played: an edited one would otherwise allocate without end or spin in a loop.
//
// A fight's recorded length: fights end by 300 s, but a survival run lasts as long as the
// player does and a window fight can sit paused on its panel; a day is past any of them.
constexpr double kLongestFightSeconds = 24 * 60 * 60;
// Frames a second: headless runs 60, a window keeps to the display's refresh, and no
// display refreshes 1000 times a second. Frames shorter on average than that are no fight.
constexpr double kMostFramesPerSecond = 1000;
constexpr double kMostFrames = kLongestFightSeconds * kMostFramesPerSecond;  // 86.4 million
// Events one frame can hear: every finger's moves, keys and axes since the frame before; a
// mouse reporting 8000 times a second gives 133 in a 60 Hz frame.
constexpr double kMostEventsPerFrame = 1024;
// The clocks as the fight began count from the program's start, through menus and the fights
// before: a game left open for a month.
constexpr double kLongestSessionSeconds = 31.0 * 24 * 60 * 60;
// Draws of the random source: about two a frame in fights and menus, more with a survival
// crowd; 1024 a frame (and as many for the first scene) is past any of them. The replay
// makes every one of them again to get there.
constexpr double kMostDrawsPerFrame = 1024;
// The game scales time by 0 (paused) or 1; a scale of a million would run that many physics
// steps in one frame.
constexpr float kFastestTimeScale = 1;
// At a frame's start the physics clock is behind the game clock by less than one step (each
// frame catches up step by step); a tape far apart would catch up in one frame.
constexpr double kMostPhysicsLagSeconds = 2.0 * Time{}.fixedDeltaTime;

unsigned long long checksum(const std::string& text) {
  unsigned long long h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The shortest text that reads back to the same bits: exact, and short for round values.
template <typename T>
std::string exact(T v) {
  // The field's own type matters: 0.1f is written as 0.1, but widened to double it would become
  // 0.10000000149011612.
  char buffer[40];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Indexed by Event::Kind, so the letters must follow the enum's order: pointer down, move, up, key
// down, key up, axis, screen. The decoder turns a letter's position back into the kind.
constexpr char kKindLetters[] = "dmukKas";

char letterOf(FightTape::Event::Kind kind) { return kKindLetters[static_cast<int>(kind)]; }

// Both encode and the decoder ask this, so they agree on which event lines carry a y value.
bool hasPosition(FightTape::Event::Kind kind) {
  using K = FightTape::Event::Kind;
  return kind == K::PointerDown || kind == K::PointerMove || kind == K::PointerUp || kind == K::Screen;
}

// Words of one line, read strictly: every value whole, nothing left over.
class Line {
 public:
  explicit Line(const std::string& text) {
    std::istringstream in(text);
    std::string w;
    while (in >> w) words_.push_back(w);
  }
  bool is(const char* key) const { return !words_.empty() && words_[0] == key; }
  size_t size() const { return words_.size(); }
  template <typename T>
  bool get(size_t i, T& out) const {
    if (i >= words_.size()) return false;
    const std::string& w = words_[i];
    // from_chars accepts no leading space or plus sign and stops at the first foreign character;
    // comparing end with the word's end then refuses "12x".
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    if (ec != std::errc() || end != w.data() + w.size()) return false;
    // from_chars also parses "inf" and "nan", which no tape value may be.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
  }
  bool flag(size_t i, bool& out) const {
    int v = 0;
    if (!get(i, v) || (v != 0 && v != 1)) return false;
    out = v == 1;
    return true;
  }
  const std::string& word(size_t i) const { return words_[i]; }

 private:
  std::vector<std::string> words_;
};

// A list written "key n a b c a b c ...": n groups of `width` values.
template <typename Each>
bool readGroups(const Line& l, const char* key, size_t width, Each each) {
  // "axes 2 0 1 0.5 1 0 -1" has n = 2 and width 3, so it must be 2 + 6 = 8 words long, and the
  // callback gets 2 and then 5, where the groups start.
  size_t n = 0;
  if (!l.is(key) || !l.get(1, n) || l.size() != 2 + n * width) return false;
  for (size_t i = 0; i < n; ++i)
    if (!each(2 + i * width)) return false;
  return true;
}
}  // namespace

std::string FightTape::encode() const {
  std::ostringstream out;
  out << kMagic << "\n"
      << "simulation " << simulation << "\n"
      << "random " << seed << " " << draws << "\n"
      << "mode " << mode << "\n"
      << "weapons " << playerWeapon << " " << enemyWeapon << "\n"
      << "skins " << playerSkin << " " << enemySkin << "\n"
      << "map " << randomMap << " " << mapIndex << " " << rotation << "\n"
      << "arena " << arena << " " << arenaName << "\n"
      << "switches " << effectButton << " " << online << " " << cpuOpponent << " " << skinChanged << " "
      << aiCoolDown << "\n"
      << "store " << coins << " " << exact(highScore) << " " << highestKill << " " << sound << " " << music << " "
      << controls << " " << controlsHintShown << "\n"
      << "clock " << exact(time) << " " << exact(fixedTime) << " " << exact(realtime) << " " << frame << " "
      << physicsStep << " " << exact(timeScale) << "\n"
      << "screen " << exact(input.screenSize.x) << " " << exact(input.screenSize.y) << "\n";
  out << "held " << input.held.size();
  for (Key k : input.held) out << " " << static_cast<int>(k);
  out << "\npressed " << input.pressed.size();
  for (Key k : input.pressed) out << " " << static_cast<int>(k);
  out << "\naxes " << input.axes.size();
  for (auto& [at, v] : input.axes) out << " " << at.first << " " << at.second << " " << exact(v);
  out << "\ntouches " << input.touches.size();
  for (auto& [id, p] : input.touches) out << " " << id << " " << exact(p.x) << " " << exact(p.y);
  out << "\n";
  // Frame lengths in runs: headless fights are one run, window frames vary. A run of
  // frames an advert held says so.
  struct Run {
    float seconds;
    bool held;
    size_t count;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < frameSeconds.size(); ++i) {
    const float s = frameSeconds[i];
    const bool held = heldAt(i);
    if (!runs.empty() && runs.back().seconds == s && runs.back().held == held)
      ++runs.back().count;
    else
      runs.push_back({s, held, 1});
  }
  out << "frames " << frameSeconds.size() << " " << runs.size() << "\n";
  for (const Run& r : runs) out << exact(r.seconds) << " " << r.count << (r.held ? " held" : "") << "\n";
  // Each event's frame as the step from the one before: mostly 0 or 1.
  out << "events " << events.size() << "\n";
  long previous = 0;
  for (const Event& e : events) {
    out << (e.frame - previous) << " " << letterOf(e.kind) << e.code << " " << exact(e.x);
    if (hasPosition(e.kind)) out << " " << exact(e.y);
    out << "\n";
    previous = e.frame;
  }
  out << "hashes " << hashes.size() << "\n";
  for (const StateHash& h : hashes) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", h.hash);
    out << h.frame << " " << hex << "\n";
  }
  out << "result " << result << "\n";
  std::string body = out.str();
  return body + "end " + std::to_string(checksum(body)) + "\n";
}

namespace {
// Reads a tape's body, section by section, into a FightTape. The sections go on being read
// after one fails (so that each reads the line it always reads), and any failure refuses
// the whole; a value beyond what a fight can hold says which.
class TapeReader {
 public:
  explicit TapeReader(const std::string& body) : in_(body) { std::getline(in_, raw_); }  // past the format line

  // Whether the whole body read as a tape, with nothing after its result.
  bool read() {
    readStart();
    readClocks();
    readInput();
    readFrameLengths();
    readEvents();
    readHashes();
    readResult();
    return ok_ && !std::getline(in_, raw_);
  }
  FightTape& tape() { return t_; }
  std::string error() const { return beyond_.empty() ? "the recording does not read as one" : beyond_; }

 private:
  Line next() {
    if (!std::getline(in_, raw_)) raw_.clear();
    return Line(raw_);
  }
  void fail() { ok_ = false; }
  // A value beyond what a fight can hold: refused with what it is and the most there can be.
  bool within(const char* what, double value, double least, double most) {
    if (value >= least && value <= most) return true;
    auto shown = [](double v) {
      char text[40];
      std::snprintf(text, sizeof text, std::fabs(v) < 1e15 && v == std::floor(v) ? "%.0f" : "%.6g", v);
      return std::string(text);
    };
    beyond_ = "the recording holds more than a fight can (" + std::string(what) + " " + shown(value) + ", where " +
              shown(least) + " to " + shown(most) + " can be)";
    ok_ = false;
    return false;
  }

  void readStart();
  void readClocks();
  void readInput();
  bool readKeyList(const char* key, std::set<Key>& into);
  void readFrameLengths();
  void readEvents();
  bool readEvent(FightTape::Event& e, long& at);
  void readHashes();
  void readResult();

  std::istringstream in_;
  std::string raw_;
  FightTape t_;
  bool ok_ = true;
  std::string beyond_;
  size_t frames_ = 0;
};

// The simulation version, the random source, the mode, the selections, the arena, the switches and the
// stored values.
void TapeReader::readStart() {
  FightTape& t = t_;
  Line l = next();
  if (!(l.is("simulation") && l.size() == 2 && l.get(1, t.simulation))) fail();
  l = next();
  if (!(l.is("random") && l.size() == 3 && l.get(1, t.seed) && l.get(2, t.draws))) fail();
  l = next();
  if (l.is("mode") && l.size() == 2) t.mode = l.word(1); else fail();
  l = next();
  if (!(l.is("weapons") && l.size() == 3 && l.get(1, t.playerWeapon) && l.get(2, t.enemyWeapon))) fail();
  l = next();
  if (!(l.is("skins") && l.size() == 3 && l.get(1, t.playerSkin) && l.get(2, t.enemySkin))) fail();
  l = next();
  if (!(l.is("map") && l.size() == 4 && l.flag(1, t.randomMap) && l.get(2, t.mapIndex) && l.get(3, t.rotation))) fail();
  if (ok_ && std::getline(in_, raw_) && raw_.rfind("arena ", 0) == 0) {
    Line a(raw_);
    size_t nameAt = raw_.find(' ', 6);
    ok_ = a.size() >= 2 && a.get(1, t.arena);
    if (nameAt != std::string::npos) t.arenaName = raw_.substr(nameAt + 1);
  } else {
    fail();
  }
  l = next();
  if (!(l.is("switches") && l.size() == 6 && l.flag(1, t.effectButton) && l.flag(2, t.online) &&
        l.flag(3, t.cpuOpponent) && l.flag(4, t.skinChanged) && l.flag(5, t.aiCoolDown)))
    fail();
  l = next();
  if (!(l.is("store") && l.size() == 8 && l.get(1, t.coins) && l.get(2, t.highScore) && l.get(3, t.highestKill) &&
        l.get(4, t.sound) && l.get(5, t.music) && l.get(6, t.controls) && l.get(7, t.controlsHintShown)))
    fail();
}

// The world's clocks as the fight began.
void TapeReader::readClocks() {
  FightTape& t = t_;
  Line l = next();
  if (!(l.is("clock") && l.size() == 7 && l.get(1, t.time) && l.get(2, t.fixedTime) && l.get(3, t.realtime) &&
        l.get(4, t.frame) && l.get(5, t.physicsStep) && l.get(6, t.timeScale)))
    fail();
  // The physics clock catches up with the game clock a step at a time, the random source
  // with its draws a draw at a time: both must be near enough to reach.
  if (ok_ && within("game clock", t.time, 0, kLongestSessionSeconds) &&
      within("real clock", t.realtime, 0, kLongestSessionSeconds) &&
      within("physics clock behind the game clock by", t.time - t.fixedTime, -kMostPhysicsLagSeconds,
             kMostPhysicsLagSeconds) &&
      within("frame count", static_cast<double>(t.frame), 0, kLongestSessionSeconds * kMostFramesPerSecond) &&
      within("physics step count", static_cast<double>(t.physicsStep), 0,
             kLongestSessionSeconds / Time{}.fixedDeltaTime) &&
      within("time scale", t.timeScale, 0, kFastestTimeScale))
    within("random draws", static_cast<double>(t.draws), 0, kMostDrawsPerFrame * (static_cast<double>(t.frame) + 1));
}

bool TapeReader::readKeyList(const char* key, std::set<Key>& into) {
  Line k = next();
  return readGroups(k, key, 1, [&](size_t i) {
    int v = 0;
    if (!k.get(i, v) || v < 0 || v > static_cast<int>(Key::PadStart)) return false;
    into.insert(static_cast<Key>(v));
    return true;
  });
}

// The input already down and queued as the fight began: the screen, keys, axes, fingers.
void TapeReader::readInput() {
  FightTape& t = t_;
  Line l = next();
  if (!(l.is("screen") && l.size() == 3 && l.get(1, t.input.screenSize.x) && l.get(2, t.input.screenSize.y))) fail();
  if (ok_ && !readKeyList("held", t.input.held)) fail();
  if (ok_ && !readKeyList("pressed", t.input.pressed)) fail();
  l = next();
  if (ok_ && !readGroups(l, "axes", 3, [&](size_t i) {
        int pad = 0, axis = 0;
        float v = 0;
        if (!l.get(i, pad) || !l.get(i + 1, axis) || !l.get(i + 2, v)) return false;
        t.input.axes[{pad, axis}] = v;
        return true;
      }))
    fail();
  l = next();
  if (ok_ && !readGroups(l, "touches", 3, [&](size_t i) {
        int id = 0;
        Vector2 p;
        if (!l.get(i, id) || !l.get(i + 1, p.x) || !l.get(i + 2, p.y)) return false;
        t.input.touches[id] = p;
        return true;
      }))
    fail();
}

// Each frame's length, written as runs of equal frames.
void TapeReader::readFrameLengths() {
  FightTape& t = t_;
  size_t& frames = frames_;
  size_t runs = 0;
  Line l = next();
  if (!(ok_ && l.is("frames") && l.size() == 3 && l.get(1, frames) && l.get(2, runs) && runs <= frames)) fail();
  if (ok_) within("frames", static_cast<double>(frames), 0, kMostFrames);
  // The runs are added up before a frame is allocated: the fight's length and its frames'
  // mean length must both be a fight's.
  struct Run {
    float seconds;
    size_t frames;
    bool held;  // an advert held these frames' clock
  };
  std::vector<Run> lengths;
  size_t framesRead = 0;
  double seconds = 0;
  for (size_t i = 0; ok_ && i < runs; ++i) {
    l = next();
    float s = 0;
    size_t n = 0;
    const bool held = l.size() == 3 && l.word(2) == "held";
    ok_ = (l.size() == 2 || held) && l.get(0, s) && l.get(1, n) && s >= 0 && n > 0 && n <= frames - framesRead;
    if (ok_) {
      lengths.push_back({s, n, held});
      framesRead += n;
      seconds += static_cast<double>(s) * static_cast<double>(n);
    }
  }
  if (ok_ && framesRead != frames) fail();
  if (ok_ && within("seconds of frames", seconds, 0, kLongestFightSeconds))
    within("frames", static_cast<double>(frames), 0, (seconds + 1) * kMostFramesPerSecond);
  if (!ok_) return;
  t.frameSeconds.reserve(frames);
  for (const Run& run : lengths) {
    if (run.held) {
      t.frameHeld.resize(t.frameSeconds.size(), false);
      t.frameHeld.insert(t.frameHeld.end(), run.frames, true);
    }
    t.frameSeconds.insert(t.frameSeconds.end(), run.frames, run.seconds);
  }
}

// The events from outside the game, each before the frame it was pushed before.
void TapeReader::readEvents() {
  size_t count = 0;
  Line l = next();
  if (!(ok_ && l.is("events") && l.size() == 2 && l.get(1, count))) fail();
  if (ok_) within("events", static_cast<double>(count), 0, kMostEventsPerFrame * (static_cast<double>(frames_) + 1));
  long at = 0;
  for (size_t i = 0; ok_ && i < count; ++i) {
    FightTape::Event e;
    ok_ = readEvent(e, at);
    if (ok_) t_.events.push_back(e);
  }
}

// One event: the frames since the one before, its kind and code, its values.
bool TapeReader::readEvent(FightTape::Event& e, long& at) {
  const Line l = next();
  long step = 0;
  // No step reaches past the last frame (nor overflows on its way there).
  if (!(l.size() >= 3 && l.get(0, step) && l.word(1).size() >= 2 &&
        within("frames to an event", static_cast<double>(step), 0, static_cast<double>(frames_ - at))))
    return false;
  const size_t kind = std::string(kKindLetters).find(l.word(1)[0]);
  if (kind == std::string::npos) return false;
  e.kind = static_cast<FightTape::Event::Kind>(kind);
  const std::string code = l.word(1).substr(1);
  auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), e.code);
  bool ok = ec == std::errc() && end == code.data() + code.size() && l.get(2, e.x);
  if (ok) ok = hasPosition(e.kind) ? l.size() == 4 && l.get(3, e.y) : l.size() == 3;
  if (ok && (e.kind == FightTape::Event::Kind::KeyDown || e.kind == FightTape::Event::Kind::KeyUp))
    ok = e.code >= 0 && e.code <= static_cast<int>(Key::PadStart);
  if (ok && e.kind == FightTape::Event::Kind::Axis) ok = e.code >= 0;
  at += step;
  e.frame = at;
  // An event is pushed before a recorded frame runs, so none comes after the last.
  return ok && (static_cast<size_t>(at) < frames_ || (frames_ == 0 && at == 0));
}

// The state's hashes, each with the frame it was taken before.
void TapeReader::readHashes() {
  size_t count = 0;
  Line l = next();
  if (!(ok_ && l.is("hashes") && l.size() == 2 && l.get(1, count))) fail();
  for (size_t i = 0; ok_ && i < count; ++i) {
    l = next();
    FightTape::StateHash h;
    ok_ = l.size() == 2 && l.get(0, h.frame) && l.word(1).size() == 16;
    if (ok_) {
      const std::string& hex = l.word(1);
      auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), h.hash, 16);
      ok_ = ec == std::errc() && end == hex.data() + hex.size();
    }
    // In frame order, each taken before a recorded frame ran or after the last one.
    if (ok_)
      ok_ = h.frame >= 0 && static_cast<size_t>(h.frame) <= frames_ &&
            (t_.hashes.empty() || h.frame > t_.hashes.back().frame);
    if (ok_) t_.hashes.push_back(h);
  }
}

void TapeReader::readResult() {
  if (ok_ && std::getline(in_, raw_) && raw_.rfind("result ", 0) == 0)
    t_.result = raw_.substr(7);
  else
    fail();
}
}  // namespace

FightTapeRead decodeFightTape(const std::string& text, int expectedSimulation, bool anyVersion) {
  FightTapeRead r;
  if (text.rfind(kMagic + "\n", 0) != 0) {
    const std::string prefix = "stickfight-tape ";
    if (text.rfind(prefix, 0) != 0) {
      r.error = "not a fight recording";
      return r;
    }
    const std::string format = text.substr(prefix.size(), text.find('\n') - prefix.size());
    r.error = "the recording is of tape format " + format + ", another format than this build reads (" +
              std::to_string(kFormat) + ")";
    return r;
  }
  size_t endAt = text.rfind("end ");
  if (endAt == std::string::npos || text[endAt - 1] != '\n' || text.back() != '\n') {
    r.error = "the recording is cut off (no closing line)";
    return r;
  }
  const std::string body = text.substr(0, endAt);
  if (text.substr(endAt) != "end " + std::to_string(checksum(body)) + "\n") {
    r.error = "the recording is damaged (its checksum does not match)";
    return r;
  }
  TapeReader reader(body);
  if (!reader.read()) {
    r.error = reader.error();
    return r;
  }
  const FightTape& t = reader.tape();
  if (!anyVersion && t.simulation != expectedSimulation) {
    r.error = "the recording comes from another simulation version (" + std::to_string(t.simulation) +
              "; this build plays " + std::to_string(expectedSimulation) + "), whose fights come out differently";
    return r;
  }
  r.tape = std::move(reader.tape());
  return r;
}
