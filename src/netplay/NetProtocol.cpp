/*
 * Turns each packet struct into bytes and back, and puts stick vectors on the whole-number grid
 * the packets carry. Encoding visits the variant with Encoder, whose overloads write the type byte
 * and then the fields through a Writer. Decoding reads the type byte, then pulls the same fields
 * in the same order through a Reader, which remembers the first failure so that one test at the
 * end settles the whole packet. The two directions share no field table, so a change to a packet
 * has to be made in both.
 */
#include "netplay/NetProtocol.h"

#include <cmath>

namespace NetProtocol {
namespace {
// These values travel as the first byte, Hello as 1 up to Bye as 11. Inserting a type in the
// middle renumbers the later ones, which peers on the old numbering would misread.
enum class Type : std::uint8_t {
  Hello = 1, Welcome, ChoiceUpdate, Ping, Pong, Go, Inputs, Hash, Result, Rematch, Bye
};

class Writer {
 public:
  explicit Writer(Type type) { u8(static_cast<std::uint8_t>(type)); }
  void u8(std::uint8_t v) { bytes.push_back(v); }
  void u16(std::uint16_t v) { little(v, 2); }
  void u32(std::uint32_t v) { little(v, 4); }
  void u64(std::uint64_t v) { little(v, 8); }
  // Keeps at most max bytes and cuts the rest without notice. The length goes out as one byte, so
  // max must not exceed 255.
  void text(const std::string& s, std::size_t max) {
    const std::size_t n = s.size() < max ? s.size() : max;
    u8(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<long>(n));
  }
  void choice(const Choice& c) {
    u8(c.skin), u8(c.weapon), u8(c.map), u8(c.ready ? 1 : 0);
  }
  std::vector<std::uint8_t> bytes;

 private:
  // Low byte first, whatever the machine's own order: 0x0102 as two bytes goes out as 02 01.
  void little(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

// Reads fields in order; any read past the end, or a value out of range, spoils it.
class Reader {
 public:
  // Holds a reference, so the byte vector must outlive the reader.
  explicit Reader(const std::vector<std::uint8_t>& b) : b_(b) {}
  bool ok() const { return ok_; }
  // Leftover bytes count as failure too, so a packet with anything after its last field is
  // refused.
  bool atEnd() const { return ok_ && at_ == b_.size(); }
  void fail() { ok_ = false; }
  std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
  std::uint64_t u64() { return little(8); }
  std::string text(std::size_t max) {
    const std::size_t n = u8();
    // The length is checked against both the field's limit and the bytes left before any are
    // copied.
    if (!ok_ || n > max || at_ + n > b_.size()) {
      ok_ = false;
      return {};
    }
    std::string s(b_.begin() + static_cast<long>(at_), b_.begin() + static_cast<long>(at_ + n));
    at_ += n;
    for (unsigned char ch : s)
      if (ch < 0x20 || ch > 0x7e) ok_ = false;  // printable text only: it may be shown
    return s;
  }
  bool flag() {
    const std::uint8_t v = u8();
    if (v > 1) ok_ = false;
    return v == 1;
  }
  // Any byte passes for skin, weapon and map here; just the ready flag is range-checked. Whether
  // this build has them is for the session's validChoice to say.
  Choice choice() {
    Choice c;
    c.skin = u8(), c.weapon = u8(), c.map = u8();
    c.ready = flag();
    return c;
  }
  std::uint32_t frame() {
    const std::uint32_t f = u32();
    if (f > kMaxFrame) ok_ = false;
    return f;
  }

 private:
  // After a failure every read gives 0 and moves nothing, so callers can read all their fields in
  // a row and test once at the end.
  std::uint64_t little(int n) {
    if (!ok_ || at_ + static_cast<std::size_t>(n) > b_.size()) {
      ok_ = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(b_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
    at_ += static_cast<std::size_t>(n);
    return v;
  }
  const std::vector<std::uint8_t>& b_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// std::visit needs an overload for each type in Packet, so a new packet without one does not
// compile. The switch in decode has no such guard: a type missing there is refused as unknown.
struct Encoder {
  std::vector<std::uint8_t> operator()(const Hello& p) const {
    Writer w(Type::Hello);
    w.u32(p.magic), w.u16(p.version), w.text(p.build, kMaxBuild), w.choice(p.choice);
    return w.bytes;
  }
  std::vector<std::uint8_t> operator()(const Welcome& p) const {
    Writer w(Type::Welcome);
    w.u16(p.version), w.text(p.build, kMaxBuild), w.choice(p.choice);
    return w.bytes;
  }
  std::vector<std::uint8_t> operator()(const ChoiceUpdate& p) const {
    Writer w(Type::ChoiceUpdate);
    w.choice(p.choice);
    return w.bytes;
  }
  std::vector<std::uint8_t> operator()(const Ping& p) const {
    Writer w(Type::Ping);
    w.u32(p.sequence);
    return w.bytes;
  }
  std::vector<std::uint8_t> operator()(const Pong& p) const {
    Writer w(Type::Pong);
    w.u32(p.sequence);
    return w.bytes;
  }
  std::vector<std::uint8_t> operator()(const Go& p) const {
    Writer w(Type::Go);
    w.u64(p.seed), w.u8(p.delay), w.choice(p.blue), w.choice(p.red), w.u8(p.map), w.u32(p.match);
    return w.bytes;
  }
  std::vector<std::uint8_t> operator()(const Inputs& p) const {
    Writer w(Type::Inputs);
    w.u32(p.match), w.u32(p.first), w.u8(static_cast<std::uint8_t>(p.sticks.size()));
    for (const StickInput& s : p.sticks)
      w.u8(static_cast<std::uint8_t>(s.x)), w.u8(static_cast<std::uint8_t>(s.y)), w.u8(s.buttons);
    w.u32(p.running), w.u32(p.needed);
    return w.bytes;
  }
  std::vector<std::uint8_t> operator()(const Hash& p) const {
    Writer w(Type::Hash);
    w.u32(p.match), w.u32(p.frame), w.u64(p.hash);
    return w.bytes;
  }
  std::vector<std::uint8_t> operator()(const Result& p) const {
    Writer w(Type::Result);
    w.u32(p.match), w.u32(p.frame);
    return w.bytes;
  }
  std::vector<std::uint8_t> operator()(const Rematch& p) const {
    Writer w(Type::Rematch);
    w.u8(p.wanted ? 1 : 0);
    return w.bytes;
  }
  std::vector<std::uint8_t> operator()(const Bye& p) const {
    Writer w(Type::Bye);
    w.u8(static_cast<std::uint8_t>(p.reason)), w.text(p.text, kMaxText);
    return w.bytes;
  }
};

// An int8 can also hold -128, which lies off the grid of -127 to 127.
bool validStep(std::int8_t v) { return v >= -kStickSteps && v <= kStickSteps; }
}  // namespace

std::vector<std::uint8_t> encode(const Packet& packet) { return std::visit(Encoder{}, packet); }

Inputs readInputs(Reader& r) {
  Inputs p;
  p.match = r.u32(), p.first = r.frame();
  const int count = r.u8();
  // Failing here also keeps the loop below from starting, so a bad count adds no sticks.
  if (count < 1 || count > kInputsPerPacket) r.fail();
  for (int i = 0; r.ok() && i < count; ++i) {
    StickInput s;
    s.x = static_cast<std::int8_t>(r.u8()), s.y = static_cast<std::int8_t>(r.u8()), s.buttons = r.u8();
    if (!validStep(s.x) || !validStep(s.y) || (s.buttons & ~kKnownButtons)) r.fail();
    p.sticks.push_back(s);
  }
  p.running = r.frame(), p.needed = r.frame();
  // The sum is one past the last frame carried: first 100 with 16 sticks covers 100 to 115 and
  // gives 116. A first large enough to wrap the sum was already failed by frame().
  if (p.first + static_cast<std::uint32_t>(count) > kMaxFrame) r.fail();
  return p;
}

std::optional<Packet> decode(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  Reader r(bytes);
  const auto type = static_cast<Type>(r.u8());
  Packet packet;
  switch (type) {
    case Type::Hello: {
      Hello p;
      // Magic and version are passed on unchecked; comparing them is left to the caller.
      p.magic = r.u32(), p.version = r.u16(), p.build = r.text(kMaxBuild), p.choice = r.choice();
      packet = p;
      break;
    }
    case Type::Welcome: {
      Welcome p;
      p.version = r.u16(), p.build = r.text(kMaxBuild), p.choice = r.choice();
      packet = p;
      break;
    }
    case Type::ChoiceUpdate:
      packet = ChoiceUpdate{r.choice()};
      break;
    case Type::Ping:
      packet = Ping{r.u32()};
      break;
    case Type::Pong:
      packet = Pong{r.u32()};
      break;
    case Type::Go: {
      Go p;
      p.seed = r.u64(), p.delay = r.u8(), p.blue = r.choice(), p.red = r.choice(), p.map = r.u8(), p.match = r.u32();
      if (p.delay < kMinDelay || p.delay > kMaxDelay) r.fail();
      packet = p;
      break;
    }
    case Type::Inputs:
      packet = readInputs(r);
      break;
    case Type::Hash: {
      Hash p;
      p.match = r.u32(), p.frame = r.frame(), p.hash = r.u64();
      packet = p;
      break;
    }
    case Type::Result: {
      Result p;
      p.match = r.u32(), p.frame = r.frame();
      packet = p;
      break;
    }
    case Type::Rematch:
      packet = Rematch{r.flag()};
      break;
    case Type::Bye: {
      Bye p;
      const std::uint8_t reason = r.u8();
      // Tested as a plain number between the first and last Reason, which relies on the values
      // having no gaps.
      if (reason < static_cast<std::uint8_t>(Reason::Left) || reason > static_cast<std::uint8_t>(Reason::BadChoice))
        r.fail();
      p.reason = static_cast<Reason>(reason);
      p.text = r.text(kMaxText);
      packet = p;
      break;
    }
    default:
      return std::nullopt;
  }
  if (!r.atEnd()) return std::nullopt;
  return packet;
}

StickInput quantise(float x, float y, float reach, std::uint8_t buttons) {
  auto step = [reach](float v) {
    // Written as a negation so that a NaN reach also lands here and gives a centred stick.
    if (!(reach > 0) || !std::isfinite(v)) return std::int8_t{0};
    float s = std::round(v / reach * static_cast<float>(kStickSteps));
    // Clamped before the cast, since converting a float outside int8's range is undefined. With
    // reach 1, 0.5 gives 63.5 and rounds to 64, while 2 gives 254 and is held at 127.
    if (s > kStickSteps) s = kStickSteps;
    if (s < -kStickSteps) s = -kStickSteps;
    return static_cast<std::int8_t>(s);
  };
  return {step(x), step(y), static_cast<std::uint8_t>(buttons & kKnownButtons)};
}

// Undoes quantise up to rounding: with reach 1, 0.5 went out as 64 and comes back as about 0.504.
float stickValue(std::int8_t step, float reach) {
  return static_cast<float>(step) * reach / static_cast<float>(kStickSteps);
}

}  // namespace NetProtocol
