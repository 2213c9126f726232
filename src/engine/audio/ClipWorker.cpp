/*
 * Makes clip samples on one thread, fed by a double-ended queue. The mutex guards the queue and
 * both flags; wake_ signals new work or a stop, and idle_ signals that nothing is left.
 */
#include "engine/audio/ClipWorker.h"

ClipWorker& ClipWorker::shared() {
  static ClipWorker worker;
  return worker;
}

ClipWorker::~ClipWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ClipWorker::makeSoon(ClipPtr clip) { enqueue(std::move(clip), true); }
void ClipWorker::makeLater(ClipPtr clip) { enqueue(std::move(clip), false); }

void ClipWorker::enqueue(ClipPtr clip, bool front) {
  if (!clip || clip->ready()) return;
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    if (front)
      queue_.push_front(std::move(clip));
    else
      queue_.push_back(std::move(clip));
    // Started under the lock, so two first requests can't both create the thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void ClipWorker::waitIdle() {
  std::unique_lock lock(mutex_);
  // busy_ counts too, since the clip being made has already left the queue.
  idle_.wait(lock, [this] { return (queue_.empty() && !busy_) || stop_; });
}

void ClipWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !queue_.empty() || stop_; });
    if (stop_) break;
    ClipPtr clip = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Unlocked while samples are made, so callers can still queue clips.
    lock.unlock();
    clip->data();  // a clip asked for twice, or made meanwhile by another thread, costs nothing here
    clip.reset();
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}
