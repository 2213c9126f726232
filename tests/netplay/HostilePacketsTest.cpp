// A real host on loopback UDP, and clients that do not play by the rules: a raw ENet client
// sending what it likes, and plain UDP datagrams. Each gets a clear refusal or is ignored; the
// host never crashes, keeps the inputs it accepted, and still takes a proper joiner after.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "engine/platform/NetTransport.h"
#include "netplay/LockstepSession.h"

using namespace NetProtocol;
using State = LockstepSession::State;

namespace {
double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

LockstepSession::Settings settings(bool ready) {
  LockstepSession::Settings s;
  s.build = "build-1";
  s.choice = {0, 0, 2, ready};
  s.validChoice = [](const Choice& c) { return c.weapon < 21 && c.skin < 15; };
  s.clock = seconds;
  return s;
}

// An ENet client that sends raw bytes, answers pings and keeps what comes back.
class RawClient {
 public:
  explicit RawClient(int port) {
    host_ = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress to;
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = static_cast<enet_uint16>(port);
    peer_ = enet_host_connect(host_, &to, 2, 0);
  }
  ~RawClient() {
    if (peer_ && connected) enet_peer_disconnect_now(peer_, 0);
    enet_host_destroy(host_);
  }
  void send(const std::vector<std::uint8_t>& bytes, bool reliable = true) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    enet_peer_send(peer_, reliable ? 0 : 1, p);
    enet_host_flush(host_);
  }
  void pump() {
    ENetEvent e;
    while (enet_host_service(host_, &e, 0) > 0) {
      if (e.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (e.type == ENET_EVENT_TYPE_DISCONNECT) dropped = true;
      if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
      std::vector<std::uint8_t> bytes(e.packet->data, e.packet->data + e.packet->dataLength);
      enet_packet_destroy(e.packet);
      std::optional<Packet> packet = decode(bytes);
      if (!packet) continue;
      if (const Ping* ping = std::get_if<Ping>(&*packet)) send(encode(Pong{ping->sequence}));
      received.push_back(*packet);
    }
  }
  template <class T>
  const T* last() const {
    for (auto it = received.rbegin(); it != received.rend(); ++it)
      if (const T* p = std::get_if<T>(&*it)) return p;
    return nullptr;
  }
  bool connected = false, dropped = false;
  std::vector<Packet> received;

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
};

class HostilePackets : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(enet_initialize(), 0);
    NetOpened opened = hostUdp("127.0.0.1", 0, 4);
    ASSERT_TRUE(opened.transport) << opened.error;
    port = opened.port;
    host = std::make_unique<LockstepSession>(LockstepSession::Role::Host, std::move(opened.transport), settings(true));
  }
  void TearDown() override {
    host.reset();
    enet_deinitialize();
  }
  // Runs the host and the client until done() or a second has passed.
  template <class Done>
  void pumpUntil(RawClient& client, Done done, double limit = 1.0) {
    const double until = seconds() + limit;
    while (seconds() < until && !done()) {
      host->update(seconds(), 2);
      client.pump();
    }
  }
  void connect(RawClient& client) {
    pumpUntil(client, [&] { return client.connected; });
    ASSERT_TRUE(client.connected);
  }

  int port = 0;
  std::unique_ptr<LockstepSession> host;
};

std::vector<std::uint8_t> raw(std::initializer_list<int> list) {
  std::vector<std::uint8_t> out;
  for (int v : list) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}
}  // namespace

TEST_F(HostilePackets, AJoinerThatBreaksTheRulesIsRefusedWithTheReason) {
  Hello otherMagic{0x12345678, kVersion, "build-1", {}};
  const struct {
    const char* what;
    std::vector<std::uint8_t> first;
    Reason reason;
  } cases[] = {
      {"bytes that are no packet", raw({0xde, 0xad, 0xbe, 0xef}), Reason::BadPacket},
      {"an empty packet", {}, Reason::BadPacket},
      {"a hello with another magic", encode(otherMagic), Reason::BadPacket},
      {"a hello from another build", encode(Hello{kMagic, kVersion, "build-2", {}}), Reason::Version},
      {"a hello of another protocol", encode(Hello{kMagic, kVersion + 1, "build-1", {}}), Reason::Version},
      {"a hello choosing a weapon this game lacks", encode(Hello{kMagic, kVersion, "build-1", {0, 99, 0, true}}),
       Reason::BadChoice},
      {"inputs before any hello", encode(Inputs{0, 0, {{}}, 0, 0}), Reason::BadPacket},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawClient client(port);
    connect(client);
    client.send(c.first);
    pumpUntil(client, [&] { return client.dropped; });
    const Bye* bye = client.last<Bye>();
    ASSERT_NE(bye, nullptr);
    EXPECT_EQ(bye->reason, c.reason);
    EXPECT_FALSE(bye->text.empty());
    EXPECT_TRUE(client.dropped);
    EXPECT_EQ(client.last<Welcome>(), nullptr);
    EXPECT_EQ(host->state(), State::Connecting);  // still waiting for a proper joiner
    if (c.reason == Reason::Version) {
      EXPECT_NE(host->lastRefusal().find("another version"), std::string::npos);
    }
  }

  {
    SCOPED_TRACE("a packet larger than any of ours");
    RawClient client(port);
    connect(client);
    client.send(std::vector<std::uint8_t>(5000, 7));
    pumpUntil(client, [&] { return client.dropped; }, 0.3);
    EXPECT_EQ(client.last<Welcome>(), nullptr);
    EXPECT_EQ(host->state(), State::Connecting);
  }
  {
    SCOPED_TRACE("plain UDP datagrams at the port");
    const int sock = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    for (std::size_t size : {1, 4, 12, 48, 600, 1400}) {
      std::vector<std::uint8_t> junk(size, 0xff);
      sendto(sock, junk.data(), junk.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    close(sock);
    for (int i = 0; i < 20; ++i) host->update(seconds(), 2);
    EXPECT_EQ(host->state(), State::Connecting);
  }

  // After all that, a proper joiner is welcomed, and a third party finds the game full.
  NetOpened joined = joinUdp("127.0.0.1", port);
  ASSERT_TRUE(joined.transport) << joined.error;
  LockstepSession joiner(LockstepSession::Role::Joiner, std::move(joined.transport), settings(false));
  RawClient third(port);
  const double until = seconds() + 2;
  while (seconds() < until && !(joiner.state() == State::SettingUp && third.dropped)) {
    host->update(seconds(), 1);
    joiner.update(seconds(), 1);
    third.pump();
  }
  EXPECT_EQ(joiner.state(), State::SettingUp);
  EXPECT_EQ(host->state(), State::SettingUp);
  ASSERT_NE(third.last<Bye>(), nullptr);
  EXPECT_EQ(third.last<Bye>()->reason, Reason::Full);
}

TEST_F(HostilePackets, AWelcomedPeersBadInputsAreIgnoredAndTheGoodOnesKept) {
  RawClient client(port);
  connect(client);
  client.send(encode(Hello{kMagic, kVersion, "build-1", {1, 2, 0, true}}));
  // The raw client answers the host's pings; once it has measured, the host says go.
  pumpUntil(client, [&] { return client.last<Go>() != nullptr; }, 3);
  const Go* go = client.last<Go>();
  ASSERT_NE(go, nullptr);
  ASSERT_GE(go->delay, kMinDelay);
  pumpUntil(client, [&] { return host->takeFightStart(seconds()); });
  ASSERT_EQ(host->state(), State::Running);
  const long d = go->delay;
  auto inputs = [&](std::uint32_t match, long first, std::vector<StickInput> sticks) {
    return encode(Inputs{match, static_cast<std::uint32_t>(first), std::move(sticks), 0, 0});
  };
  const StickInput a{10, 0, 0}, b{20, 0, 1}, c{30, 0, 0}, e{40, 0, 0}, wrong{-99, 0, 0};
  const std::vector<std::vector<std::uint8_t>> sent = {
      inputs(go->match, d + 2, {c}),                        // out of order: a gap, waits for the repeat
      inputs(go->match, d, {a}),                            // the first frame it may send
      inputs(go->match, d, {wrong, b}),                     // a duplicate that differs: the first word stands
      inputs(go->match + 1, d + 2, {wrong}),                // another fight's: stale
      inputs(go->match, d + 5000, {wrong}),                 // far beyond what a peer can have
      [&] { auto cut = inputs(go->match, d + 2, {c, e}); cut.pop_back(); return cut; }(),  // cut short
      raw({7, 0xff}),                                       // garbage of the inputs type
      encode(Go{1, 3, {}, {}, 0, 0}),                       // a go from the joiner
      encode(Hash{go->match, 7, 1}),                        // a hash for a frame no hash is for
      encode(Hello{kMagic, kVersion, "build-1", {}}),       // hello again
      inputs(go->match, d + 1, {b, c}),                     // the repeat fills the gap
  };
  for (const auto& packet : sent) {
    client.send(packet, false);
    pumpUntil(client, [] { return false; }, 0.02);
  }
  // The host's own sticks for its first frames, so they can run.
  std::vector<StickInput> seen;
  for (int i = 0; i < 200 && host->frame() < d + 3; ++i) {
    host->setLocalInput({});
    host->update(seconds(), 2);
    client.pump();
    if (host->frameReady()) {
      seen.push_back(host->inputFor(1));
      host->frameRan(seconds());
    }
  }
  EXPECT_EQ(host->state(), State::Running) << host->endMessage();
  ASSERT_EQ(static_cast<long>(seen.size()), d + 3);
  EXPECT_EQ(seen[d], a);
  EXPECT_EQ(seen[d + 1], b);
  EXPECT_EQ(seen[d + 2], c);
}
