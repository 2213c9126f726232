/*
 * Simulates an ad network with one worker thread and a queue of timed tasks. An advert moves from
 * creation through startLoad to Show, which claims fullScreen_, and then to close, which releases
 * it. Records change under mutex_, while reports to the game run as tasks on the worker with the
 * mutex released, so a listener may call back in. Tasks that need a record look it up again by
 * handle, because the advert may be gone by then. In simulated time the clock moves only through
 * advanceTo.
 */
#include "engine/platform/DesktopAdSdk.h"

#include <algorithm>

namespace {
// How the desktop network's reports are spread out, in seconds.
constexpr double kInitializeSeconds = 0.3;
// Counted from the moment an impression starts: a full-screen advert shown, or a banner both
// loaded and visible.
constexpr double kPaidReportDelay = 0.05;
constexpr double kCloseReportDelay = 0.01;
// Added to the close delay, so a repeated close report comes 0.06 s after the close.
constexpr double kDuplicateReportDelay = 0.05;
// How long the simulated viewer waits after it could close the advert.
constexpr double kViewerReaction = 0.1;
// A rewarded advert's reward is reported after its close this often, and some report twice.
constexpr double kRewardAfterCloseChance = 0.35;
// With the close delay added, a late reward arrives 0.01 to 0.31 s after the close, so it can fall
// on either side of a repeated close report.
constexpr double kMaxRewardLag = 0.3;
constexpr double kDuplicateReportChance = 0.15;
// The value of one impression, in micros of a dollar.
constexpr std::int64_t kMinPaidMicros = 500;
// The range runs from $0.0005 to $0.06.
constexpr std::int64_t kMaxPaidMicros = 60000;
constexpr int kNoFillCode = 3;
}  // namespace

DesktopAdSdk::DesktopAdSdk(DesktopAdSdkOptions options)
    : options_(options), random_(options.seed), start_(std::chrono::steady_clock::now()) {
  // The random draw lies in [0, 1) and must be below the rate, so 0 never fills and 1 always does.
  options_.fillRate = std::clamp(options_.fillRate, 0.0, 1.0);
  options_.latencySeconds = std::max(0.0, options_.latencySeconds);
  // Started last, because the worker reads the options and the clock at once.
  worker_ = std::thread([this] { runWorker(); });
}

DesktopAdSdk::~DesktopAdSdk() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker cannot miss it between testing the flag and going to sleep.
    stop_ = true;
  }
  wake_.notify_all();
  // Waits for a task in progress; tasks still queued are dropped. Tasks capture this, so the join
  // must come before the members go. A thread cannot join itself, so a report must not destroy the
  // SDK.
  worker_.join();
}

double DesktopAdSdk::now() const {
  std::lock_guard lock(mutex_);
  return clockLocked();
}

// The caller holds mutex_; now() is the form for code that does not.
double DesktopAdSdk::clockLocked() const {
  if (options_.simulatedTime) return simulatedNow_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void DesktopAdSdk::advanceTo(double seconds) {
  std::unique_lock lock(mutex_);
  if (!options_.simulatedTime) return;
  // Time never runs backwards; an earlier target leaves the clock as it is.
  simulatedNow_ = std::max(simulatedNow_, seconds);
  wake_.notify_all();
  // Also waits for tasks that reports add, if they are due by now. After a jump to 5, a task due
  // at 3 sees the clock at 5, so what it schedules with no delay runs before this returns, and a
  // delay of 0.05 waits for a later call. Calling this from a report would block forever, since
  // running_ stays true until that report ends.
  idle_.wait(lock, [&] { return !running_ && (tasks_.empty() || tasks_.begin()->first.first > simulatedNow_); });
}

void DesktopAdSdk::schedule(double delay, Task task) {
  double due;
  {
    std::lock_guard lock(mutex_);
    double t = clockLocked();
    due = t + std::max(0.0, delay);
    // The sequence number keeps tasks with equal due times apart and runs them in the order they
    // were scheduled.
    tasks_.emplace(std::make_pair(due, taskSeq_++), std::move(task));
  }
  // Wakes the worker even if it is sleeping towards a later task, so it can pick a nearer
  // deadline.
  wake_.notify_all();
}

void DesktopAdSdk::runWorker() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    double t = clockLocked();
    if (tasks_.empty() || tasks_.begin()->first.first > t) {
      // Nothing is due, which is what advanceTo waits to hear.
      idle_.notify_all();
      if (tasks_.empty() || options_.simulatedTime)
        wake_.wait(lock);
      else
        wake_.wait_until(lock, start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(tasks_.begin()->first.first)));
      // Any wake-up, spurious ones included, goes back to test the stop flag and the first task
      // again.
      continue;
    }
    // Taken out of the queue before it runs, because the task may schedule others.
    Task task = std::move(tasks_.begin()->second);
    tasks_.erase(tasks_.begin());
    // Without this flag an empty queue would look idle while the last task is still running.
    running_ = true;
    // Tasks lock mutex_ themselves and call into the game, so they must run without it.
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

// Needs mutex_ held, and the pointer must not be used after it is released, since Destroy may
// erase the record.
DesktopAdSdk::Record* DesktopAdSdk::find(AdHandle ad) {
  auto it = records_.find(ad);
  return it == records_.end() ? nullptr : &it->second;
}

AdHandle DesktopAdSdk::add(Record record) {
  std::lock_guard lock(mutex_);
  AdHandle handle = nextHandle_++;
  records_[handle] = std::move(record);
  return handle;
}

void DesktopAdSdk::startLoad(AdHandle ad, std::function<void(bool filled)> outcome) {
  bool filled;
  {
    std::lock_guard lock(mutex_);
    Record* r = find(ad);
    // A second request while one is in flight is dropped and gets no outcome of its own.
    if (!r || r->loading) return;
    r->loading = true;
    r->loaded = false;
    // A reload can earn a new payment. The shown flag is left alone, so a full-screen advert that
    // has been shown stays unavailable.
    r->paid = false;
    // Decided at the request, not at the outcome, so the order of the calls sets which draw each
    // load gets.
    filled = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < options_.fillRate;
    ++loadsRequested_;
    if (filled) ++loadsFilled_;
  }
  schedule(options_.latencySeconds, [this, ad, filled, outcome = std::move(outcome)] {
    {
      std::lock_guard lock(mutex_);
      Record* r = find(ad);
      if (!r) return;  // destroyed while loading: nothing is reported
      r->loading = false;
      r->loaded = filled;
    }
    // Called after the lock is released, because the outcomes take it again.
    outcome(filled);
  });
}

void DesktopAdSdk::reportPaid(AdHandle ad) {
  schedule(kPaidReportDelay, [this, ad] {
    std::function<void(const AdValue&)> onPaid;
    AdValue value;
    {
      std::lock_guard lock(mutex_);
      Record* r = find(ad);
      // Tested when the task runs, so two queued reports for one load pay once.
      if (!r || r->paid) return;
      r->paid = true;
      onPaid = r->listener.onPaid;
      value.valueMicros = std::uniform_int_distribution<std::int64_t>(kMinPaidMicros, kMaxPaidMicros)(random_);
      value.currencyCode = "USD";
    }
    if (onPaid) onPaid(value);
  });
}

void DesktopAdSdk::SetRequestConfiguration(const RequestConfiguration&) {}

// Only delays the callback; loads do not wait for it.
void DesktopAdSdk::Initialize(std::function<void()> onComplete) {
  schedule(kInitializeSeconds, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

// A width of 467 gives a height of 50, and 468 or full width gives 60.
AdSize DesktopAdSdk::AnchoredAdaptiveBannerSize(int width) {
  // Anchored adaptive banners are a little taller on wide screens.
  return {width, width == AdSize::kFullWidth || width >= 468 ? 60 : 50};
}

AdHandle DesktopAdSdk::CreateBannerView(const std::string& unitId, AdSize size, AdPosition position,
                                        AdListener listener) {
  Record r;
  r.kind = Kind::Banner;
  r.unitId = unitId;
  r.listener = std::move(listener);
  r.size = size;
  r.position = position;
  r.visible = true;  // a new view shows itself once loaded, unless hidden
  return add(std::move(r));
}

void DesktopAdSdk::LoadBanner(AdHandle view, const AdRequest&) {
  startLoad(view, [this, view](bool filled) {
    std::function<void(const AdError&)> onFailed;
    bool pay = false;
    {
      std::lock_guard lock(mutex_);
      Record* r = find(view);
      if (!r) return;
      if (!filled) onFailed = r->listener.onFailedToLoad;
      // A banner filled while hidden is not an impression yet; ShowBanner reports the payment when
      // it appears.
      pay = filled && r->visible;
    }
    if (onFailed) onFailed({kNoFillCode, "No fill."});
    if (pay) reportPaid(view);
  });
}

void DesktopAdSdk::ShowBanner(AdHandle view) {
  bool pay = false;
  {
    std::lock_guard lock(mutex_);
    Record* r = find(view);
    if (!r) return;
    r->visible = true;
    // Covers the banner that loaded while hidden. Hiding and showing it again does not pay twice.
    pay = r->loaded && !r->paid;
  }
  if (pay) reportPaid(view);
}

void DesktopAdSdk::HideBanner(AdHandle view) {
  std::lock_guard lock(mutex_);
  if (Record* r = find(view)) r->visible = false;
}

void DesktopAdSdk::SetBannerPosition(AdHandle view, AdPosition position) {
  std::lock_guard lock(mutex_);
  if (Record* r = find(view)) r->position = position;
}

void DesktopAdSdk::DestroyBanner(AdHandle view) { Destroy(view); }

AdHandle DesktopAdSdk::CreateInterstitial(const std::string& unitId, AdListener listener) {
  Record r;
  r.kind = Kind::Interstitial;
  r.unitId = unitId;
  r.listener = std::move(listener);
  return add(std::move(r));
}

AdHandle DesktopAdSdk::CreateRewarded(const std::string& unitId, AdListener listener) {
  Record r;
  r.kind = Kind::Rewarded;
  r.unitId = unitId;
  r.listener = std::move(listener);
  return add(std::move(r));
}

void DesktopAdSdk::Load(AdHandle ad, const AdRequest&) {
  startLoad(ad, [this, ad](bool filled) {
    // Success has no callback here; the game learns of it through IsLoaded.
    if (filled) return;
    std::function<void(const AdError&)> onFailed;
    {
      std::lock_guard lock(mutex_);
      if (Record* r = find(ad)) onFailed = r->listener.onFailedToLoad;
    }
    if (onFailed) onFailed({kNoFillCode, "No fill."});
  });
}

bool DesktopAdSdk::IsLoaded(AdHandle ad) {
  std::lock_guard lock(mutex_);
  Record* r = find(ad);
  // Turns false once the advert is shown, even while it is still on screen.
  return r && r->loaded && !r->shown;
}

void DesktopAdSdk::Show(AdHandle ad) {
  Kind kind;
  {
    std::lock_guard lock(mutex_);
    Record* r = find(ad);
    // One full-screen advert at a time. The test and the claim of fullScreen_ share one lock, so
    // two calls cannot both pass. A refused call reports nothing.
    if (!r || !r->loaded || r->shown || fullScreen_ != 0 || r->kind == Kind::Banner) return;
    r->shown = true;
    r->shownAt = clockLocked();
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // Settled at show time, so the reward task and close agree on which of them reports the
    // reward.
    r->rewardAfterClose = chance(random_) < kRewardAfterCloseChance;
    r->rewardLag = chance(random_) * kMaxRewardLag;
    r->duplicateReport = chance(random_) < kDuplicateReportChance;
    fullScreen_ = ad;
    kind = r->kind;
  }
  // Outside the lock, because schedule takes it.
  reportPaid(ad);
  if (kind == Kind::Rewarded) {
    schedule(options_.rewardedSeconds, [this, ad] {
      std::function<void()> onReward;
      int times = 0;
      {
        std::lock_guard lock(mutex_);
        Record* r = find(ad);
        // An advert closed early or destroyed no longer holds the screen, so it earns nothing.
        if (!r || fullScreen_ != ad || r->rewardEarned) return;
        r->rewardEarned = true;
        // When the reward is to come late, only the earned flag is set and close does the
        // reporting.
        if (!r->rewardAfterClose) {
          onReward = r->listener.onEarnedReward;
          times = r->duplicateReport ? 2 : 1;
        }
      }
      for (int i = 0; i < times && onReward; ++i) onReward();
    });
  }
  if (options_.simulatedTime && options_.simulatedViewer) {
    // The viewer stays for the reward: with a button after 5 s and a reward at 10 s, it closes at
    // 10.1 s.
    double wait = options_.closeButtonAfter;
    if (kind == Kind::Rewarded) wait = std::max(wait, options_.rewardedSeconds);
    schedule(wait + kViewerReaction, [this, ad] { close(ad); });
  }
}

void DesktopAdSdk::close(AdHandle ad) {
  std::function<void()> onClose, onReward;
  double rewardDelay = 0;
  bool twice = false;
  {
    std::lock_guard lock(mutex_);
    Record* r = find(ad);
    // A second close of the same advert ends here, so its reports are queued once.
    if (!r || fullScreen_ != ad) return;
    fullScreen_ = 0;
    double t = clockLocked();
    lastClosing_ = Closing{ad, r->kind, r->rewardEarned, t - r->shownAt};
    // App-open adverts report their end through a different callback from the other kinds.
    onClose = r->kind == Kind::AppOpen ? r->listener.onDismissed : r->listener.onClosed;
    if (r->kind == Kind::Rewarded && r->rewardEarned && r->rewardAfterClose) {
      onReward = r->listener.onEarnedReward;
      rewardDelay = kCloseReportDelay + r->rewardLag;
    }
    twice = r->duplicateReport;
  }
  // The reports hold their own copies: the game may destroy the advert as soon as it closes.
  if (onClose) {
    schedule(kCloseReportDelay, onClose);
    if (twice) schedule(kCloseReportDelay + kDuplicateReportDelay, onClose);
  }
  if (onReward) schedule(rewardDelay, onReward);
}

bool DesktopAdSdk::pressClose() {
  AdHandle ad;
  {
    std::lock_guard lock(mutex_);
    Record* r = find(fullScreen_);
    if (!r) return false;
    double t = clockLocked();
    // The same test sets closeButtonShown in fullScreenAd.
    if (t - r->shownAt < options_.closeButtonAfter) return false;
    ad = fullScreen_;
  }
  // The lock is free by now, so close checks again that this advert still holds the screen.
  close(ad);
  return true;
}

void DesktopAdSdk::Destroy(AdHandle ad) {
  std::lock_guard lock(mutex_);
  records_.erase(ad);
  // Frees the screen without a close report. Reports that close has already queued still arrive.
  if (fullScreen_ == ad) fullScreen_ = 0;
}

void DesktopAdSdk::LoadAppOpen(const std::string& unitId, const AdRequest&, AppOpenLoaded completion) {
  Record r;
  r.kind = Kind::AppOpen;
  r.unitId = unitId;
  // The record has no listener until ShowAppOpen supplies one; the load outcome goes to the
  // completion instead.
  AdHandle ad = add(std::move(r));
  startLoad(ad, [ad, completion = std::move(completion)](bool filled) {
    if (!completion) return;
    if (filled)
      completion(ad, std::nullopt);
    else
      completion(0, AdError{kNoFillCode, "No fill."});
  });
}

void DesktopAdSdk::ShowAppOpen(AdHandle ad, AdListener listener) {
  std::function<void(const AdError&)> onFailed;
  std::function<void()> onPresented;
  {
    std::lock_guard lock(mutex_);
    Record* r = find(ad);
    if (!r) return;
    r->listener = std::move(listener);
    if (!r->loaded || r->shown || fullScreen_ != 0) {
      onFailed = r->listener.onFailedToPresent;
    } else {
      onPresented = r->listener.onPresented;
    }
  }
  if (onFailed) {
    // Queued rather than called, so the listener runs on the worker and not inside this call.
    schedule(0, [onFailed] { onFailed({1, "The advert could not be presented."}); });
    return;
  }
  Show(ad);
  if (onPresented) schedule(0, onPresented);
}

std::string DesktopAdSdk::ResponseInfo(AdHandle ad) {
  std::lock_guard lock(mutex_);
  Record* r = find(ad);
  return r ? "desktop house network, unit " + r->unitId : "none";
}

void DesktopAdSdk::SubscribeAppState(std::function<void(AppState)> listener) {
  std::lock_guard lock(mutex_);
  appStateListeners_.push_back(std::move(listener));
}

void DesktopAdSdk::notifyAppState(AppState state) {
  std::vector<std::function<void(AppState)>> listeners;
  {
    std::lock_guard lock(mutex_);
    // Copied, so a listener may subscribe another while being told; the new one hears the next
    // change.
    listeners = appStateListeners_;
  }
  schedule(0, [listeners, state] {
    for (auto& l : listeners) l(state);
  });
}

std::optional<DesktopAdSdk::FullScreenAd> DesktopAdSdk::fullScreenAd() const {
  std::lock_guard lock(mutex_);
  auto it = records_.find(fullScreen_);
  if (it == records_.end()) return std::nullopt;
  const Record& r = it->second;
  double t = clockLocked();
  // A copy taken under the lock, so the drawing code can use it while the worker goes on changing
  // the record.
  FullScreenAd out{fullScreen_, r.kind, r.unitId, r.shownAt, t - r.shownAt >= options_.closeButtonAfter, 0};
  // Stops at zero: 4 s into a 10 s advert leaves 6, and 12 s in leaves 0.
  if (r.kind == Kind::Rewarded) out.rewardSecondsLeft = std::max(0.0, options_.rewardedSeconds - (t - r.shownAt));
  return out;
}

std::vector<DesktopAdSdk::BannerAd> DesktopAdSdk::visibleBanners() const {
  std::lock_guard lock(mutex_);
  std::vector<BannerAd> out;
  for (auto& [handle, r] : records_)
    if (r.kind == Kind::Banner && r.loaded && r.visible) out.push_back({handle, r.unitId, r.size, r.position});
  return out;
}

std::optional<DesktopAdSdk::Closing> DesktopAdSdk::lastClosing() const {
  std::lock_guard lock(mutex_);
  // Empty until the first close, then kept until the next one. Destroying an advert on screen does
  // not update it.
  return lastClosing_;
}

int DesktopAdSdk::loadsRequested() const {
  std::lock_guard lock(mutex_);
  return loadsRequested_;
}

int DesktopAdSdk::loadsFilled() const {
  std::lock_guard lock(mutex_);
  // Counted when the load is requested, so it can run ahead of the outcomes the game has seen.
  return loadsFilled_;
}
