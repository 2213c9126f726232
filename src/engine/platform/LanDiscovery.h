#pragma once
// Finding a game on the local network without typing an address: a host broadcasts a
// short announcement every second on the discovery port, and a listener keeps the hosts
// it heard from in the last few seconds. Plain UDP, no replies: a listener never sends.
// Both are polled from the frame loop with the caller's clock, so nothing runs on a
// thread and a test can drive them with its own clock.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LanAnnouncement {
  std::string game;         // which program: a listener ignores every other one
  uint32_t simVersion = 0;  // fights only stay in step between equal versions
  uint16_t port = 0;        // where the host waits for its peer
  std::string displayName;  // shown in the list of games found
};

namespace LanAnnouncementFormat {
constexpr size_t kMaxBytes = 256;
constexpr size_t kMaxGameChars = 32;
constexpr size_t kMaxNameChars = 24;
// Text lines after a magic line: the same bytes on every processor, readable in a capture.
// Empty when the announcement could not be read back (a field too long or unprintable,
// port 0), so a host never sends what listeners would refuse.
std::string encode(const LanAnnouncement& announcement);
// Nothing unless the datagram is exactly what encode makes: right magic, every field in
// order, printable ASCII, numbers in range without sign or leading zeros.
std::optional<LanAnnouncement> decode(const char* bytes, size_t size);
}  // namespace LanAnnouncementFormat

// The IPv4 broadcast address of every interface that is up and broadcasts; with
// loopbackOnly just 127.255.255.255, which reaches every listener on this machine only.
std::vector<std::string> lanBroadcastAddresses(bool loopbackOnly);
// This device's IPv4 addresses on the interfaces that are up, loopback left out: what a
// host shows its friend to type in.
std::vector<std::string> lanLocalAddresses();

class LanAnnouncer {
 public:
  // destinations: numeric IPv4 addresses to send each announcement to.
  LanAnnouncer(LanAnnouncement announcement, uint16_t discoveryPort,
               std::vector<std::string> destinations, double intervalSeconds = 1.0);
  ~LanAnnouncer();
  LanAnnouncer(const LanAnnouncer&) = delete;
  LanAnnouncer& operator=(const LanAnnouncer&) = delete;

  bool ok() const { return fd_ >= 0 && !datagram_.empty(); }
  const std::string& error() const { return error_; }
  // Sends at the first call and then each time the interval has passed.
  void tick(double nowSeconds);
  int announcementsSent() const { return sent_; }

 private:
  int fd_ = -1;
  std::string datagram_;
  uint16_t discoveryPort_;
  std::vector<std::string> destinations_;
  double intervalSeconds_;
  std::optional<double> lastSent_;
  int sent_ = 0;
  std::string error_;
};

struct LanHostSeen {
  std::string address;  // where the announcement came from, numeric
  LanAnnouncement announcement;
  double firstSeen = 0;
  double lastSeen = 0;
  std::string endpoint() const { return address + ":" + std::to_string(announcement.port); }
};

class LanListener {
 public:
  // Shares the port with other listeners on this machine (two games side by side);
  // port 0 takes a free one (see port()).
  LanListener(std::string game, uint16_t discoveryPort, double forgetAfterSeconds = 3.0);
  ~LanListener();
  LanListener(const LanListener&) = delete;
  LanListener& operator=(const LanListener&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }
  uint16_t port() const { return port_; }
  // Reads every datagram waiting and forgets the hosts not heard from in time.
  void poll(double nowSeconds);
  // One entry per host address and port, in the order first heard.
  const std::vector<LanHostSeen>& hosts() const { return hosts_; }
  // Datagrams on the port that were not announcements; another game's are not counted.
  int refused() const { return refused_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
  std::string game_;
  double forgetAfterSeconds_;
  std::vector<LanHostSeen> hosts_;
  int refused_ = 0;
  std::string error_;
};
