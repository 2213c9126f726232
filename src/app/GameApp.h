#pragma once
// Runs the game: in a window with the real clock, or headless with a fixed frame time.
#include <functional>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

class World;

// Scenes can add fields to the headless run's closing JSON line (a match result, say).
class RunReport {
 public:
  using Writer = std::function<void(nlohmann::json&)>;
  static void setWriter(Writer writer);
  static void write(nlohmann::json& line);
};

int runGame(const AppOptions& options);

// The frame time of headless runs: a fixed 60 frames per second.
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
