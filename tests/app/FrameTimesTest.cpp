/*
 * Feeds lists of frame times to FrameTimes and checks the quantiles and slow-frame share it writes
 * into JSON, then the quantiles alone under a caller's prefix.
 */
#include "app/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FrameTimesTest, QuantilesByNearestRankAndTheShareOfSlowFrames) {
  struct Case {
    std::vector<double> ms;
    double median, p95, p99, slowShare;
  };
  // A quantile is a time from the list, never an average: of 1, 2, 3, 4 the median is rank 2, so
  // 2, not 2.5. No frames give zeros.
  const std::vector<Case> cases = {
      {{}, 0, 0, 0, 0},
      {{5}, 5, 5, 5, 0},
      {{4, 1, 3, 2}, 2, 4, 4, 0},
      // 100 frames: 1..100 ms; rank 50, 95 and 99; 84 frames are slower than 16.7 ms.
      {[] {
         std::vector<double> v;
         // Added slowest first, so unsorted ranks would fail.
         for (int i = 100; i >= 1; --i) v.push_back(i);
         return v;
       }(),
       50, 95, 99, 0.84},
      {{16, 17, 16.6, 40}, 16.6, 40, 40, 0.5},
  };
  for (const Case& c : cases) {
    FrameTimes times;
    // The cases are in milliseconds; add takes seconds.
    for (double ms : c.ms) times.add(ms / 1000.0);
    nlohmann::json line;
    times.report(line);
    EXPECT_DOUBLE_EQ(line["frame_ms_median"].get<double>(), c.median) << c.ms.size();
    EXPECT_DOUBLE_EQ(line["frame_ms_p95"].get<double>(), c.p95) << c.ms.size();
    EXPECT_DOUBLE_EQ(line["frame_ms_p99"].get<double>(), c.p99) << c.ms.size();
    EXPECT_DOUBLE_EQ(line["frames_over_16_7ms"].get<double>(), c.slowShare) << c.ms.size();
    nlohmann::json work;
    times.reportQuantiles(work, "frame_work_ms");
    // Three quantiles, without the slow share.
    EXPECT_EQ(work.size(), 3u);
    EXPECT_DOUBLE_EQ(work["frame_work_ms_p95"].get<double>(), c.p95) << c.ms.size();
  }
}

}  // namespace
