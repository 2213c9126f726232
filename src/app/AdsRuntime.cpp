/*
 * Sets up one run's advert and analytics services and takes them down again. The constructor reads
 * the settings, installs the ad network, then connects AnalyticsRecord to the outbox: an event
 * that reaches the sink is stored, and the uploader, if there is one, is woken. The callbacks
 * given to AnalyticsRecord hold plain pointers to both, so they must be removed before either
 * object is freed.
 */
#include "app/AdsRuntime.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "ads/AnalyticsRecord.h"
#include "ads/Vesk_AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/DesktopAdSdk.h"
#include "engine/platform/EventOutbox.h"
#include "engine/platform/EventUploader.h"
#include "engine/platform/Platform.h"
#include "engine/platform/AdOverlay.h"

namespace {
void loadSettings() {
  std::string path = (std::filesystem::path(Platform::baseDirectory()) / Vesk_AdsSetting::kFileName).string();
  std::string why;
  if (auto s = Vesk_AdsSetting::LoadFile(path, why)) {
    Vesk_AdsManager::Setting = *s;
    Vesk_AdsManager::SettingFound = true;
  } else {
    Log::error("Advert settings not read (" + why + "): no adverts or analytics this run");
    // Setting is static, so it is reset as a whole: values left by an earlier AdsRuntime in the
    // same process would otherwise stay in force.
    Vesk_AdsManager::Setting = Vesk_AdsSetting{};
    Vesk_AdsManager::Setting.TestAds = false;
    Vesk_AdsManager::SettingFound = false;
  }
}
}  // namespace

AdsRuntime::AdsRuntime(const AppOptions& options, const std::string& dataDir, bool headless) : headless_(headless) {
  loadSettings();
  DesktopAdSdkOptions network;
  network.fillRate = options.adFill;
  network.latencySeconds = options.adLatency;
  network.closeButtonAfter = options.adCloseAfter;
  network.seed = options.seed.value_or(1);
  network.simulatedTime = headless;
  network.simulatedViewer = headless;
  sdk_ = std::make_shared<DesktopAdSdk>(network);
  MobileAdsSdk::install(sdk_);

  outbox_ = std::make_unique<EventOutbox>();
  std::string why;
  // No data directory is a quiet choice, a failed open is logged. Both leave outbox_ and uploader_
  // null, so nothing is uploaded even when an endpoint was given.
  if (dataDir.empty() || !outbox_->open(dataDir, why)) {
    if (!dataDir.empty()) Log::error("Analytics are not kept this run: " + why);
    outbox_.reset();
    AnalyticsRecord::SetSink(nullptr);
    return;
  }
  EventOutbox* outbox = outbox_.get();
  if (!options.analyticsEndpoint.empty()) {
    EventUploaderOptions upload;
    upload.endpoint = options.analyticsEndpoint;
    upload.enabled = AnalyticsRecord::Enabled();
    uploader_ = std::make_unique<EventUploader>(*outbox_, upload);
  }
  // Null without an endpoint; events are then still added to the outbox.
  EventUploader* uploader = uploader_.get();
  if (uploader) AnalyticsRecord::SetEnabledListener([uploader](bool on) { uploader->setEnabled(on); });
  AnalyticsRecord::SetSink([outbox, uploader](const std::string& service, const std::string& name,
                                              const nlohmann::ordered_json& params) {
    double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Add before waking, so that the woken uploader finds the new event.
    outbox->add({service, name, params.dump(), now});
    if (uploader) uploader->wake();
  });
}

// The order matters: the callbacks go first because they point at the uploader and outbox, then
// the uploader, because it works on the outbox by reference.
AdsRuntime::~AdsRuntime() {
  if (focusListener_) AppServices::instance().removeFocusListener(focusListener_);
  AnalyticsRecord::SetSink(nullptr);
  AnalyticsRecord::SetEnabledListener(nullptr);
  uploader_.reset();
  outbox_.reset();
  MobileAdsSdk::install(nullptr);
}

void AdsRuntime::attach(World& world) {
  installAdOverlay(world.graphics(), world.input(), sdk_);
  std::weak_ptr<DesktopAdSdk> sdk = sdk_;
  // Only one listener id is kept for the destructor, so attach is meant to be called once. The
  // weak pointer keeps this callback from prolonging the network's life.
  focusListener_ = AppServices::instance().addFocusListener([sdk](bool inForeground) {
    if (auto s = sdk.lock()) s->notifyAppState(inForeground ? AppState::Foreground : AppState::Background);
  });
}

void AdsRuntime::beforeFrame(World& world) {
  // Advance first, so that the test for a full-screen advert below sees the network at this
  // frame's time.
  if (headless_) sdk_->advanceTo(world.time().realtime);
  // A phone suspends the game behind a full-screen advert: here its frames go on (the advert
  // is drawn, its reports are taken) but its clock waits, so nothing plays out unseen.
  world.time().held = sdk_->fullScreenAd().has_value();
  if (uploader_) uploader_->setOnline(AppServices::instance().isNetworkReachable());
}

void AdsRuntime::finish() {
  if (!outbox_) return;
  // Flush before the early return below: events are committed even when offline or when analytics
  // are switched off.
  outbox_->flush();
  if (!uploader_ || !AppServices::instance().isNetworkReachable() || !AnalyticsRecord::Enabled()) return;
  uploader_->wake();
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFinishUploadSeconds);
  while (outbox_->pendingCount() > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}
