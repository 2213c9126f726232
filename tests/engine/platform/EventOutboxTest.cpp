/*
 * Checks that the on-disk event queue keeps what it has committed, under ids that do not repeat,
 * through restarts, overflow and sudden kills. Each test opens an EventOutbox on a directory, adds
 * events, and calls flush before counting or reading them back. The kill test forks a writer that
 * reports each finished flush through a pipe, so the parent knows the least number of events that
 * must be found afterwards.
 */
#include "engine/platform/EventOutbox.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace {

struct TempDir {
  std::string path;
  TempDir() {
    // mkdtemp replaces the X's in place, so the name has to be a writable array and not a string
    // literal.
    char name[] = "/tmp/stickfight-outbox-XXXXXX";
    path = mkdtemp(name);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

// event(3) is named "e3", carries {"i":3} and has the time 3.0, so order and content can both be
// checked from the number.
OutboxEvent event(int i) { return {"firebase", "e" + std::to_string(i), "{\"i\":" + std::to_string(i) + "}", 1.0 * i}; }

TEST(EventOutbox, EveryEventGetsAnIdThatNeverRepeatsAcrossDeletesAndRuns) {
  Log::setEcho(false);
  TempDir dir;
  std::set<std::string> ids;
  std::string install;
  // The second run reopens an outbox that the first one emptied. Ids derived from the rows still
  // stored would start over here and collide in the set.
  for (int run = 0; run < 2; ++run) {
    EventOutbox outbox;
    std::string why;
    ASSERT_TRUE(outbox.open(dir.path, why)) << why;
    if (run == 0) install = outbox.installId();
    EXPECT_EQ(outbox.installId(), install);
    for (int i = 0; i < 5; ++i) outbox.add(event(i));
    outbox.flush();
    auto stored = outbox.oldest(100);
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[0].event.name, "e0");
    EXPECT_EQ(stored[0].event.paramsJson, "{\"i\":0}");
    std::vector<std::int64_t> seqs;
    for (auto& e : stored) {
      EXPECT_TRUE(ids.insert(e.id).second) << e.id << " came twice";
      seqs.push_back(e.seq);
    }
    outbox.remove(seqs);
    EXPECT_EQ(outbox.pendingCount(), 0);
  }
  EXPECT_EQ(ids.size(), 10u);
}

TEST(EventOutbox, PastItsLimitTheOldestGoAndAreCounted) {
  Log::setEcho(false);
  TempDir dir;
  EventOutbox outbox;
  std::string why;
  ASSERT_TRUE(outbox.open(dir.path, why)) << why;
  outbox.setLimit(10);
  for (int i = 0; i < 25; ++i) outbox.add(event(i));
  outbox.flush();
  EXPECT_EQ(outbox.pendingCount(), 10);
  // With 25 added and room for 10, e0 to e14 are dropped, which makes 15, and e15 to e24 stay.
  EXPECT_EQ(outbox.droppedCount(), 15);
  auto stored = outbox.oldest(100);
  ASSERT_EQ(stored.size(), 10u);
  EXPECT_EQ(stored.front().event.name, "e15");
  EXPECT_EQ(stored.back().event.name, "e24");
}

TEST(EventOutbox, ADirectoryThatIsNotThereIsRefusedAndNothingIsKept) {
  Log::setEcho(false);
  EventOutbox outbox;
  std::string why;
  EXPECT_FALSE(outbox.open("/nonexistent/stickfight", why));
  EXPECT_FALSE(why.empty());
  outbox.add(event(1));
  outbox.flush();
  EXPECT_EQ(outbox.pendingCount(), 0);
}

// A writer killed at random moments: every event it saw committed is there afterwards,
// the file stays whole, and no id comes twice.
TEST(EventOutbox, KilledAtAnyMomentKeepsEveryCommittedEvent) {
  Log::setEcho(false);
  TempDir dir;
  std::random_device entropy;
  const unsigned seed = entropy();
  SCOPED_TRACE("kill moments seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // A quiet machine commits more than the default limit keeps; dropping is not this test's subject.
  constexpr int kNoLimit = 100000000;
  // The least number of events the next check must find; it carries over from round to round
  // because nothing is removed.
  int confirmed = 0;
  for (int round = 0; round < 8; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      EventOutbox outbox;
      outbox.setLimit(kNoLimit);
      std::string why;
      // _exit ends the child on the spot. Returning would run the parent's test a second time and
      // let TempDir delete the shared directory.
      if (!outbox.open(dir.path, why)) _exit(2);
      for (int i = 0;; ++i) {
        outbox.add(event(i));
        // Flushes after i = 0, 3, 6 and so on, when 1, 4, 7 events have been added.
        if (i % 3 == 0) {
          outbox.flush();
          char one = 1;
          if (write(pipeFds[1], &one, 1) != 1) _exit(3);  // i+1 events are committed
        }
      }
    }
    // The parent has to drop its own copy of the write end, or the read loop below would never see
    // the end of the pipe.
    close(pipeFds[1]);
    usleep(std::uniform_int_distribution<int>(20000, 150000)(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    // Each byte: one more flush returned, which covered 3 more adds (the first, 1).
    int flushes = 0;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) flushes += static_cast<int>(n);
    close(pipeFds[0]);
    // Three bytes mean flushes at i = 0, 3 and 6, so 1 + 3 * 2 = 7 more events are certain.
    if (flushes > 0) confirmed += 1 + 3 * (flushes - 1);

    EventOutbox outbox;
    outbox.setLimit(kNoLimit);
    std::string why;
    ASSERT_TRUE(outbox.open(dir.path, why)) << why;
    auto stored = outbox.oldest(kNoLimit);
    EXPECT_GE(static_cast<int>(stored.size()), confirmed);
    std::set<std::string> ids;
    for (auto& e : stored) EXPECT_TRUE(ids.insert(e.id).second) << e.id;
    // Events that were committed without being reported count too from here on: once read back,
    // they must survive the later rounds as well.
    confirmed = static_cast<int>(stored.size());
  }
  EXPECT_GT(confirmed, 0);
}

}  // namespace
