#pragma once
// Posts the outbox's events to the analytics endpoint on a thread of its own, so a slow or
// absent network never holds up a frame. A batch leaves the outbox only once the endpoint
// answers 2xx; any other answer, or none, waits (doubling up to a ceiling) and tries the
// same events again. Each batch is claimed in the outbox first, so programs sharing one
// data directory never post the same events. Events carry their ids, so the endpoint can
// drop the copy it gets when the program died between the answer and the delete.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class EventOutbox;

struct EventUploaderOptions {
  std::string endpoint;          // https://, or http:// to this machine
  int batchSize = 100;
  double firstRetrySeconds = 0.5;
  double maxRetrySeconds = 60;
  double idleSeconds = 1.0;      // how often an empty or offline outbox is looked at again
  long timeoutMs = 10000;        // one whole post
  bool enabled = true;           // the player's switch at the start (see setEnabled)
};

class EventUploader {
 public:
  EventUploader(EventOutbox& outbox, EventUploaderOptions options);
  ~EventUploader();  // stops at once, abandoning a post in flight
  EventUploader(const EventUploader&) = delete;
  EventUploader& operator=(const EventUploader&) = delete;

  // https:// to any host, http:// only to this machine's loopback; anything else is
  // refused, with why. A refused address is never posted to.
  static bool acceptsEndpoint(const std::string& endpoint, std::string* why = nullptr);
  // False in a build without the HTTP library: nothing is posted, everything waits.
  static bool canPost();

  // Set by the main loop from the platform's reachability.
  void setOnline(bool online);
  // The player's analytics switch: while off nothing is posted; the outbox keeps what it
  // holds for when the switch is on again.
  void setEnabled(bool enabled);
  // New events are waiting: look now rather than at the next idle check.
  void wake();

  long long eventsDelivered() const { return delivered_; }
  long long failedPosts() const { return failures_; }

 private:
  void run();
  // The HTTP status of one post; 0 when none came.
  long post(const std::string& body);
  // False once stopping; a wakeable wait also ends at wake().
  bool waitFor(double seconds, bool wakeable = true);

  EventOutbox& outbox_;
  EventUploaderOptions options_;
  bool endpointAccepted_ = false;
  std::atomic<bool> online_{true};
  std::atomic<bool> enabled_{true};
  std::atomic<bool> stop_{false};
  std::atomic<long long> delivered_{0}, failures_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
  std::thread thread_;
};
