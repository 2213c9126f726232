#pragma once
// The packets of a network match, as bytes and back. Every packet starts with its type; the
// rest is fixed-size little-endian fields and short strings (a length byte, then the bytes).
// decode refuses anything that is not exactly one well-formed packet: a short or long one,
// an unknown type, a count or a value out of its range.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace NetProtocol {

// Bumped whenever a packet changes: peers of another protocol are refused.
constexpr std::uint16_t kVersion = 1;
constexpr std::uint32_t kMagic = 0x504e4653;  // "SFNP"
// An input packet repeats this many of the sender's latest frames, so that a lost packet
// costs nothing while the next one arrives.
constexpr int kInputsPerPacket = 16;
constexpr std::size_t kMaxBuild = 64, kMaxText = 200;
// The input delay, in frames, a host may choose and a joiner accepts.
constexpr int kMinDelay = 2, kMaxDelay = 8;
// Frame numbers beyond this are refused: about eighteen hours of frames.
constexpr std::uint32_t kMaxFrame = 1u << 22;

// One frame of one fighter's stick as the fighter reads it: the vector on a grid of
// kStickSteps per unit of the stick's reach, and the buttons.
struct StickInput {
  std::int8_t x = 0, y = 0;
  std::uint8_t buttons = 0;
  bool operator==(const StickInput&) const = default;
};
constexpr int kStickSteps = 127;
constexpr std::uint8_t kButtonTouching = 1;  // a finger is on the stick
constexpr std::uint8_t kKnownButtons = kButtonTouching;

// What a player picks before the fight; the map only counts from the host.
struct Choice {
  std::uint8_t skin = 0, weapon = 0, map = 0;
  bool ready = false;
  bool operator==(const Choice&) const = default;
};

enum class Reason : std::uint8_t {
  Left = 1,            // the peer closed the match
  Version = 2,         // another build or protocol
  Full = 3,            // the host already has its second player
  OutOfStep = 4,       // the state hashes differed
  Silent = 5,          // nothing from the peer for too long
  BadPacket = 6,       // the peer sent something that is no packet of ours
  BadChoice = 7,       // a skin, weapon or arena this build does not have
};

// Joiner to host, first: who is asking, and its choice so far.
struct Hello {
  std::uint32_t magic = kMagic;
  std::uint16_t version = kVersion;
  std::string build;
  Choice choice;
};
// Host to joiner: accepted; the host's build and choice so far.
struct Welcome {
  std::uint16_t version = kVersion;
  std::string build;
  Choice choice;
};
// The sender's choice changed (or it is ready).
struct ChoiceUpdate {
  Choice choice;
};
struct Ping {
  std::uint32_t sequence = 0;
};
struct Pong {
  std::uint32_t sequence = 0;
};
// Host to joiner: the fight starts, with these settings, as this arrives.
struct Go {
  std::uint64_t seed = 0;
  std::uint8_t delay = kMinDelay;
  Choice blue, red;  // the host's and the joiner's choice as the fight takes them
  std::uint8_t map = 0;
  std::uint32_t match = 0;  // counts the fights of this pair: a rematch is the next
};
// Unreliable: the sender's sticks for frames first..first+count-1, the frame it is about
// to run and the first frame it still lacks from the receiver.
struct Inputs {
  std::uint32_t match = 0;
  std::uint32_t first = 0;
  std::vector<StickInput> sticks;
  std::uint32_t running = 0;
  std::uint32_t needed = 0;
};
// The state hash before frame `frame` ran.
struct Hash {
  std::uint32_t match = 0;
  std::uint32_t frame = 0;
  std::uint64_t hash = 0;
};
// The sender's fight came to its result before frame `frame`.
struct Result {
  std::uint32_t match = 0;
  std::uint32_t frame = 0;
};
// The sender wants another fight (or no longer does).
struct Rematch {
  bool wanted = false;
};
// The sender ends the match, saying why.
struct Bye {
  Reason reason = Reason::Left;
  std::string text;
};

using Packet = std::variant<Hello, Welcome, ChoiceUpdate, Ping, Pong, Go, Inputs, Hash, Result, Rematch, Bye>;

std::vector<std::uint8_t> encode(const Packet& packet);
std::optional<Packet> decode(const std::vector<std::uint8_t>& bytes);

// The stick's vector (each part within its reach, -reach..reach) on the grid, and back.
StickInput quantise(float x, float y, float reach, std::uint8_t buttons);
float stickValue(std::int8_t step, float reach);

}  // namespace NetProtocol
