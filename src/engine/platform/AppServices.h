#pragma once
// Process-wide platform services: opening links, network reachability, foreground/background
// notifications and the toast line the window draws. Main thread only.
#include <chrono>
#include <functional>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

class AppServices {
 public:
  using UrlOpener = std::function<bool(const std::string& url)>;
  using FocusListener = std::function<void(bool inForeground)>;

  // The game uses instance(); tests make their own so nothing leaks between them.
  AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;
  static AppServices& instance();

  const std::string& packageIdentifier() const { return packageIdentifier_; }
  void setPackageIdentifier(std::string identifier);

  // Hands http:// and https:// links to the system; anything else is refused and logged.
  // True means "handed over": the system opener reports success even with no browser.
  bool openUrl(const std::string& url);
  const std::string& lastOpenedUrl() const { return lastOpenedUrl_; }
  // Replaces the system opener (tests must never launch a browser). Empty restores it.
  void setUrlOpener(UrlOpener opener);

  // A TCP connect to the probe address. The answer is cached; once known it is refreshed
  // in the background, so per-frame callers only ever wait on the very first check.
  bool isNetworkReachable();
  // The probe host must be a numeric IPv4/IPv6 address: a name lookup could block for long.
  void setReachabilityProbe(std::string host, int port);
  static bool isNumericHost(const std::string& host);
  // When set, this is the answer and no network traffic happens (tests, --offline).
  void setReachabilityOverride(std::optional<bool> reachable);
  void setReachabilityCacheSeconds(float seconds);

  int addFocusListener(FocusListener listener);
  void removeFocusListener(int id);
  std::size_t focusListenerCount() const { return focusListeners_.size(); }
  // Called by the platform loop; listeners hear only real changes.
  void notifyFocus(bool inForeground);
  bool inForeground() const { return inForeground_; }

  void showToast(const std::string& text, float seconds = 2.0f);
  void advanceToast(float realSeconds);
  std::optional<std::string> currentToast() const;
  float toastSecondsLeft() const { return toast_ ? toastSecondsLeft_ : 0.0f; }

  static constexpr int kProbeTimeoutMs = 1500;

 private:
  using Clock = std::chrono::steady_clock;

  std::string packageIdentifier_ = "com.stickfight.game";

  UrlOpener opener_;
  std::string lastOpenedUrl_;

  std::string probeHost_ = "1.1.1.1";
  int probePort_ = 53;
  std::optional<bool> reachabilityOverride_;
  Clock::duration cacheFor_ = std::chrono::seconds(5);
  std::optional<bool> reachable_;
  Clock::time_point checkedAt_;
  // Written by a detached worker: -1 while it runs, then 0 or 1. Detached so quitting never
  // waits on a probe.
  std::shared_ptr<std::atomic<int>> pendingProbe_;
  int probeGeneration_ = 0;
  int pendingGeneration_ = 0;

  std::map<int, FocusListener> focusListeners_;
  int nextListenerId_ = 1;
  bool inForeground_ = true;

  std::optional<std::string> toast_;
  float toastSecondsLeft_ = 0.0f;
};
