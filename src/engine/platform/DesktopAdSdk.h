#pragma once
// The desktop stand-in for the mobile ads SDK. It behaves like a network: a load finishes
// after a latency on the SDK's worker thread and fills or not by a seeded fill rate per
// request; a shown interstitial, rewarded or app-open advert covers the window (drawn by
// AdOverlay) with a close button that appears after a few seconds; a rewarded advert
// counts down and earns its reward when the count ends; banner views sit at their
// anchored positions. Every report comes from the worker thread, in the orders real
// networks use: a reward may be reported before or just after the close, and a report
// may come twice.
//
// The clock is real time in the window. In simulated time (headless runs, tests) it moves
// only by advanceTo(), which returns once every report due by then has been made, so runs
// repeat exactly by seed while the reports still come from another thread.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/MathTypes.h"
#include "engine/platform/MobileAdsSdk.h"

struct DesktopAdSdkOptions {
  double fillRate = 0.85;        // chance that one load fills, 0..1
  double latencySeconds = 0.6;   // from a load call to its outcome
  std::uint64_t seed = 1;
  bool simulatedTime = false;
  double closeButtonAfter = 3.0;  // seconds before a full-screen advert can be closed
  double rewardedSeconds = 12.0;  // a rewarded advert's countdown
  // Simulated time only: a viewer who closes each full-screen advert as soon as it can
  // (after the countdown for a rewarded one), so unattended runs go on.
  bool simulatedViewer = false;
};

class DesktopAdSdk : public MobileAdsSdk {
 public:
  enum class Kind { Banner, Interstitial, Rewarded, AppOpen };

  explicit DesktopAdSdk(DesktopAdSdkOptions options = {});
  ~DesktopAdSdk() override;

  const DesktopAdSdkOptions& options() const { return options_; }
  // Seconds on the SDK's clock.
  double now() const;
  // Simulated time: moves the clock and waits until the reports due by then are made.
  void advanceTo(double seconds);

  // What the window shows: the full-screen advert, if any, and the visible banner views.
  struct FullScreenAd {
    AdHandle ad = 0;
    Kind kind = Kind::Interstitial;
    std::string unitId;
    double shownAt = 0;
    bool closeButtonShown = false;
    double rewardSecondsLeft = 0;  // rewarded only
  };
  std::optional<FullScreenAd> fullScreenAd() const;
  struct BannerAd {
    AdHandle view = 0;
    std::string unitId;
    AdSize size;  // in dp; width AdSize::kFullWidth spans the screen
    AdPosition position = AdPosition::Bottom;
  };
  std::vector<BannerAd> visibleBanners() const;

  // The viewer presses the close button: true when it was up and the advert closed.
  bool pressClose();
  // The last full-screen advert that closed: whether its reward was earned, how long it was up.
  struct Closing {
    AdHandle ad = 0;
    Kind kind = Kind::Interstitial;
    bool rewardEarned = false;
    double secondsShown = 0;
  };
  std::optional<Closing> lastClosing() const;
  // Loads asked for so far, and how many of them filled.
  int loadsRequested() const;
  int loadsFilled() const;

  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void Initialize(std::function<void()> onComplete) override;
  AdSize AnchoredAdaptiveBannerSize(int width) override;
  AdHandle CreateBannerView(const std::string& unitId, AdSize size, AdPosition position, AdListener listener) override;
  void LoadBanner(AdHandle view, const AdRequest& request) override;
  void ShowBanner(AdHandle view) override;
  void HideBanner(AdHandle view) override;
  void SetBannerPosition(AdHandle view, AdPosition position) override;
  void DestroyBanner(AdHandle view) override;
  AdHandle CreateInterstitial(const std::string& unitId, AdListener listener) override;
  AdHandle CreateRewarded(const std::string& unitId, AdListener listener) override;
  void Load(AdHandle ad, const AdRequest& request) override;
  bool IsLoaded(AdHandle ad) override;
  void Show(AdHandle ad) override;
  void Destroy(AdHandle ad) override;
  void LoadAppOpen(const std::string& unitId, const AdRequest& request, AppOpenLoaded completion) override;
  void ShowAppOpen(AdHandle ad, AdListener listener) override;
  std::string ResponseInfo(AdHandle ad) override;
  void SubscribeAppState(std::function<void(AppState)> listener) override;
  // The window's focus and minimise changes (the program forwards them).
  void notifyAppState(AppState state);

 private:
  struct Record {
    Kind kind = Kind::Banner;
    std::string unitId;
    AdListener listener;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool loading = false, loaded = false, visible = false, shown = false, paid = false;
    double shownAt = 0;
    bool rewardEarned = false;
    // Drawn when the advert is shown: how its reports will come.
    bool rewardAfterClose = false;
    double rewardLag = 0;
    bool duplicateReport = false;
  };
  using Task = std::function<void()>;

  AdHandle add(Record record);
  void startLoad(AdHandle ad, std::function<void(bool filled)> outcome);
  void schedule(double delay, Task task);
  void runWorker();
  void close(AdHandle ad);
  void reportPaid(AdHandle ad);
  Record* find(AdHandle ad);
  double clockLocked() const;  // with mutex_ held

  DesktopAdSdkOptions options_;
  std::mt19937_64 random_;
  std::chrono::steady_clock::time_point start_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker: new task, clock moved or stop
  std::condition_variable idle_;  // advanceTo: the due tasks are done
  std::multimap<std::pair<double, std::uint64_t>, Task> tasks_;
  std::uint64_t taskSeq_ = 0;
  double simulatedNow_ = 0;
  bool running_ = false;  // the worker is in a task
  bool stop_ = false;

  std::map<AdHandle, Record> records_;
  AdHandle nextHandle_ = 1;
  AdHandle fullScreen_ = 0;
  std::optional<Closing> lastClosing_;
  int loadsRequested_ = 0, loadsFilled_ = 0;
  std::vector<std::function<void(AppState)>> appStateListeners_;

  std::thread worker_;
};
