// The program's analytics on the way out: a headless run with an endpoint delivers what it
// recorded to a collector on this machine, an offline run posts nothing, and what a run
// could not deliver goes with the next.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/EventOutbox.h"
#include "engine/platform/EventUploader.h"
#include "engine/platform/LoopbackCollector.h"

namespace {

int runProgram(const std::string& arguments) {
  std::string command = std::string(std::getenv("STICKFIGHT_BIN")) + " " + arguments + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The ids of the events waiting in the data directory's outbox.
std::set<std::string> pendingIn(const std::string& dir) {
  EventOutbox outbox;
  std::string why;
  std::set<std::string> ids;
  if (!outbox.open(dir, why)) return {"cannot open: " + why};
  for (auto& e : outbox.oldest(1000000)) ids.insert(e.id);
  return ids;
}

TEST(AnalyticsUpload, AHeadlessRunDeliversItsEventsAndWhatOneCouldNotGoesWithTheNext) {
  if (!EventUploader::canPost()) GTEST_SKIP() << "built without libcurl: nothing is posted";
  Log::setEcho(false);
  char pattern[] = "/tmp/stickfight-upload-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  LoopbackCollector collector;
  const std::string common = "--headless --seconds 3 --seed 4 --data-dir " + dir + " --analytics-endpoint " + collector.url();

  ASSERT_EQ(runProgram(common), 0);
  auto first = collector.delivered();
  ASSERT_FALSE(first.empty()) << "nothing arrived";
  EXPECT_TRUE(pendingIn(dir).empty()) << "the run ended with events undelivered";
  std::set<std::string> services, names;
  for (auto& e : first) {
    services.insert(e["service"].get<std::string>());
    names.insert(e["name"].get<std::string>());
  }
  EXPECT_EQ(services.size(), 2u) << "both analytics services record";
  EXPECT_TRUE(names.count("AdmobInitialized")) << "start-up steps are recorded";

  const size_t postsBefore = collector.requests().size();
  ASSERT_EQ(runProgram(common + " --offline"), 0);
  EXPECT_EQ(collector.requests().size(), postsBefore) << "an offline run posted";

  // The collector is down for a whole run: its events wait for the next.
  collector.setAnswer(LoopbackCollector::Answer::ServerError);
  ASSERT_EQ(runProgram(common), 0);
  EXPECT_GT(collector.requests().size(), postsBefore);
  const std::set<std::string> kept = pendingIn(dir);
  EXPECT_FALSE(kept.empty());

  collector.setAnswer(LoopbackCollector::Answer::Ok);
  ASSERT_EQ(runProgram(common), 0);
  EXPECT_TRUE(pendingIn(dir).empty());
  std::set<std::string> ids;
  for (auto& e : collector.delivered()) EXPECT_TRUE(ids.insert(e["id"].get<std::string>()).second) << e["id"];
  for (auto& id : kept) EXPECT_TRUE(ids.count(id)) << "kept offline, never delivered: " << id;
  std::filesystem::remove_all(dir);
}

}  // namespace
