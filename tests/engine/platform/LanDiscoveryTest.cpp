/*
 * Checks the text form of LAN game announcements and then sends them over real UDP sockets on
 * loopback. The format tests encode and decode in memory, while the discovery tests let an
 * announcer send to the port a listener bound and then poll that listener for its host list. Time
 * is a plain number handed to tick and poll, so intervals and expiry are exercised without waiting
 * for them. The short real sleeps only give the kernel time to queue datagrams.
 */
#include "engine/platform/LanDiscovery.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {
LanAnnouncement sample() { return {"stickfight", 42, 47800, "Kitchen tablet"}; }

// Loopback delivery is immediate, but the datagram is only readable once the kernel has
// queued it: poll a few times rather than once.
void pollUntil(LanListener& listener, double now, size_t hosts) {
  // Gives up quietly after 50 rounds, roughly 100 ms of sleeping, so callers must check the host
  // count themselves.
  for (int i = 0; i < 50 && listener.hosts().size() < hosts; ++i) {
    listener.poll(now);
    if (listener.hosts().size() < hosts) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Sends bytes exactly as given, past the announcer, so that a listener can be fed malformed
// datagrams.
void sendRaw(uint16_t port, const std::string& bytes) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  close(fd);
}
}  // namespace

TEST(LanAnnouncementFormat, ReadsBackWhatItWrites) {
  const std::string bytes = LanAnnouncementFormat::encode(sample());
  ASSERT_FALSE(bytes.empty());
  const auto back = LanAnnouncementFormat::decode(bytes.data(), bytes.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->game, "stickfight");
  EXPECT_EQ(back->simVersion, 42u);
  EXPECT_EQ(back->port, 47800);
  EXPECT_EQ(back->displayName, "Kitchen tablet");
}

TEST(LanAnnouncementFormat, WritesNothingListenersWouldRefuse) {
  LanAnnouncement longName = sample();
  longName.displayName = std::string(LanAnnouncementFormat::kMaxNameChars + 1, 'x');
  LanAnnouncement noPort = sample();
  noPort.port = 0;
  // A newline ends a field in this format, so a name holding one would spill into a further line.
  LanAnnouncement newline = sample();
  newline.displayName = "two\nlines";
  for (const LanAnnouncement& bad : {longName, noPort, newline})
    EXPECT_EQ(LanAnnouncementFormat::encode(bad), "") << bad.displayName;
}

TEST(LanAnnouncementFormat, RefusesAnythingButTheExactForm) {
  const std::string good = LanAnnouncementFormat::encode(sample());
  const std::string head = "LAN-HOST 1\ngame=stickfight\n";
  // Bytes are a std::string so that a case can hold a NUL. That case passes its length, 31 (11 for
  // the version line, 11 for the port line, 9 for the name line), as the literal would otherwise
  // end at the NUL.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"other magic", "LAN-HOST 2\ngame=stickfight\nversion=42\nport=47800\nname=a\n"},
      {"no final newline", good.substr(0, good.size() - 1)},
      {"a line more", good + "extra=1\n"},
      {"fields swapped", head + "port=47800\nversion=42\nname=a\n"},
      {"port 0", head + "version=42\nport=0\nname=a\n"},
      {"port too big", head + "version=42\nport=65536\nname=a\n"},
      {"leading zero", head + "version=042\nport=47800\nname=a\n"},
      {"signed", head + "version=+42\nport=47800\nname=a\n"},
      {"version beyond 32 bits", head + "version=4294967296\nport=47800\nname=a\n"},
      {"empty name", head + "version=42\nport=47800\nname=\n"},
      {"control byte", head + "version=42\nport=47800\nname=a\tb\n"},
      {"non-ascii", head + "version=42\nport=47800\nname=caf\xc3\xa9\n"},
      {"nul", head + std::string("version=42\nport=47800\nname=a\0b\n", 31)},
      {"oversized", head + "version=42\nport=47800\nname=" + std::string(300, 'a') + "\n"},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(LanAnnouncementFormat::decode(c.bytes.data(), c.bytes.size())) << c.what;
}

TEST(LanDiscovery, ListenersOnOneMachineEachHearALoopbackBroadcast) {
  LanListener first("stickfight", 0);
  ASSERT_TRUE(first.ok()) << first.error();
  // Port 0 let the system pick a free port for the first listener; the second must manage to bind
  // that same port while the first still holds it.
  LanListener second("stickfight", first.port());
  ASSERT_TRUE(second.ok()) << second.error();
  LanAnnouncer announcer(sample(), first.port(), lanBroadcastAddresses(true));
  ASSERT_TRUE(announcer.ok()) << announcer.error();
  announcer.tick(0);
  for (LanListener* listener : {&first, &second}) {
    pollUntil(*listener, 0, 1);
    ASSERT_EQ(listener->hosts().size(), 1u);
    // The announcement carries a port but no address: 47800 is the announced game port, not the
    // UDP port the datagram went to.
    EXPECT_EQ(listener->hosts()[0].endpoint(), "127.0.0.1:47800");
    EXPECT_EQ(listener->hosts()[0].announcement.displayName, "Kitchen tablet");
  }
}

TEST(LanDiscovery, AnnouncesOnceASecond) {
  LanListener listener("stickfight", 0);
  LanAnnouncer announcer(sample(), listener.port(), {"127.0.0.1"});
  // Sends at 0.0, 1.0 and 2.1; the ticks at 0.5, 0.99 and 1.5 come less than a second after the
  // previous send.
  for (double t : {0.0, 0.5, 0.99, 1.0, 1.5, 2.1}) announcer.tick(t);
  EXPECT_EQ(announcer.announcementsSent(), 3);
}

TEST(LanDiscovery, KeepsOneEntryPerHostAndForgetsSilentOnes) {
  LanListener listener("stickfight", 0, 3.0);
  LanAnnouncement other = sample();
  other.port = 47801;
  other.displayName = "Second game";
  LanAnnouncer a(sample(), listener.port(), {"127.0.0.1"});
  LanAnnouncer b(other, listener.port(), {"127.0.0.1"});
  a.tick(0);
  b.tick(0);
  pollUntil(listener, 0, 2);
  ASSERT_EQ(listener.hosts().size(), 2u);

  // a goes on announcing, b falls silent.
  for (double t : {1.0, 2.0, 3.0}) {
    a.tick(t);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    listener.poll(t);
  }
  // b was last heard at 0, so at 3.0 its silence equals the 3.0 limit and it is still listed; the
  // poll at 3.5 goes past the limit and drops it.
  ASSERT_EQ(listener.hosts().size(), 2u);
  EXPECT_EQ(listener.hosts()[0].lastSeen, 3.0);
  listener.poll(3.5);
  ASSERT_EQ(listener.hosts().size(), 1u);
  EXPECT_EQ(listener.hosts()[0].endpoint(), "127.0.0.1:47800");
  // Later announcements move lastSeen forward but leave firstSeen at the first one.
  EXPECT_EQ(listener.hosts()[0].firstSeen, 0.0);
}

TEST(LanDiscovery, IgnoresOtherGamesAndCountsGarbage) {
  LanListener listener("stickfight", 0);
  LanAnnouncement otherGame = sample();
  otherGame.game = "another-game";
  sendRaw(listener.port(), LanAnnouncementFormat::encode(otherGame));
  sendRaw(listener.port(), "hello");
  sendRaw(listener.port(), std::string(1000, 'x'));
  // The valid announcement goes last: once it is listed, the three datagrams queued ahead of it
  // have been read and the refused count is settled.
  sendRaw(listener.port(), LanAnnouncementFormat::encode(sample()));
  pollUntil(listener, 0, 1);
  ASSERT_EQ(listener.hosts().size(), 1u);
  EXPECT_EQ(listener.hosts()[0].announcement.game, "stickfight");
  // Counts "hello" and the 1000-byte datagram; the well-formed announcement of another game is
  // left out of the list without counting as refused.
  EXPECT_EQ(listener.refused(), 2);
}
