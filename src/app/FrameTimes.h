#pragma once
// Wall times of a window run's frames, summed up for its closing JSON line: median,
// 95th and 99th percentiles in milliseconds and the share of frames slower than 16.7 ms
// (a 60 Hz display's frame). The run keeps two: each frame's interval (end to end) and
// its work (the interval less the sleep to the display's beat).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class FrameTimes {
 public:
  void add(double seconds) { seconds_.push_back(seconds); }
  size_t count() const { return seconds_.size(); }
  // The q-quantile (0..1) by nearest rank, in milliseconds; 0 without frames.
  double quantileMs(double q) const;
  double shareOver(double seconds) const;
  // frame_ms_median, frame_ms_p95, frame_ms_p99, frames_over_16_7ms (a share, 0..1).
  void report(nlohmann::json& line) const;
  // <prefix>_median, <prefix>_p95, <prefix>_p99 only.
  void reportQuantiles(nlohmann::json& line, const std::string& prefix) const;

 private:
  std::vector<double> seconds_;
};
