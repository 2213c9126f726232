#pragma once
// What the game asks of a mobile ads SDK: initialisation, banner views, interstitial,
// rewarded and app-open adverts, paid-impression reports, app-state notifications and a
// main-thread dispatcher. A phone build plugs its network's SDK in behind this; the
// desktop build uses DesktopAdSdk, which behaves like a network.
//
// Threading contract: every report (a listener call, an initialisation or app-open load
// completion, an app-state change) arrives on a thread of the SDK's own, never on the
// main loop, and may come in any order the network chooses (a reward after the close, a
// report twice). Listeners must only capture their arguments and hand an action to
// dispatcher(); the frame loop drains the dispatcher on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Where a banner view sits on the screen. The values are the SDK's own.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

enum class AppState { Background, Foreground };

struct AdSize {
  int width = 0;  // density-independent pixels
  int height = 0;
  // Passed as a width: the full width of the screen.
  static constexpr int kFullWidth = -1;
  static AdSize MediumRectangle() { return {300, 250}; }
};

struct AdError {
  int code = 0;
  std::string message;
};

// A paid impression: value in micros of the currency (1,000,000 = one unit).
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

// Both are empty in this game, but the SDK takes them.
struct AdRequest {};
struct RequestConfiguration {};

// An advert or banner view inside the SDK. 0 is none.
using AdHandle = std::uint64_t;

// The reports one advert can make; unset members are not reported.
struct AdListener {
  std::function<void(const AdError&)> onFailedToLoad;
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onClosed;          // interstitial, rewarded
  std::function<void()> onEarnedReward;    // rewarded
  std::function<void()> onPresented;       // app-open
  std::function<void(const AdError&)> onFailedToPresent;  // app-open
  std::function<void()> onDismissed;       // app-open
};

// Runs actions on the main loop: post() from any thread, drain() once per frame.
class MainThreadDispatcher {
 public:
  using Action = std::function<void()>;
  void post(Action action);
  // Runs what was posted before the call, in order; actions posted while draining wait
  // for the next drain. Returns how many ran.
  int drain();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Action> pending_;
};

class MobileAdsSdk {
 public:
  virtual ~MobileAdsSdk() = default;

  // The SDK the process uses; none until the program (or a test) installs one.
  static std::shared_ptr<MobileAdsSdk> current();
  static void install(std::shared_ptr<MobileAdsSdk> sdk);

  MainThreadDispatcher& dispatcher() { return dispatcher_; }

  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  // onComplete is called once, on an SDK thread.
  virtual void Initialize(std::function<void()> onComplete) = 0;

  // Anchored adaptive banner size at this width (AdSize::kFullWidth: the screen's).
  virtual AdSize AnchoredAdaptiveBannerSize(int width) = 0;

  // Banner views (banners and medium rectangles). Reports: failed to load, paid.
  virtual AdHandle CreateBannerView(const std::string& unitId, AdSize size, AdPosition position,
                                    AdListener listener) = 0;
  virtual void LoadBanner(AdHandle view, const AdRequest& request) = 0;
  virtual void ShowBanner(AdHandle view) = 0;
  virtual void HideBanner(AdHandle view) = 0;
  virtual void SetBannerPosition(AdHandle view, AdPosition position) = 0;
  virtual void DestroyBanner(AdHandle view) = 0;

  // Interstitial and rewarded adverts: created, loaded, shown once, destroyed.
  // Interstitial reports: closed, failed to load, paid. Rewarded adds earned reward.
  virtual AdHandle CreateInterstitial(const std::string& unitId, AdListener listener) = 0;
  virtual AdHandle CreateRewarded(const std::string& unitId, AdListener listener) = 0;
  virtual void Load(AdHandle ad, const AdRequest& request) = 0;
  virtual bool IsLoaded(AdHandle ad) = 0;
  virtual void Show(AdHandle ad) = 0;
  virtual void Destroy(AdHandle ad) = 0;

  // App-open adverts: the completion carries the loaded advert or an error.
  using AppOpenLoaded = std::function<void(AdHandle ad, std::optional<AdError> error)>;
  virtual void LoadAppOpen(const std::string& unitId, const AdRequest& request, AppOpenLoaded completion) = 0;
  // Reports: presented, failed to present, dismissed, paid.
  virtual void ShowAppOpen(AdHandle ad, AdListener listener) = 0;
  virtual std::string ResponseInfo(AdHandle ad) = 0;

  // Background / foreground notifications, on an SDK thread.
  virtual void SubscribeAppState(std::function<void(AppState)> listener) = 0;

 private:
  MainThreadDispatcher dispatcher_;
};
