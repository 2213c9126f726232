#include "engine/platform/AppServices.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {
// Given as the backlog, this skips listen() altogether, whereas 0 still listens with the shortest
// queue.
constexpr int kNotListening = -1;

// A TCP socket bound to a free loopback port. Not listening, connects to it are refused.
// With a backlog of 0 one unaccepted connection fills the queue, and Linux then drops
// further SYNs, so later connects hang: a probe target that never answers.
struct LoopbackPort {
  int fd = -1;
  int port = 0;
  // Port 0 in the zeroed address lets the kernel pick a free port, and getsockname reads back
  // which one it chose.
  explicit LoopbackPort(int backlog) {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The order is fixed: the port exists after bind, so getsockname comes last. The first failing
    // call skips the rest and fails the test without ending it.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        (backlog != kNotListening && listen(fd, backlog) != 0) ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "cannot set up a loopback socket";
    port = ntohs(address.sin_port);
  }
  ~LoopbackPort() { closeNow(); }
  // Resetting fd to -1 makes a second call harmless, so the destructor can run after an early
  // close without closing a descriptor number that has since been reused.
  void closeNow() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  // A listening socket polls readable once a finished connection waits to be accepted. The timeout
  // of 0 makes this a snapshot, and as no test accepts, a connection once seen stays queued.
  bool hasPendingConnection() const {
    pollfd waitFor{fd, POLLIN, 0};
    return poll(&waitFor, 1, 0) == 1;
  }
};
}  // namespace

TEST(AppServicesUrl, OnlyHttpAndHttpsLinksAreHandedOver) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"http://example.com", true},
      {"https://example.com/path?q=1&r=2#top", true},
      {"HTTPS://Example.COM", true},
      {"HtTp://x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"", false},
      {"https://x y", false},
      {"https://x\ny", false},
      {"https://x\ty", false},
      {"https://x\x7f", false},
      {"https://caf\xc3\xa9.com", false},
      {" https://x", false},
      {"http://", false},
      {"https:x", false},
      {"httpsx://x", false},
  };
  AppServices services;
  std::vector<std::string> handed;
  services.setUrlOpener([&](const std::string& url) {
    handed.push_back(url);
    return true;
  });
  for (const Case& c : cases) {
    handed.clear();
    const std::string before = services.lastOpenedUrl();
    LogCapture log;
    EXPECT_EQ(services.openUrl(c.url), c.accepted) << c.url;
    if (c.accepted) {
      EXPECT_EQ(handed, std::vector<std::string>{c.url});
      EXPECT_EQ(services.lastOpenedUrl(), c.url);
    } else {
      EXPECT_TRUE(handed.empty()) << c.url;
      EXPECT_EQ(services.lastOpenedUrl(), before) << c.url;
      EXPECT_EQ(log.count("Refused to open link"), 1) << c.url;
    }
  }

  // The opener's own failure comes back to the caller.
  services.setUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(services.openUrl("https://example.com/down"));
  // The link counts as the last opened one even though the opener returned false: it is recorded
  // for being handed over, not for success.
  EXPECT_EQ(services.lastOpenedUrl(), "https://example.com/down");
}

TEST(AppServicesReachability, OverrideAnswersWithoutAnyTraffic) {
  LoopbackPort listener(8);
  AppServices services;
  services.setReachabilityProbe("127.0.0.1", listener.port);

  services.setReachabilityOverride(false);
  // The listener would accept a connection, so false can come from the override alone, and the
  // empty queue shows that no connect was made.
  EXPECT_FALSE(services.isNetworkReachable());
  EXPECT_FALSE(listener.hasPendingConnection());

  // Cleared, the real probe runs and the listener sees it.
  services.setReachabilityOverride(std::nullopt);
  EXPECT_TRUE(services.isNetworkReachable());
  EXPECT_TRUE(listener.hasPendingConnection());

  // The reverse case: this port refuses connections, so true can come from nothing but the
  // override.
  LoopbackPort closed(kNotListening);
  services.setReachabilityProbe("127.0.0.1", closed.port);
  services.setReachabilityOverride(true);
  EXPECT_TRUE(services.isNetworkReachable());
}

TEST(AppServicesReachability, ProbesLoopbackListenerAndClosedPort) {
  LoopbackPort listener(8);
  LoopbackPort closed(kNotListening);
  AppServices services;
  services.setReachabilityProbe("127.0.0.1", listener.port);
  EXPECT_TRUE(services.isNetworkReachable());
  // A new probe address forgets the cached answer.
  services.setReachabilityProbe("127.0.0.1", closed.port);
  EXPECT_FALSE(services.isNetworkReachable());
  // The port is a live listener, so the unusable host text is what makes this answer false.
  services.setReachabilityProbe("not-an-address", listener.port);
  EXPECT_FALSE(services.isNetworkReachable());
}

TEST(AppServicesReachability, FirstProbeGivesUpAfterItsTimeout) {
  LoopbackPort silent(0);
  const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(silent.port));
  ASSERT_EQ(connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  AppServices services;
  services.setReachabilityProbe("127.0.0.1", silent.port);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(services.isNetworkReachable());
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(AppServices::kProbeTimeoutMs - 100));
  // The probe's own timeout ended the wait, not the system's (a connect left alone waits
  // for a minute or more). No tighter bound: a loaded machine once took 3.1 s for this 1.5 s one.
  EXPECT_LT(waited, std::chrono::seconds(30));
  close(filler);
}

TEST(AppServicesReachability, AnswerIsCachedAndRefreshedWithoutStallingTheCaller) {
  LoopbackPort listener(0);
  AppServices services;
  services.setReachabilityProbe("127.0.0.1", listener.port);
  // This probe's own connection fills the queue: from now on probes hang until their timeout.
  ASSERT_TRUE(services.isNetworkReachable());
  EXPECT_TRUE(services.isNetworkReachable()) << "should answer from the cache";

  // With a lifetime of zero every cached answer is already stale, so the calls below ask for a
  // refresh while still returning the old answer.
  services.setReachabilityCacheSeconds(0.0f);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  Clock::duration slowestCall{};
  bool reachable = true;
  // Polls as a game loop would until the background probe's failure replaces the cached true. The
  // 5 s cap ends the loop if that never happens.
  while (reachable && Clock::now() - start < std::chrono::seconds(5)) {
    const auto before = Clock::now();
    reachable = services.isNetworkReachable();
    // Keeps the longest single call, since a probe run on the caller's thread would show up as one
    // long call that an average could hide.
    slowestCall = std::max(slowestCall, Clock::now() - before);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(reachable);
  EXPECT_LT(slowestCall, std::chrono::milliseconds(200));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(AppServices::kProbeTimeoutMs - 100));
}

TEST(AppServicesFocus, ListenersHearOnlyChanges) {
  AppServices services;
  std::vector<bool> heard;
  const int id = services.addFocusListener([&](bool inForeground) { heard.push_back(inForeground); });
  int oneShotCalls = 0;
  int oneShot = 0;
  // The listener removes itself while it is being notified, so the list must survive a change in
  // the middle of a notification. oneShot is captured by reference because its id is known only
  // after addFocusListener returns.
  oneShot = services.addFocusListener([&](bool) {
    ++oneShotCalls;
    services.removeFocusListener(oneShot);
  });

  EXPECT_TRUE(services.inForeground());
  services.notifyFocus(true);
  EXPECT_TRUE(heard.empty());
  services.notifyFocus(false);
  services.notifyFocus(false);
  services.notifyFocus(true);
  // Starting in the foreground, the calls true, false, false, true hold two changes, so two values
  // are heard; the one-shot listener hears the first and is gone by the second.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_EQ(oneShotCalls, 1);

  services.removeFocusListener(id);
  services.notifyFocus(false);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_FALSE(services.inForeground());
}

TEST(AppServicesToast, ShowsForItsTimeThenExpires) {
  AppServices services;
  LogCapture log;
  EXPECT_FALSE(services.currentToast());

  services.showToast("Saved", 1.0f);
  EXPECT_EQ(services.currentToast(), "Saved");
  EXPECT_TRUE(log.contains("Toast: Saved"));
  services.advanceToast(0.6f);
  EXPECT_EQ(services.currentToast(), "Saved");
  // 1.0 s less 0.6 s leaves 0.4 s, so the next step of 0.5 s runs past the end and clears the
  // toast.
  EXPECT_NEAR(services.toastSecondsLeft(), 0.4f, 1e-5f);
  services.advanceToast(0.5f);
  EXPECT_FALSE(services.currentToast());

  // A new toast replaces the old one, timer included.
  services.showToast("First");
  services.showToast("Second", 0.5f);
  services.advanceToast(0.3f);
  EXPECT_EQ(services.currentToast(), "Second");
  services.advanceToast(0.3f);
  EXPECT_FALSE(services.currentToast());

  services.showToast("Default length");
  // The two steps bracket the default length: still shown at 1.9 s, gone by 2.1 s.
  services.advanceToast(1.9f);
  EXPECT_TRUE(services.currentToast());
  services.advanceToast(0.2f);
  EXPECT_FALSE(services.currentToast());
}
