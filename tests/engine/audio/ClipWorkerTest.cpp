#include "engine/audio/ClipWorker.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Order {
  std::mutex mutex;
  std::vector<std::string> made;
};

ClipPtr recorded(Order& order, const std::string& name, std::promise<void>* started = nullptr,
                 std::shared_future<void> gate = {}) {
  return std::make_shared<const AudioClip>(AudioClip::lazy(name, 100, [&order, name, started, gate] {
    if (started) started->set_value();
    if (gate.valid()) gate.wait();
    std::lock_guard lock(order.mutex);
    order.made.push_back(name);
    return std::vector<float>(100, 0.25f);
  }));
}

TEST(ClipWorkerTest, AClipAVoiceWaitsForGoesBeforeThoseMadeAheadAndEachIsMadeOnce) {
  Order order;
  std::promise<void> started, open;
  ClipWorker worker;
  // The first clip holds the worker while the queue fills behind it.
  ClipPtr held = recorded(order, "held", &started, open.get_future().share());
  ClipPtr ahead1 = recorded(order, "ahead1"), ahead2 = recorded(order, "ahead2"), wanted = recorded(order, "wanted");
  worker.makeLater(held);
  started.get_future().wait();
  worker.makeLater(ahead1);
  worker.makeLater(ahead2);
  worker.makeSoon(wanted);
  worker.makeSoon(ahead1);  // asked for again, sooner: made once, in the sooner place
  open.set_value();
  worker.waitIdle();
  EXPECT_EQ(order.made, (std::vector<std::string>{"held", "ahead1", "wanted", "ahead2"}));
  for (const ClipPtr& clip : {held, ahead1, ahead2, wanted}) EXPECT_TRUE(clip->ready()) << clip->name;
  // A clip already made is not queued at all.
  worker.makeSoon(wanted);
  worker.waitIdle();
  EXPECT_EQ(order.made.size(), 4u);
}

}  // namespace
