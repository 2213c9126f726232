/*
 * Holds the process's one SDK pointer and the queue that carries actions from other threads to the
 * main loop, each behind its own mutex.
 */
#include "engine/platform/MobileAdsSdk.h"

namespace {
std::mutex& installMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<MobileAdsSdk>& installed() {
  static std::shared_ptr<MobileAdsSdk> sdk;
  return sdk;
}
}  // namespace

void MainThreadDispatcher::post(Action action) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(action));
}

int MainThreadDispatcher::drain() {
  // The swap keeps the lock brief: actions run unlocked, so one may call post() without
  // deadlocking.
  std::vector<Action> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& action : batch) action();
  return static_cast<int>(batch.size());
}

bool MainThreadDispatcher::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

std::shared_ptr<MobileAdsSdk> MobileAdsSdk::current() {
  std::lock_guard lock(installMutex());
  return installed();
}

void MobileAdsSdk::install(std::shared_ptr<MobileAdsSdk> sdk) {
  std::lock_guard lock(installMutex());
  installed() = std::move(sdk);
}
