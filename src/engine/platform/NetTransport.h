#pragma once
// Datagrams between this program and its peers: one channel reliable and in order, one
// unreliable (a packet may be lost, come twice or come late). The engine carries bytes;
// what they mean is the game's.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class NetChannel : std::uint8_t { Reliable = 0, Unreliable = 1 };

struct NetEvent {
  enum class Type { Connected, Disconnected, Received };
  Type type = Type::Received;
  int peer = 0;  // the transport's number for the peer, from 1 up, never reused
  NetChannel channel = NetChannel::Reliable;
  std::vector<std::uint8_t> data;
};

class NetTransport {
 public:
  // Larger packets are neither sent nor accepted.
  static constexpr std::size_t kMaxPacketBytes = 1200;

  virtual ~NetTransport() = default;
  // The next event, if there is one; waits at most waitMs for it.
  virtual bool poll(NetEvent& event, int waitMs = 0) = 0;
  // Queues a packet for the peer; false when there is no such peer or it is too large.
  virtual bool send(int peer, NetChannel channel, const std::vector<std::uint8_t>& data) = 0;
  // Sends what is queued for the peer, then lets it go: no more events come from it
  // but its Disconnected.
  virtual void disconnect(int peer) = 0;
  // Puts queued packets on the wire now, not at the next poll.
  virtual void flush() = 0;
};

// Opens a transport on UDP. A host listens on port (0: one the system picks) of bindAddress
// ("" for every local address) for up to maxPeers at once; a joiner connects to address:port
// and gets Connected (or Disconnected, if nobody answers). Nothing set up: transport is
// null and error says why.
struct NetOpened {
  std::unique_ptr<NetTransport> transport;
  int port = 0;  // the port a host listens on
  std::string error;
};
NetOpened hostUdp(const std::string& bindAddress, int port, int maxPeers);
NetOpened joinUdp(const std::string& address, int port);

// Two transports joined in memory, for tests: the second is the host's, the first the
// joiner's; each sees the other as peer 1 and gets Connected on its first poll. What one
// sends the other receives, in order, unless the unreliable channel is told to lose some.
class LoopbackTransport : public NetTransport {
 public:
  static std::pair<std::unique_ptr<LoopbackTransport>, std::unique_ptr<LoopbackTransport>> pair();
  ~LoopbackTransport() override;

  bool poll(NetEvent& event, int waitMs = 0) override;
  bool send(int peer, NetChannel channel, const std::vector<std::uint8_t>& data) override;
  void disconnect(int peer) override;
  void flush() override {}

  // Of every `period` unreliable packets sent from here, the first `lost` never arrive.
  void loseUnreliable(int lost, int period) { lost_ = lost, period_ = period; }
  // Holds everything sent from here until released: a link that has gone quiet.
  void hold(bool held);

 private:
  LoopbackTransport() = default;
  void deliver(NetEvent event);

  LoopbackTransport* other_ = nullptr;
  std::deque<NetEvent> inbox_;
  std::deque<NetEvent> held_;
  bool holding_ = false;
  bool connectedSeen_ = false;
  bool closed_ = false;    // nothing more is sent from here
  bool finished_ = false;  // the Disconnected has been polled: nothing more arrives
  int lost_ = 0, period_ = 0, sentUnreliable_ = 0;
};
