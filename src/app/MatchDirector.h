#pragma once
// Steers a scripted run through the game's scenes as a player would: on the menu it
// presses the mode's button, in a fight it puts the scripted player on the sticks,
// records each result and, after the coins are counted in, presses rematch until the
// asked number of fights is played.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"

class GameObject;
class Rigidbody;
class World;

// The skins and the arena of the fight now running, next to its weapons in a report.
void addSelectionReport(nlohmann::json& line);

class MatchDirector {
 public:
  // Results are noted in every run; a scripted run (or a replay) also ends once its
  // fights are played.
  explicit MatchDirector(const AppOptions& options)
      : options_(options), endsRun_(!options.bot.empty() || (!options.replay.empty() && options.headless)) {}
  // True while something covers the game (a full-screen advert): a player waits for it to
  // go before pressing the game's buttons.
  void setScreenCovered(std::function<bool()> covered) { screenCovered_ = std::move(covered); }
  // Called before every frame; false once the run has played all its fights.
  bool beforeFrame(World& world);
  const nlohmann::json& results() const { return results_; }
  bool finished() const { return finished_; }

 private:
  void sceneLoaded(World& world);
  void menuStep(World& world, double now);
  bool survivalStep(double now);
  void attachScriptedPlayer(World& world);
  // Counts the frames in which a fighter's part is beyond the out-of-arena zones while
  // the fight goes on: a fall the zones missed.
  void countEscapes(World& world);
  // Presses and releases the named button, as a finger would.
  bool tap(World& world, const std::string& buttonName);

  const AppOptions& options_;
  bool endsRun_ = false;
  std::function<bool()> screenCovered_;
  nlohmann::json results_ = nlohmann::json::array();
  long seenLoads_ = -1;
  double sceneStart_ = 0;
  double nextMenuTap_ = 0;
  bool tapped_ = false;
  bool resultRecorded_ = false;
  double resultAt_ = 0;
  bool finished_ = false;
  long outsideFrames_ = 0;
  // What countEscapes looks at, found again only when the world's trees or the fighters
  // changed: every object of each zone's name and every body under each fighter, active
  // or not. A frame takes the first active one of each name (what a find by name gives)
  // and the active bodies (what a look-up of active children gives), in the same order.
  struct EscapeWatch {
    const World* world = nullptr;
    std::uint64_t structure = 0;
    const GameObject* fighters[2] = {};
    std::vector<GameObject*> zones[3];  // left, right, below
    std::vector<Rigidbody*> bodies[2];
    // Of those, the ones active when any activity last changed: most are spare weapons'.
    std::uint64_t activity = ~std::uint64_t{0};
    std::vector<Rigidbody*> active[2];
  } watch_;
  int coinsAtStart_ = 0;
};

// Seconds of game time a run goes on after a result: the coins are counted in.
constexpr double kAfterResultSeconds = 3.0;
