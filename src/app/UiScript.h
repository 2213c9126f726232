#pragma once
// A UI script: plain text, one step a line, that works the interface as a player
// would (see the README for every step). Parsing only; UiScriptRunner plays it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

struct UiScriptStep {
  enum class Kind { Press, Wait, WaitFor, WaitScene, Hold, Drag, Expect, Key, List, Screenshot, CloseAd, Network, Type };
  Kind kind = Kind::Wait;
  int line = 0;          // 1-based line in the file
  std::string source;    // the line as written, trimmed
  std::string target;    // button, element, label, scene, key or file
  std::string text;      // expect: the text wanted
  double seconds = 0;    // wait, hold, drag; wait-for, wait-scene and close-ad: the timeout
  Vector2 offset;        // hold, drag: reference pixels from the element's centre, y up
};

struct UiScript {
  std::string file;
  std::vector<UiScriptStep> steps;

  // The first fault as "FILE:LINE: what is wrong", or the script.
  struct Parsed;
  static Parsed parse(const std::string& text, const std::string& file);
  static Parsed load(const std::string& path);
};

struct UiScript::Parsed {
  std::optional<UiScript> script;
  std::string error;
  bool unreadable = false;  // the file itself could not be read
};

// Seconds wait-for and wait-scene wait when the step gives no timeout.
constexpr double kUiScriptDefaultTimeout = 10.0;
// What one step may ask for: longer waits than a day, or a finger moved further than a few
// screens (reference pixels), are mistakes, and huge values would break the physics.
constexpr double kUiScriptLongestSeconds = 24 * 60 * 60;
constexpr double kUiScriptFurthestOffset = 4096;
// Each list keeps the whole screen in the run's JSON line: a script holds at most this many.
constexpr int kUiScriptMostLists = 100;
