/*
 * Turns the collected frame times into rounded figures in a JSON line, sorting afresh for each
 * quantile asked, so it suits a run's end.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace {
double rounded(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

double FrameTimes::quantileMs(double q) const {
  if (seconds_.empty()) return 0;
  std::vector<double> sorted = seconds_;
  // With 10 frames, q = 0.95 gives ceil(9.5) = rank 10, index 9: the slowest frame.
  size_t rank = static_cast<size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size())));
  // Rank 0 (q = 0) must not wrap round below zero.
  size_t index = rank == 0 ? 0 : rank - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(index), sorted.end());
  return sorted[index] * 1000.0;
}

double FrameTimes::shareOver(double seconds) const {
  if (seconds_.empty()) return 0;
  auto over = std::count_if(seconds_.begin(), seconds_.end(), [seconds](double s) { return s > seconds; });
  return static_cast<double>(over) / static_cast<double>(seconds_.size());
}

void FrameTimes::reportQuantiles(nlohmann::json& line, const std::string& prefix) const {
  line[prefix + "_median"] = rounded(quantileMs(0.5));
  line[prefix + "_p95"] = rounded(quantileMs(0.95));
  line[prefix + "_p99"] = rounded(quantileMs(0.99));
}

void FrameTimes::report(nlohmann::json& line) const {
  reportQuantiles(line, "frame_ms");
  // Rounded to three decimals, so one slow frame in 3000 shows as 0.
  line["frames_over_16_7ms"] = rounded(shareOver(0.0167));
}
