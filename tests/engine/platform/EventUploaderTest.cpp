#include "engine/platform/EventUploader.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/EventOutbox.h"
#include "engine/platform/LoopbackCollector.h"

namespace {

using Answer = LoopbackCollector::Answer;

struct TempDir {
  std::string path;
  TempDir() {
    char name[] = "/tmp/stickfight-uploader-XXXXXX";
    path = mkdtemp(name);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

OutboxEvent event(const std::string& name) { return {"firebase", name, "{\"n\":\"" + name + "\"}", 1.5}; }

bool waitUntil(const std::function<bool()>& done, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(EventUploader, PostsOnlyOverHttpsOrToThisMachine) {
  struct Case {
    const char* endpoint;
    bool accepted;
  };
  const Case cases[] = {
      {"https://collector.example/events", true},
      {"HTTPS://Collector.example:8443/e?x=1", true},
      {"http://127.0.0.1:9000/events", true},
      {"http://127.4.5.6/", true},
      {"http://localhost:80/e", true},
      {"http://[::1]:9000/e", true},
      {"http://collector.example/events", false},
      {"http://127.0.0.1@collector.example/events", false},  // the host is after the '@'
      {"http://127.0.0.1.collector.example/", false},
      {"http://10.0.0.1/", false},
      {"ftp://127.0.0.1/events", false},
      {"file:///etc/passwd", false},
      {"127.0.0.1:9000/events", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(EventUploader::acceptsEndpoint(c.endpoint, &why), c.accepted) << c.endpoint;
    EXPECT_EQ(why.empty(), c.accepted) << c.endpoint << ": " << why;
  }
}

class EventUploaderPosts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!EventUploader::canPost()) GTEST_SKIP() << "built without libcurl: nothing is posted";
    Log::setEcho(false);
  }
};

// The collector fails with 500s, then takes posts without ever answering, then redirects
// elsewhere, then comes back: nothing leaves the outbox until a 2xx, the uploader backs off
// instead of hammering, the redirect is not followed, and each event is delivered once.
TEST_F(EventUploaderPosts, OutagesLoseNothingAndDeliverEachEventOnce) {
  TempDir dir;
  EventOutbox outbox;
  std::string why;
  ASSERT_TRUE(outbox.open(dir.path, why)) << why;
  LoopbackCollector collector, elsewhere;
  collector.setRedirectTo(elsewhere.url());

  EventUploaderOptions options;
  options.endpoint = collector.url();
  options.batchSize = 7;
  options.firstRetrySeconds = 0.05;
  options.maxRetrySeconds = 0.4;
  options.idleSeconds = 0.05;
  options.timeoutMs = 300;
  collector.setAnswer(Answer::ServerError);
  EventUploader uploader(outbox, options);

  int added = 0;
  auto addSome = [&](int count) {
    for (int i = 0; i < count; ++i) outbox.add(event("e" + std::to_string(added++)));
    outbox.flush();
    uploader.wake();
  };
  const Answer outages[] = {Answer::ServerError, Answer::Silent, Answer::Redirect};
  for (Answer outage : outages) {
    SCOPED_TRACE("outage " + std::to_string(static_cast<int>(outage)));
    collector.setAnswer(outage);
    size_t before = collector.requests().size();
    // As in a game, events keep coming during the outage, each waking the uploader.
    for (int i = 0; i < 12; ++i) {
      addSome(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(outbox.pendingCount(), added);
    size_t posts = collector.requests().size() - before;
    EXPECT_GE(posts, 1u);
    // Doubling from 0.05 s to 0.4 s allows about six tries in 1.2 s (fewer when each waits
    // for a timeout); a post per new event would be twelve or more.
    EXPECT_LE(posts, 8u);
  }
  EXPECT_TRUE(elsewhere.requests().empty()) << "the redirect was followed";
  EXPECT_EQ(uploader.eventsDelivered(), 0);
  EXPECT_GE(uploader.failedPosts(), 3);

  collector.setAnswer(Answer::Ok);
  addSome(5);
  uploader.wake();
  ASSERT_TRUE(waitUntil([&] { return outbox.pendingCount() == 0; }, 10)) << outbox.pendingCount() << " left";
  EXPECT_EQ(uploader.eventsDelivered(), added);

  auto delivered = collector.delivered();
  std::map<std::string, int> names;
  std::set<std::string> ids;
  for (auto& e : delivered) {
    ++names[e["name"].get<std::string>()];
    EXPECT_TRUE(ids.insert(e["id"].get<std::string>()).second) << "id twice: " << e["id"];
    EXPECT_EQ(e["service"], "firebase");
    EXPECT_EQ(e["params"]["n"], e["name"]);
    EXPECT_DOUBLE_EQ(e["time"].get<double>(), 1.5);
  }
  EXPECT_EQ(static_cast<int>(delivered.size()), added);
  std::string notOnce;
  for (int i = 0; i < added; ++i)
    if (names["e" + std::to_string(i)] != 1) notOnce += " e" + std::to_string(i);
  EXPECT_EQ(notOnce, "") << "delivered other than once";
  for (auto& r : collector.requests()) {
    ASSERT_TRUE(r.body.is_object());
    EXPECT_EQ(r.body["install"], outbox.installId());
  }
}

// The wait between failed posts doubles up to its cap and no further, starts again from
// the first wait after a success, and the analytics switch turned back on posts at once
// rather than at the next idle look.
TEST_F(EventUploaderPosts, RetryWaitsCapResetAfterASuccessAndTheSwitchWakesTheUploader) {
  TempDir dir;
  EventOutbox outbox;
  std::string why;
  ASSERT_TRUE(outbox.open(dir.path, why)) << why;
  LoopbackCollector collector;
  collector.setAnswer(Answer::ServerError);
  EventUploaderOptions options;
  options.endpoint = collector.url();
  options.firstRetrySeconds = 0.05;
  options.maxRetrySeconds = 0.2;
  options.idleSeconds = 30;  // longer than the test: only a wake explains a quick post
  options.timeoutMs = 500;
  EventUploader uploader(outbox, options);
  outbox.add(event("first"));
  outbox.flush();
  uploader.wake();
  // Capped at 0.2 s, three seconds hold about fifteen tries; doubling on (0.05, 0.1, 0.2,
  // 0.4, 0.8, 1.6) would make six.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_GE(collector.requests().size(), 9u);

  collector.setAnswer(Answer::Ok);
  ASSERT_TRUE(waitUntil([&] { return outbox.pendingCount() == 0; }, 5));
  // After the success the first failure waits the first wait again, not the cap.
  uploader.setEnabled(false);
  options.maxRetrySeconds = 0.2;
  collector.setAnswer(Answer::ServerError);
  outbox.add(event("second"));
  outbox.flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const size_t beforeSwitch = collector.requests().size();
  // Switched on again: the post comes at once, not after the 30 s idle look.
  uploader.setEnabled(true);
  ASSERT_TRUE(waitUntil([&] { return collector.requests().size() > beforeSwitch; }, 5)) << "not woken";
  // Failing again from the first wait: 0.05 s, then 0.1 s, within half a second.
  ASSERT_TRUE(waitUntil([&] { return collector.requests().size() >= beforeSwitch + 3; }, 0.6))
      << "the wait did not start again from the first after the success";
}

// Two programs on one data directory (two outboxes on one file, each with its uploader),
// against a fast and then a slow collector: every event reaches it once, by either.
TEST_F(EventUploaderPosts, TwoUploadersOnOneOutboxSendEachEventOnce) {
  for (const int delayMs : {0, 60}) {
    SCOPED_TRACE("collector delay " + std::to_string(delayMs) + " ms");
    TempDir dir;
    EventOutbox first, second;
    std::string why;
    // One after the other, as two games started a moment apart: the claims are what is
    // tested here.
    ASSERT_TRUE(first.open(dir.path, why)) << why;
    ASSERT_TRUE(first.waitOpen());
    ASSERT_TRUE(second.open(dir.path, why)) << why;
    ASSERT_TRUE(second.waitOpen());
    LoopbackCollector collector;
    collector.setMaxDelayMs(delayMs);
    EventUploaderOptions options;
    options.endpoint = collector.url();
    options.batchSize = 4;
    options.idleSeconds = 0.01;
    options.timeoutMs = 2000;
    EventUploader one(first, options), other(second, options);
    constexpr int kEvents = 120;
    for (int i = 0; i < kEvents; ++i) {
      (i % 2 ? first : second).add(event("e" + std::to_string(i)));
      if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    first.flush();
    second.flush();
    ASSERT_TRUE(waitUntil([&] { return first.pendingCount() == 0; }, 20)) << first.pendingCount() << " left";
    std::map<std::string, int> copies;
    for (auto& e : collector.delivered()) ++copies[e["id"].get<std::string>()];
    int twice = 0;
    for (auto& [id, n] : copies) twice += n > 1;
    EXPECT_EQ(static_cast<int>(copies.size()), kEvents);
    EXPECT_EQ(twice, 0) << "events delivered more than once";
    EXPECT_GT(one.eventsDelivered(), 0);
    EXPECT_GT(other.eventsDelivered(), 0);
  }
}

// The player's analytics switch off: nothing is posted and the outbox keeps its events;
// back on, they go.
TEST_F(EventUploaderPosts, SwitchedOffPostsNothingAndKeepsEverything) {
  TempDir dir;
  EventOutbox outbox;
  std::string why;
  ASSERT_TRUE(outbox.open(dir.path, why)) << why;
  LoopbackCollector collector;
  EventUploaderOptions options;
  options.endpoint = collector.url();
  options.idleSeconds = 0.05;
  options.enabled = false;
  for (int i = 0; i < 5; ++i) outbox.add(event("kept" + std::to_string(i)));
  outbox.flush();  // already waiting when the uploader starts
  EventUploader uploader(outbox, options);
  uploader.wake();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(collector.requests().empty());
  EXPECT_EQ(outbox.pendingCount(), 5);

  uploader.setEnabled(true);
  ASSERT_TRUE(waitUntil([&] { return outbox.pendingCount() == 0; }, 10));
  EXPECT_EQ(collector.delivered().size(), 5u);
}

// The kill test's uploading program, run only by that test (its environment names the
// outbox, the collector, the round and the pipe). A round's program names its events
// "r<round>-<i>" and writes one byte to the pipe per flush that returned: the byte after
// add i says events 0..i are committed. The last round adds nothing, delivers what the
// killed rounds left, and ends by itself.
constexpr const char* kProgramDir = "STICKFIGHT_UPLOADING_PROGRAM_DIR";
constexpr const char* kProgramUrl = "STICKFIGHT_UPLOADING_PROGRAM_URL";
constexpr const char* kProgramRound = "STICKFIGHT_UPLOADING_PROGRAM_ROUND";
constexpr const char* kProgramPipe = "STICKFIGHT_UPLOADING_PROGRAM_PIPE";
constexpr int kFlushEvery = 4;

EventUploaderOptions killTestOptions(const std::string& url) {
  EventUploaderOptions options;
  options.endpoint = url;
  options.batchSize = 5;
  options.firstRetrySeconds = 0.02;
  options.maxRetrySeconds = 0.2;
  options.idleSeconds = 0.02;
  options.timeoutMs = 400;
  return options;
}

TEST_F(EventUploaderPosts, DISABLED_UploadingProgram) {
  const char* dir = std::getenv(kProgramDir);
  const char* url = std::getenv(kProgramUrl);
  const char* round = std::getenv(kProgramRound);
  const char* pipe = std::getenv(kProgramPipe);
  if (!dir || !url || !round || !pipe) GTEST_SKIP() << "started by KilledMidUploadEveryEventArrivesOnceById";
  const int pipeFd = std::atoi(pipe);
  EventOutbox outbox;
  outbox.setLimit(100000000);
  std::string why;
  if (!outbox.open(dir, why)) _exit(2);
  EventUploader uploader(outbox, killTestOptions(url));
  if (std::string(round) == "last") {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (outbox.pendingCount() > 0 && std::chrono::steady_clock::now() < until) usleep(10000);
    _exit(outbox.pendingCount() == 0 ? 0 : 4);
  }
  for (int i = 0;; ++i) {
    outbox.add(event("r" + std::string(round) + "-" + std::to_string(i)));
    uploader.wake();
    if (i % kFlushEvery == 0) {
      outbox.flush();
      char one = 1;
      if (write(pipeFd, &one, 1) != 1) _exit(3);
    }
    usleep(1000);
  }
}

// A program that records and uploads is killed with SIGKILL at random moments, mid-post
// among them, while the collector answers, fails with 500s or says nothing. A last run
// empties the outbox. Every event the program saw committed reaches the collector, no
// event arrives under two ids, and a copy of one id comes again only for a batch that was
// in flight when a program died (the collector keeps the first by its id).
TEST_F(EventUploaderPosts, KilledMidUploadEveryEventArrivesOnceById) {
  TempDir dir;
  LoopbackCollector collector;
  std::random_device entropy;
  const unsigned seed = entropy();
  SCOPED_TRACE("kill moments seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(devNull, 0);

  std::set<std::string> confirmed;
  const Answer answers[] = {Answer::Ok, Answer::Ok, Answer::Ok, Answer::ServerError, Answer::Silent};
  constexpr int kRounds = 10;
  int kills = 0;
  for (int round = 0; round <= kRounds; ++round) {
    const bool last = round == kRounds;
    collector.setMaxDelayMs(last ? 0 : 30);
    collector.setAnswer(last ? Answer::Ok : answers[std::uniform_int_distribution<int>(0, 4)(random)]);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The program is this test binary started afresh in the uploading program's role. A
    // bare fork of this process (the collector's thread running) hung under the sanitizer:
    // the child's first threads waited for good on an allocator lock no thread of theirs
    // held, even with the collector held still across the fork. After a fork in a process
    // with threads only exec is safe, so everything it needs is made before.
    std::vector<std::string> arguments = {self, "--gtest_filter=EventUploaderPosts.DISABLED_UploadingProgram",
                                          "--gtest_also_run_disabled_tests"};
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    environment.push_back(std::string(kProgramDir) + "=" + dir.path);
    environment.push_back(std::string(kProgramUrl) + "=" + collector.url());
    environment.push_back(std::string(kProgramRound) + "=" + (last ? "last" : std::to_string(round)));
    environment.push_back(std::string(kProgramPipe) + "=" + std::to_string(pipeFds[1]));
    std::vector<char*> argv, envp;
    for (auto& a : arguments) argv.push_back(a.data());
    for (auto& e : environment) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      dup2(devNull, STDOUT_FILENO);
      execve(self.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    close(pipeFds[1]);
    int status = 0;
    int flushes = 0;
    if (!last) {
      // The kill moment counts from the child's first committed flush, not from the fork: a
      // loaded or emulated machine can take longer than the whole window to start a child.
      char first = 0;
      if (read(pipeFds[0], &first, 1) == 1) ++flushes;
      usleep(std::uniform_int_distribution<int>(30000, 250000)(random));
      kill(child, SIGKILL);
    }
    ASSERT_EQ(waitpid(child, &status, 0), child);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) flushes += static_cast<int>(n);
    close(pipeFds[0]);
    if (last) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the last run left events behind, status " << status;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
      ++kills;
      for (int i = 0; flushes > 0 && i <= (flushes - 1) * kFlushEvery; ++i)
        confirmed.insert("r" + std::to_string(round) + "-" + std::to_string(i));
    }
  }
  close(devNull);
  ASSERT_FALSE(confirmed.empty());

  EventOutbox outbox;
  std::string why;
  ASSERT_TRUE(outbox.open(dir.path, why)) << why;
  EXPECT_EQ(outbox.pendingCount(), 0);

  std::map<std::string, std::string> nameOfId;
  std::map<std::string, std::string> idOfName;
  std::set<std::string> seen;
  int copies = 0, batchesWithCopies = 0, cutPosts = 0;
  for (auto& r : collector.requests()) {
    if (!r.answered) ++cutPosts;
    if (!(r.answered && r.answer == Answer::Ok && r.body.is_object())) continue;
    bool hadCopy = false;
    for (auto& e : r.body["events"]) {
      std::string id = e["id"], name = e["name"];
      auto [byId, newId] = nameOfId.emplace(id, name);
      EXPECT_EQ(byId->second, name) << "id " << id << " carried two events";
      auto [byName, newName] = idOfName.emplace(name, id);
      EXPECT_EQ(byName->second, id) << name << " came under two ids";
      if (!newId) ++copies, hadCopy = true;
      seen.insert(name);
    }
    batchesWithCopies += hadCopy;
  }
  std::string lost;
  for (auto& name : confirmed)
    if (!seen.count(name)) lost += " " + name;
  EXPECT_EQ(lost, "") << "committed and never delivered";
  EXPECT_LE(batchesWithCopies, kills) << copies << " copies";
  std::printf("[ figures ] seed %u: %d kills, %zu confirmed, %zu delivered, %d copies again in %d batches, %d posts cut\n",
              seed, kills, confirmed.size(), seen.size(), copies, batchesWithCopies, cutPosts);
}

}  // namespace
