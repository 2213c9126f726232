#pragma once
// One background thread that makes lazy clips' samples, so that neither the frame nor
// the sound device ever waits on the synthesizer. A clip a voice is waiting for goes to
// the front of the queue; clips made ahead of use (every built-in sound when a device
// opens, the next scene's music) go to the back.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"

class ClipWorker {
 public:
  ClipWorker() = default;
  // Stops after the clip in hand; clips still queued are left unmade.
  ~ClipWorker();
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;

  static ClipWorker& shared();

  // A voice waits for this clip: made next.
  void makeSoon(ClipPtr clip);
  // Made once everything asked for sooner is.
  void makeLater(ClipPtr clip);
  // Blocks until the queue is empty and nothing is being made.
  void waitIdle();

 private:
  void enqueue(ClipPtr clip, bool front);
  void run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<ClipPtr> queue_;
  bool busy_ = false, stop_ = false;
  std::thread thread_;  // started with the first request
};
