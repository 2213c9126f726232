// The UDP transport, on ENet: channel 0 reliable and ordered, channel 1 unreliable and
// unsequenced (the game orders its own input packets by frame).
#include <enet/enet.h>

#include <chrono>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/NetTransport.h"

namespace {
// Channel 0 carries Reliable and channel 1 Unreliable; send() and poll() both rely on that split,
// so another channel needs a change in each.
constexpr int kChannels = 2;
// ENet gives up on a silent peer itself after this; the game decides earlier.
constexpr enet_uint32 kPeerTimeoutMs = 15000;
// One limit shared by all the peers, not one each: closing a transport blocks its caller for about
// this long at most.
constexpr std::chrono::milliseconds kGoodbyeWait{300};

// ENet's own set-up, once for the process, undone when the last transport goes.
std::mutex enetMutex;
int enetUsers = 0;
// Each success must be matched by one releaseEnet(). A failed start is not counted, so the next
// call tries again.
bool acquireEnet() {
  std::lock_guard<std::mutex> lock(enetMutex);
  if (enetUsers == 0 && enet_initialize() != 0) return false;
  ++enetUsers;
  return true;
}
void releaseEnet() {
  std::lock_guard<std::mutex> lock(enetMutex);
  if (--enetUsers == 0) enet_deinitialize();
}

// ENet reuses its ENetPeer slots for later connections, so callers get integer ids instead. ids_
// and byId_ are the two directions of one mapping and must change together. The transport owns the
// host and one acquireEnet() count, and gives both back in its destructor. Nothing here locks, so
// one thread at a time may use it.
class EnetTransport : public NetTransport {
 public:
  explicit EnetTransport(ENetHost* host) : host_(host) {
    // The default is 32 MB: a peer could make us hold that much for one packet.
    host_->maximumPacketSize = kMaxPacketBytes;
    host_->maximumWaitingData = 64 * kMaxPacketBytes;
  }
  ~EnetTransport() override {
    // A graceful goodbye, briefly waited for: a peer told to go at once would drop what it
    // had not yet handed on, such as the packet saying why the match ended.
    for (auto& [peer, id] : ids_) enet_peer_disconnect_later(peer, 0);
    const auto until = std::chrono::steady_clock::now() + kGoodbyeWait;
    ENetEvent event;
    // Packets from the peers are still received here but thrown away. The loop ends early once
    // every peer has confirmed its disconnect, or when ENet reports an error.
    while (!ids_.empty() && std::chrono::steady_clock::now() < until && enet_host_service(host_, &event, 10) >= 0) {
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) ids_.erase(event.peer);
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      event.type = ENET_EVENT_TYPE_NONE;
    }
    // Peers that did not confirm in time are dropped without any further message to them.
    for (auto& [peer, id] : ids_) enet_peer_reset(peer);
    enet_host_destroy(host_);
    releaseEnet();
  }

  // True means only that the attempt has started. poll() reports Connected once the other side
  // answers, under the id that name() reserves here.
  bool connect(const ENetAddress& address) {
    ENetPeer* peer = enet_host_connect(host_, &address, kChannels, 0);
    if (!peer) return false;
    // The 0 keeps ENet's default retry limit. With minimum and maximum equal, a silent peer is
    // given up at that one time, however many resends have failed.
    enet_peer_timeout(peer, 0, kPeerTimeoutMs, kPeerTimeoutMs);
    name(peer);
    return true;
  }

  // Returns at most one event per call, so callers repeat it until it returns false. False covers
  // both "nothing waiting" and an ENet error.
  bool poll(NetEvent& out, int waitMs) override {
    ENetEvent event;
    while (true) {
      const int got = enet_host_service(host_, &event, static_cast<enet_uint32>(waitMs > 0 ? waitMs : 0));
      if (got <= 0) return false;
      // Only the first service call may wait. Events skipped below would otherwise start the wait
      // again, and the call could last far longer than waitMs.
      waitMs = 0;
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          enet_peer_timeout(event.peer, 0, kPeerTimeoutMs, kPeerTimeoutMs);
          out = {NetEvent::Type::Connected, name(event.peer), NetChannel::Reliable, {}};
          return true;
        case ENET_EVENT_TYPE_DISCONNECT: {
          auto it = ids_.find(event.peer);
          if (it == ids_.end()) continue;
          out = {NetEvent::Type::Disconnected, it->second, NetChannel::Reliable, {}};
          // Both entries go before the slot can serve another connection, which then gets a fresh
          // id from name().
          byId_.erase(it->second);
          ids_.erase(it);
          return true;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
          auto it = ids_.find(event.peer);
          const bool known = it != ids_.end() && event.channelID < kChannels;
          if (known) {
            out.type = NetEvent::Type::Received;
            out.peer = it->second;
            out.channel = event.channelID == 0 ? NetChannel::Reliable : NetChannel::Unreliable;
            out.data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
          }
          // A received packet is ours to free, whether it was copied into `out` or ignored.
          enet_packet_destroy(event.packet);
          if (known) return true;
          continue;
        }
        default:
          continue;
      }
    }
  }

  // False means the packet was not queued: an unknown id, too much data, or ENet's refusal, as for
  // a peer already being disconnected. True promises queueing, not delivery.
  bool send(int peer, NetChannel channel, const std::vector<std::uint8_t>& data) override {
    auto it = byId_.find(peer);
    if (it == byId_.end() || data.size() > kMaxPacketBytes) return false;
    const bool reliable = channel == NetChannel::Reliable;
    ENetPacket* packet = enet_packet_create(data.data(), data.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (!packet) return false;
    // ENet takes ownership of the packet only when the send succeeds; after a failure it must be
    // destroyed here.
    if (enet_peer_send(it->second, reliable ? 0 : 1, packet) != 0) {
      enet_packet_destroy(packet);
      return false;
    }
    return true;
  }

  // The id stays mapped until poll() sees ENet's disconnect event and reports Disconnected.
  void disconnect(int peer) override {
    auto it = byId_.find(peer);
    if (it == byId_.end()) return;
    // What is queued still goes (a refusal's reason), then the peer is let go.
    enet_peer_disconnect_later(it->second, 0);
  }

  // Sends what is queued now instead of at the next poll().
  void flush() override { enet_host_flush(host_); }

 private:
  // Returns the peer's id, making one at first sight. A joining peer is named in connect(), so its
  // later connect event finds the same id. Ids start at 1 and are not reused within a transport.
  int name(ENetPeer* peer) {
    auto it = ids_.find(peer);
    if (it != ids_.end()) return it->second;
    const int id = ++lastId_;
    ids_[peer] = id;
    byId_[id] = peer;
    return id;
  }

  ENetHost* host_;
  std::map<ENetPeer*, int> ids_;
  std::map<int, ENetPeer*> byId_;
  int lastId_ = 0;
};

// An empty address means every local interface, which suits hosting; joinUdp() refuses it
// beforehand. Port 0 passes here because a host may let the system choose.
bool resolve(const std::string& address, int port, ENetAddress& out, std::string& error) {
  if (port < 0 || port > 65535) {
    error = "port " + std::to_string(port) + " is not between 0 and 65535";
    return false;
  }
  out.port = static_cast<enet_uint16>(port);
  out.host = ENET_HOST_ANY;
  if (!address.empty() && enet_address_set_host_ip(&out, address.c_str()) != 0) {
    error = "'" + address + "' is not a numeric IPv4 address";
    return false;
  }
  return true;
}
}  // namespace

NetOpened hostUdp(const std::string& bindAddress, int port, int maxPeers) {
  NetOpened opened;
  ENetAddress address;
  if (!resolve(bindAddress, port, address, opened.error)) return opened;
  if (!acquireEnet()) {
    opened.error = "the network library could not start";
    return opened;
  }
  ENetHost* host = enet_host_create(&address, static_cast<size_t>(maxPeers), kChannels, 0, 0);
  if (!host) {
    releaseEnet();
    opened.error = "cannot listen on UDP port " + std::to_string(port) + " (in use?)";
    return opened;
  }
  opened.port = host->address.port;
  // With port 0 the system picked a free port, and ENet's host still holds the 0, so the real
  // number is read from the socket.
  if (opened.port == 0) {
    ENetAddress bound;
    if (enet_socket_get_address(host->socket, &bound) == 0) opened.port = bound.port;
  }
  opened.transport = std::make_unique<EnetTransport>(host);
  return opened;
}

NetOpened joinUdp(const std::string& address, int port) {
  NetOpened opened;
  ENetAddress to;
  if (address.empty()) {
    opened.error = "no address to join";
    return opened;
  }
  if (!resolve(address, port, to, opened.error)) return opened;
  if (port == 0) {
    opened.error = "port 0 is no game's port";
    return opened;
  }
  if (!acquireEnet()) {
    opened.error = "the network library could not start";
    return opened;
  }
  ENetHost* host = enet_host_create(nullptr, 1, kChannels, 0, 0);
  if (!host) {
    releaseEnet();
    opened.error = "cannot open a UDP socket";
    return opened;
  }
  // From here the transport owns the host and the ENet count, so the failure return below needs no
  // clean-up: its destructor does both.
  auto transport = std::make_unique<EnetTransport>(host);
  if (!transport->connect(to)) {
    opened.error = "cannot start connecting to " + address + ":" + std::to_string(port);
    return opened;
  }
  opened.port = port;
  opened.transport = std::move(transport);
  return opened;
}
