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
    if (e["name"] == "design") names.insert(e["params"].value("event_id", ""));  // the second service's form
  }
  EXPECT_EQ(services.size(), 2u) << "both analytics services record";
  // The second service starts at once; the first one's start-up check runs on a thread of its
  // own, which a headless run's simulated clock can outpace, so its early events may be missed.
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

// The settings' analytics switch, pressed in the program: what was recorded before it went
// off stays on the device through a whole run with the switch off, unsent though the
// collector is up, and goes once the switch is on again.
TEST(AnalyticsUpload, TheSwitchOffKeepsEventsUnsentUntilItIsOnAgain) {
  if (!EventUploader::canPost()) GTEST_SKIP() << "built without libcurl: nothing is posted";
  Log::setEcho(false);
  char pattern[] = "/tmp/stickfight-upload-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  LoopbackCollector collector;
  const std::string common = "--headless --seconds 30 --seed 4 --data-dir " + dir + " --analytics-endpoint " + collector.url();
  auto script = [&](const std::string& name, const std::string& steps) {
    std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(steps.c_str(), f);
    std::fclose(f);
    return " --ui-script " + path;
  };

  collector.setAnswer(LoopbackCollector::Answer::ServerError);
  ASSERT_EQ(runProgram(common + script("off.txt", "wait-scene MainMenu\npress ControlOk\nwait 1\npress Settings\n"
                                                  "wait-for AnalyticsSwitch\npress AnalyticsSwitch\nwait 2\n")),
            0);
  const std::set<std::string> kept = pendingIn(dir);
  ASSERT_FALSE(kept.empty());

  collector.setAnswer(LoopbackCollector::Answer::Ok);
  const size_t posts = collector.requests().size();
  ASSERT_EQ(runProgram("--headless --seconds 3 --seed 4 --data-dir " + dir + " --analytics-endpoint " + collector.url()), 0);
  EXPECT_EQ(collector.requests().size(), posts) << "posted with the switch off";
  EXPECT_EQ(pendingIn(dir), kept) << "recorded with the switch off, or lost what was kept";

  ASSERT_EQ(runProgram(common + script("on.txt", "wait-scene MainMenu\npress Settings\nwait-for AnalyticsSwitch\npress AnalyticsSwitch\nwait 2\n")), 0);
  EXPECT_TRUE(pendingIn(dir).empty());
  std::set<std::string> delivered;
  for (auto& e : collector.delivered()) delivered.insert(e["id"].get<std::string>());
  for (auto& id : kept) EXPECT_TRUE(delivered.count(id)) << "kept while off, never delivered: " << id;
  std::filesystem::remove_all(dir);
}

}  // namespace
