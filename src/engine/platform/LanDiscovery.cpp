/*
 * Turns a host's details into a small text datagram, broadcasts it at intervals, and rebuilds a
 * list of live hosts from the datagrams that arrive. Announcer and listener meet only in encode
 * and decode, so a change to the layout must be made in both. The announcer encodes once, when
 * constructed, and repeats those bytes; the listener decodes, filters by game and ages its
 * entries. Both sockets are non-blocking, so tick and poll return without waiting for the network,
 * and the caller must keep calling them.
 */
#include "engine/platform/LanDiscovery.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {
constexpr char kMagic[] = "LAN-HOST 1";

// Refusing control characters also keeps newlines out of a field, so a name cannot add a line of
// its own to the datagram.
bool printableField(const std::string& text, size_t maxChars) {
  if (text.empty() || text.size() > maxChars) return false;
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// Decimal without sign, spaces or leading zeros, at most maxValue.
std::optional<uint64_t> parseNumber(const std::string& text, uint64_t maxValue) {
  // Ten digits hold the largest 32-bit value, 4294967295, and even 9999999999 fits in 64 bits, so
  // the sum below cannot wrap before it is compared with maxValue. "0" passes here, "00" does not.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > maxValue) return std::nullopt;
  return value;
}

// Reads errno, so it must run before any other call that could change it.
std::string socketError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

namespace LanAnnouncementFormat {
std::string encode(const LanAnnouncement& a) {
  if (!printableField(a.game, kMaxGameChars) || !printableField(a.displayName, kMaxNameChars) ||
      a.port == 0)
    return {};
  std::string out = std::string(kMagic) + "\ngame=" + a.game + "\nversion=" +
                    std::to_string(a.simVersion) + "\nport=" + std::to_string(a.port) +
                    "\nname=" + a.displayName + "\n";
  // With every field at its longest the text is 109 bytes, well under the limit; the check matters
  // if fields are added or lengthened.
  return out.size() <= kMaxBytes ? out : std::string();
}

std::optional<LanAnnouncement> decode(const char* bytes, size_t size) {
  // The last byte must be a newline because the loop below stores a line only when it meets one;
  // an unfinished tail would otherwise go unnoticed.
  if (bytes == nullptr || size == 0 || size > kMaxBytes || bytes[size - 1] != '\n')
    return std::nullopt;
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\0') return std::nullopt;
    if (bytes[i] == '\n') {
      lines.emplace_back(bytes + start, i - start);
      start = i + 1;
    }
  }
  // Exactly five lines: the magic and four fields. An extra or missing line refuses the whole
  // datagram.
  if (lines.size() != 5 || lines[0] != kMagic) return std::nullopt;
  const char* keys[] = {"game=", "version=", "port=", "name="};
  std::string values[4];
  for (int i = 0; i < 4; ++i) {
    const std::string& line = lines[i + 1];
    const size_t keyLength = std::strlen(keys[i]);
    // A line shorter than its key fails the comparison too. A key with nothing after it gets
    // through, and the field checks below refuse its empty value.
    if (line.compare(0, keyLength, keys[i]) != 0) return std::nullopt;
    values[i] = line.substr(keyLength);
  }
  if (!printableField(values[0], kMaxGameChars) || !printableField(values[3], kMaxNameChars))
    return std::nullopt;
  // These limits are what make the narrowing casts below lossless.
  const auto version = parseNumber(values[1], 0xffffffffULL);
  const auto port = parseNumber(values[2], 65535);
  if (!version || !port || *port == 0) return std::nullopt;
  LanAnnouncement a;
  a.game = values[0];
  a.simVersion = static_cast<uint32_t>(*version);
  a.port = static_cast<uint16_t>(*port);
  a.displayName = values[3];
  return a;
}
}  // namespace LanAnnouncementFormat

std::vector<std::string> lanBroadcastAddresses(bool loopbackOnly) {
  if (loopbackOnly) return {"127.255.255.255"};
  std::vector<std::string> found;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return found;
  for (ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    // The broadcast flag is tested before the address is used, since on a point-to-point interface
    // the same storage can hold the peer's address.
    if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_BROADCAST) || i->ifa_broadaddr == nullptr)
      continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* broadcast = reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr);
    if (inet_ntop(AF_INET, &broadcast->sin_addr, text, sizeof text) == nullptr) continue;
    // Two interfaces on one subnet share a broadcast address; listing it once avoids sending each
    // announcement there twice.
    if (std::find(found.begin(), found.end(), text) == found.end()) found.emplace_back(text);
  }
  freeifaddrs(list);
  return found;
}

std::vector<std::string> lanLocalAddresses() {
  std::vector<std::string> found;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return found;
  for (ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) found.emplace_back(text);
  }
  freeifaddrs(list);
  return found;
}

LanAnnouncer::LanAnnouncer(LanAnnouncement announcement, uint16_t discoveryPort,
                           std::vector<std::string> destinations, double intervalSeconds)
    : datagram_(LanAnnouncementFormat::encode(announcement)),
      discoveryPort_(discoveryPort),
      destinations_(std::move(destinations)),
      intervalSeconds_(intervalSeconds) {
  if (datagram_.empty()) {
    error_ = "the announcement does not fit the format (name or game too long, or port 0)";
    return;
  }
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    error_ = socketError("socket");
    return;
  }
  const int on = 1;
  // Without this option the system refuses to send to a broadcast address.
  setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
}

LanAnnouncer::~LanAnnouncer() {
  if (fd_ >= 0) close(fd_);
}

void LanAnnouncer::tick(double nowSeconds) {
  if (!ok()) return;
  if (lastSent_ && nowSeconds - *lastSent_ < intervalSeconds_) return;
  // Recorded before sending, so a failed send waits for the next interval instead of being retried
  // every frame. With an interval of 1.0 and a send at 10.0, a call at 10.9 does nothing; one at
  // 11.25 sends, and the next is due at 12.25.
  lastSent_ = nowSeconds;
  for (const std::string& destination : destinations_) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(discoveryPort_);
    if (inet_pton(AF_INET, destination.c_str(), &to.sin_addr) != 1) continue;
    // A full buffer or a network that went away loses one announcement; the next follows.
    if (sendto(fd_, datagram_.data(), datagram_.size(), 0, reinterpret_cast<sockaddr*>(&to),
               sizeof to) == static_cast<ssize_t>(datagram_.size()))
      ++sent_;
  }
}

LanListener::LanListener(std::string game, uint16_t discoveryPort, double forgetAfterSeconds)
    : game_(std::move(game)), forgetAfterSeconds_(forgetAfterSeconds) {
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    error_ = socketError("socket");
    return;
  }
  // Every socket bound with SO_REUSEADDR gets its own copy of a broadcast.
  const int on = 1;
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(discoveryPort);
  at.sin_addr.s_addr = htonl(INADDR_ANY);
  if (bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    // The message is built before close, which may overwrite errno.
    error_ = socketError(("bind to discovery port " + std::to_string(discoveryPort)).c_str());
    close(fd_);
    fd_ = -1;
    return;
  }
  socklen_t length = sizeof at;
  // Asks the system for the bound port, which is the only way to learn it when port 0 was
  // requested.
  getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &length);
  port_ = ntohs(at.sin_port);
}

LanListener::~LanListener() {
  if (fd_ >= 0) close(fd_);
}

void LanListener::poll(double nowSeconds) {
  if (fd_ >= 0) {
    // One byte more than the format allows, so an oversized datagram reads as oversized
    // instead of as its first kMaxBytes.
    char buffer[LanAnnouncementFormat::kMaxBytes + 1];
    for (;;) {
      sockaddr_in from{};
      socklen_t fromLength = sizeof from;
      const ssize_t got = recvfrom(fd_, buffer, sizeof buffer, 0,
                                   reinterpret_cast<sockaddr*>(&from), &fromLength);
      // An empty queue ends the loop here, as does any other receive error. A zero-length datagram
      // returns 0, goes on to decode and counts as refused.
      if (got < 0) break;
      const auto announcement = LanAnnouncementFormat::decode(buffer, static_cast<size_t>(got));
      if (!announcement) {
        ++refused_;
        continue;
      }
      if (announcement->game != game_) continue;
      char text[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
      const std::string address = text;
      // The address comes from the packet's sender and the port from its text, so two hosts on one
      // machine stay separate entries. A repeat replaces the announcement, picking up a changed
      // name, but leaves firstSeen and the list order alone.
      auto same = std::find_if(hosts_.begin(), hosts_.end(), [&](const LanHostSeen& seen) {
        return seen.address == address && seen.announcement.port == announcement->port;
      });
      if (same == hosts_.end()) {
        hosts_.push_back({address, *announcement, nowSeconds, nowSeconds});
      } else {
        same->announcement = *announcement;
        same->lastSeen = nowSeconds;
      }
    }
  }
  // Runs after the reading, so a host whose datagram was waiting through a long frame is refreshed
  // before its age is judged. With a limit of 3.0, a host last seen at 10.0 is kept at 13.0 and
  // dropped at 13.1.
  hosts_.erase(std::remove_if(hosts_.begin(), hosts_.end(),
                              [&](const LanHostSeen& seen) {
                                return nowSeconds - seen.lastSeen > forgetAfterSeconds_;
                              }),
               hosts_.end());
}
