#pragma once
// The advert and analytics services of one run of the program: the ads settings file, the
// desktop ad network (in simulated time headless), the analytics outbox in the data
// directory and, with an endpoint, the uploader. Made before the first scene, ticked
// before every frame, flushed when the run ends.
#include <memory>
#include <string>

#include "app/CommandLine.h"

class DesktopAdSdk;
class EventOutbox;
class EventUploader;
class World;

class AdsRuntime {
 public:
  AdsRuntime(const AdsRuntime&) = delete;
  AdsRuntime& operator=(const AdsRuntime&) = delete;
  AdsRuntime(const AppOptions& options, const std::string& dataDir, bool headless);
  ~AdsRuntime();

  // Draws the adverts (headless too: a full-screen advert takes the presses there as well)
  // and passes the window's focus changes on as app states.
  void attach(World& world);
  // Before each frame: the network's clock (headless), the world's clock held while a
  // full-screen advert covers the game, and the uploader's reachability.
  void beforeFrame(World& world);
  // Commits every accepted event and gives the uploader a moment to send them.
  void finish();

  DesktopAdSdk& sdk() { return *sdk_; }

  // Seconds the end of a run waits for the uploader to empty the outbox.
  static constexpr double kFinishUploadSeconds = 3.0;

 private:
  bool headless_;
  std::shared_ptr<DesktopAdSdk> sdk_;
  std::unique_ptr<EventOutbox> outbox_;
  std::unique_ptr<EventUploader> uploader_;
  int focusListener_ = 0;
};
