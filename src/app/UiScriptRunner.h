#pragma once
// Plays a UI script against the running game, one step after another, with the same
// pointer events a finger makes (a press and a release on the element's centre; a
// hold or drag as a press, moves and a release). Waits count the run's own seconds:
// simulated in headless runs, real in a window, and they go on while a fight is
// paused. A step that cannot be done stops the script with a message naming the
// step and its line.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/UiScript.h"
#include "engine/ui/VisibleUi.h"

class World;

class UiScriptRunner {
 public:
  // canSaveScreenshots: false in headless runs, where screenshot steps are skipped.
  UiScriptRunner(UiScript script, bool canSaveScreenshots);

  // A full-screen advert over the game: presses and gestures wait for it to go (as a
  // player would), and close-ad presses its close button once it shows.
  struct Advert {
    std::function<bool()> covers;      // one is on screen
    std::function<bool()> pressClose;  // true when its close button was up and it closed
  };
  void setAdvert(Advert advert) { advert_ = std::move(advert); }
  // How long a press waits for an advert to go before it fails.
  static constexpr double kAdvertPatience = 30.0;

  // Called before every frame with the run's seconds so far; false once the script
  // has ended, done or failed.
  bool beforeFrame(World& world, double runSeconds);
  bool failed() const { return !error_.empty(); }
  // "FILE:LINE: STEP: what went wrong".
  const std::string& error() const { return error_; }
  // For the JSON line: the file, the steps done, each list step's listing, any error.
  nlohmann::json report() const;

  // What a list step records: every visible button (name, label, interactable) and
  // every visible label's text.
  static nlohmann::json listing(World& world);

 private:
  // Each returns true once its step is over; fail() ends the script.
  bool runStep(World& world, const UiScriptStep& step, double now);
  bool press(World& world, const UiScriptStep& step);
  bool pointerGesture(World& world, const UiScriptStep& step, double now);
  bool waitFor(World& world, const UiScriptStep& step, double now);
  bool expect(World& world, const UiScriptStep& step);
  bool key(World& world, const UiScriptStep& step);
  bool screenshot(World& world, const UiScriptStep& step);
  bool closeAd(const UiScriptStep& step, double now);
  // True while a press must wait for an advert; fails the step once it waited too long.
  bool advertInTheWay(const UiScriptStep& step, double now);
  // The element a press or a gesture starts on, reachable by a finger at its centre;
  // on failure a reason and nothing.
  const VisibleUiElement* reachable(World& world, const UiScriptStep& step, bool buttonsOnly,
                                    std::vector<VisibleUiElement>& elements);
  void fail(const UiScriptStep& step, const std::string& why);
  void finishStep();

  UiScript script_;
  Advert advert_;
  bool canSaveScreenshots_;
  size_t next_ = 0;
  // The step under way.
  bool started_ = false;
  double stepStart_ = 0;
  int phase_ = 0;
  Vector2 pressAt_;
  float pixelsPerUnit_ = 1;
  bool keyDown_ = false;
  std::string error_;
  nlohmann::json lists_ = nlohmann::json::array();
  nlohmann::json skipped_ = nlohmann::json::array();
};

// The pointer a script works the interface with (fingers of real players start at 1).
constexpr int kUiScriptPointer = 40;
