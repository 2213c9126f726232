#include "app/FightTape.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
constexpr const char* kMagic = "stickfight-tape 1";

unsigned long long checksum(const std::string& text) {
  unsigned long long h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Floats written with every bit they carry, so positions read back exactly.
std::string exact(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(v));
  return buffer;
}
}  // namespace

std::string FightTape::encode() const {
  std::ostringstream out;
  out << kMagic << "\n"
      << "build " << build << "\n"
      << "seed " << seed << "\n"
      << "mode " << mode << "\n"
      << "weapons " << playerWeapon << " " << enemyWeapon << "\n"
      << "map " << map << "\n"
      << "events " << events.size() << "\n";
  for (const Event& e : events) {
    out << e.frame << " " << static_cast<int>(e.kind) << " " << e.code;
    if (e.kind <= Event::Kind::PointerUp) out << " " << exact(e.x) << " " << exact(e.y);
    out << "\n";
  }
  std::string body = out.str();
  return body + "end " + std::to_string(checksum(body)) + "\n";
}

FightTapeRead decodeFightTape(const std::string& text, const std::string& expectedBuild) {
  FightTapeRead r;
  size_t endAt = text.rfind("end ");
  if (text.rfind(kMagic, 0) != 0) {
    r.error = "not a fight recording";
    return r;
  }
  if (endAt == std::string::npos || (endAt > 0 && text[endAt - 1] != '\n') || text.back() != '\n') {
    r.error = "the recording is cut off (no closing line)";
    return r;
  }
  const std::string body = text.substr(0, endAt);
  if (text.substr(endAt) != "end " + std::to_string(checksum(body)) + "\n") {
    r.error = "the recording is damaged (its checksum does not match)";
    return r;
  }
  std::istringstream in(body);
  std::string line, word;
  FightTape t;
  size_t count = 0;
  std::getline(in, line);
  bool ok = static_cast<bool>(in >> word >> t.build) && word == "build";
  ok = ok && (in >> word >> t.seed) && word == "seed";
  ok = ok && (in >> word >> t.mode) && word == "mode";
  ok = ok && (in >> word >> t.playerWeapon >> t.enemyWeapon) && word == "weapons";
  ok = ok && (in >> word >> t.map) && word == "map";
  ok = ok && (in >> word >> count) && word == "events";
  for (size_t i = 0; ok && i < count; ++i) {
    FightTape::Event e;
    int kind = -1;
    ok = static_cast<bool>(in >> e.frame >> kind >> e.code) && kind >= 0 &&
         kind <= static_cast<int>(FightTape::Event::Kind::KeyUp);
    e.kind = static_cast<FightTape::Event::Kind>(kind);
    if (ok && e.kind <= FightTape::Event::Kind::PointerUp) {
      std::string x, y;
      ok = static_cast<bool>(in >> x >> y);
      if (ok) {
        e.x = std::strtof(x.c_str(), nullptr);
        e.y = std::strtof(y.c_str(), nullptr);
      }
    }
    if (ok) t.events.push_back(e);
  }
  if (!ok || (in >> word)) {
    r.error = "the recording does not read as one";
    return r;
  }
  if (t.build != expectedBuild) {
    r.error = "the recording comes from another build (" + t.build + "; this is " + expectedBuild +
              "), whose fights come out differently";
    return r;
  }
  r.tape = std::move(t);
  return r;
}
