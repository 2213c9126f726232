#include "app/FightTape.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {
constexpr const char* kMagic = "stickfight-tape 3";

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
  char buffer[40];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

constexpr char kKindLetters[] = "dmukKas";

char letterOf(FightTape::Event::Kind kind) { return kKindLetters[static_cast<int>(kind)]; }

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
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    if (ec != std::errc() || end != w.data() + w.size()) return false;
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
      << "build " << build << "\n"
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

FightTapeRead decodeFightTape(const std::string& text, const std::string& expectedBuild, bool anyBuild) {
  FightTapeRead r;
  if (text.rfind(std::string(kMagic) + "\n", 0) != 0) {
    r.error = text.rfind("stickfight-tape ", 0) == 0 ? "the recording is of another format than this build reads"
                                                     : "not a fight recording";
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
  std::istringstream in(body);
  std::string raw;
  std::getline(in, raw);
  auto next = [&]() {
    if (!std::getline(in, raw)) raw.clear();
    return Line(raw);
  };
  FightTape t;
  bool ok = true;
  auto fail = [&] { ok = false; };
  Line l = next();
  if (l.is("build") && l.size() == 2) t.build = l.word(1); else fail();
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
  if (ok && std::getline(in, raw) && raw.rfind("arena ", 0) == 0) {
    Line a(raw);
    size_t nameAt = raw.find(' ', 6);
    ok = a.size() >= 2 && a.get(1, t.arena);
    if (nameAt != std::string::npos) t.arenaName = raw.substr(nameAt + 1);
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
  l = next();
  if (!(l.is("clock") && l.size() == 7 && l.get(1, t.time) && l.get(2, t.fixedTime) && l.get(3, t.realtime) &&
        l.get(4, t.frame) && l.get(5, t.physicsStep) && l.get(6, t.timeScale)))
    fail();
  l = next();
  if (!(l.is("screen") && l.size() == 3 && l.get(1, t.input.screenSize.x) && l.get(2, t.input.screenSize.y))) fail();
  auto keyList = [&](const char* key, std::set<Key>& into) {
    Line k = next();
    return readGroups(k, key, 1, [&](size_t i) {
      int v = 0;
      if (!k.get(i, v) || v < 0 || v > static_cast<int>(Key::PadStart)) return false;
      into.insert(static_cast<Key>(v));
      return true;
    });
  };
  if (ok && !keyList("held", t.input.held)) fail();
  if (ok && !keyList("pressed", t.input.pressed)) fail();
  l = next();
  if (ok && !readGroups(l, "axes", 3, [&](size_t i) {
        int pad = 0, axis = 0;
        float v = 0;
        if (!l.get(i, pad) || !l.get(i + 1, axis) || !l.get(i + 2, v)) return false;
        t.input.axes[{pad, axis}] = v;
        return true;
      }))
    fail();
  l = next();
  if (ok && !readGroups(l, "touches", 3, [&](size_t i) {
        int id = 0;
        Vector2 p;
        if (!l.get(i, id) || !l.get(i + 1, p.x) || !l.get(i + 2, p.y)) return false;
        t.input.touches[id] = p;
        return true;
      }))
    fail();
  size_t frames = 0, runs = 0;
  l = next();
  if (!(ok && l.is("frames") && l.size() == 3 && l.get(1, frames) && l.get(2, runs) && runs <= frames)) fail();
  for (size_t i = 0; ok && i < runs; ++i) {
    l = next();
    float s = 0;
    size_t n = 0;
    const bool held = l.size() == 3 && l.word(2) == "held";
    ok = (l.size() == 2 || held) && l.get(0, s) && l.get(1, n) && s >= 0 && n > 0 &&
         t.frameSeconds.size() + n <= frames;
    if (ok && held) t.frameHeld.resize(t.frameSeconds.size(), false);
    if (ok && held) t.frameHeld.insert(t.frameHeld.end(), n, true);
    if (ok) t.frameSeconds.insert(t.frameSeconds.end(), n, s);
  }
  if (ok && t.frameSeconds.size() != frames) fail();
  size_t count = 0;
  l = next();
  if (!(ok && l.is("events") && l.size() == 2 && l.get(1, count))) fail();
  long at = 0;
  for (size_t i = 0; ok && i < count; ++i) {
    l = next();
    FightTape::Event e;
    long step = 0;
    ok = l.size() >= 3 && l.get(0, step) && step >= 0 && l.word(1).size() >= 2;
    if (!ok) break;
    const size_t kind = std::string(kKindLetters).find(l.word(1)[0]);
    ok = kind != std::string::npos;
    if (!ok) break;
    e.kind = static_cast<FightTape::Event::Kind>(kind);
    const std::string code = l.word(1).substr(1);
    auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), e.code);
    ok = ec == std::errc() && end == code.data() + code.size() && l.get(2, e.x);
    if (ok) ok = hasPosition(e.kind) ? l.size() == 4 && l.get(3, e.y) : l.size() == 3;
    if (ok && (e.kind == FightTape::Event::Kind::KeyDown || e.kind == FightTape::Event::Kind::KeyUp))
      ok = e.code >= 0 && e.code <= static_cast<int>(Key::PadStart);
    if (ok && e.kind == FightTape::Event::Kind::Axis) ok = e.code >= 0;
    at += step;
    e.frame = at;
    // An event is pushed before a recorded frame runs, so none comes after the last.
    if (ok) ok = static_cast<size_t>(at) < frames || (frames == 0 && at == 0);
    if (ok) t.events.push_back(e);
  }
  l = next();
  if (!(ok && l.is("hashes") && l.size() == 2 && l.get(1, count))) fail();
  for (size_t i = 0; ok && i < count; ++i) {
    l = next();
    FightTape::StateHash h;
    ok = l.size() == 2 && l.get(0, h.frame) && l.word(1).size() == 16;
    if (ok) {
      const std::string& hex = l.word(1);
      auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), h.hash, 16);
      ok = ec == std::errc() && end == hex.data() + hex.size();
    }
    // In frame order, each taken before a recorded frame ran or after the last one.
    if (ok) ok = h.frame >= 0 && static_cast<size_t>(h.frame) <= frames && (t.hashes.empty() || h.frame > t.hashes.back().frame);
    if (ok) t.hashes.push_back(h);
  }
  if (ok && std::getline(in, raw) && raw.rfind("result ", 0) == 0)
    t.result = raw.substr(7);
  else
    fail();
  if (!ok || std::getline(in, raw)) {
    r.error = "the recording does not read as one";
    return r;
  }
  if (!anyBuild && t.build != expectedBuild) {
    r.error = "the recording comes from another build (" + t.build + "; this is " + expectedBuild +
              "), whose fights come out differently";
    return r;
  }
  r.tape = std::move(t);
  return r;
}
