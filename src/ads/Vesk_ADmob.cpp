/*
 * Requests, shows and destroys the adverts of five formats through the mobile ads SDK. Each format
 * walks its own list of unit ids: a failed load moves its index to the next id, and the end of the
 * list puts it back to 0. SDK reports are wrapped by OnMainLoop, queued on the SDK's dispatcher
 * and run when update() drains it, so the state here changes on the thread that updates the
 * component. Initialize comes first, because its completion sets isInitialized and starts the
 * first requests. A handle of 0 means there is no advert.
 */
#include "ads/Vesk_ADmob.h"

#include "ads/Vesk_AdsManager.h"
#include "ads/Vesk_EventHandler.h"
#include "ads/Vesk_Log.h"
#include "ads/Vesk_VariableExtension.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
using GA = Vesk_EventHandler;
using Action = Vesk_EventHandler::GAAdAction;
using Type = Vesk_EventHandler::GAAdType;

// "RequestingBannerFlouringId" + 2 -> "RequestingBannerFlouringId2"
void floorEvent(const char* prefix, int index) { Vesk_EventHandler::Event(prefix + std::to_string(index)); }

const Vesk_AdsSetting& settings() { return Vesk_AdsManager::Setting; }

// A negative index passes this test, so ChooseId checks for that itself.
bool below(int index, const std::vector<std::string>& list) { return index < static_cast<int>(list.size()); }
}  // namespace

Vesk_ADmob::Vesk_ADmob() : sdk_(MobileAdsSdk::current()) {
  bindMethod("CheckOnBannerLoadActions", &Vesk_ADmob::CheckOnBannerLoadActions);
}

// The copy shares the SDK but takes no handles, indexes or flags from the other, so two components
// never own the same advert. The name is bound again because this constructor does not run the
// default one.
Vesk_ADmob::Vesk_ADmob(const Vesk_ADmob& other) : ComponentOf<Vesk_ADmob>(other), sdk_(other.sdk_) {
  bindMethod("CheckOnBannerLoadActions", &Vesk_ADmob::CheckOnBannerLoadActions);
}

Vesk_AdsManager* Vesk_ADmob::manager() const { return Vesk_AdsManager::Instance; }

// Turns a handler into a listener that only queues it. The arguments are copied into the queued
// closure, so an AdError or AdValue passed by reference may be gone by the time the handler runs.
// type_identity_t keeps Args from being deduced: callers spell them out and can then pass a plain
// lambda.
template <class... Args>
std::function<void(Args...)> Vesk_ADmob::OnMainLoop(std::type_identity_t<std::function<void(Args...)>> handler) {
  std::weak_ptr<int> alive = alive_;
  MobileAdsSdk* sdk = sdk_.get();  // the SDK owns the listener, so it outlives it
  return [alive, sdk, handler](Args... args) {
    sdk->dispatcher().post([alive, handler, args...] {
      // Tested when the queue is drained, not when the report arrives, since the component may be
      // destroyed in between.
      if (!alive.expired()) handler(args...);
    });
  };
}

// The action is queued, not run here, and it is dropped when there is no SDK.
void Vesk_ADmob::Dispatch(std::function<void()> action) {
  if (sdk_) OnMainLoop<>(std::move(action))();
}

// The member pointer lets one body serve every format. The record is read when the report is
// handled, so it gives the id that format last requested.
std::function<void(const AdValue&)> Vesk_ADmob::PaidReport(ImpressionData Vesk_ADmob::*record) {
  return OnMainLoop<const AdValue&>([this, record](const AdValue& value) {
    const ImpressionData& imp = this->*record;
    Vesk_EventHandler::ReportRevenue_Admob(value, imp.adUnit, imp.format);
  });
}

void Vesk_ADmob::update() {
  if (sdk_) sdk_->dispatcher().drain();
}

// Expires the weak pointers held by the wrapped handlers, so reports still queued or yet to come
// do nothing instead of using a dead `this`.
void Vesk_ADmob::onDestroy() { alive_.reset(); }

// An empty result means there is nothing to request, and the Request methods return on it. With a
// list of three ids, index 2 gives the last and index 3 gives "". Under TestAds the index is
// ignored.
std::string Vesk_ADmob::ChooseId(AdFormat format, int index) const {
  if (settings().TestAds) return Vesk_VariableExtension::GetAdmobTestID(format);
  const std::vector<std::string>* list = nullptr;
  switch (format) {
    case AdFormat::Banner: list = &settings().bannerIds; break;
    case AdFormat::MREC: list = &settings().mrecIds; break;
    case AdFormat::Interstitial: list = &settings().interstitialIds; break;
    case AdFormat::Rewarded: list = &settings().rewardedIds; break;
    case AdFormat::AppOpen: list = &settings().appOpenIds; break;
    default: return "";
  }
  return index >= 0 && below(index, *list) ? (*list)[index] : "";
}

void Vesk_ADmob::Initialize() {
  Vesk_Log::DebugLog("Admob: Initializing");
  if (!sdk_) {
    Log::error("Admob: no mobile ads SDK in this build");
    return;
  }
  sdk_->SetRequestConfiguration(RequestConfiguration{});
  sdk_->Initialize(OnMainLoop<>([this] {
    isInitialized = true;
    Vesk_Log::DebugLog("Admob: Initialized");
    // Rewarded adverts are requested even when adverts have been removed; the other formats are
    // not. MREC is left out here and is first requested by ShowMREC.
    RequestRewardedAd();
    if (!Vesk_AdsManager::AdsRemoved) {
      RequestBanner();
      RequestInterstitial();
      RequestAppOpenAd();
    }
    sdk_->SubscribeAppState(OnMainLoop<AppState>([this](AppState state) {
      if (auto* m = manager()) m->OnAppStateChanged(state);
    }));
    if (Vesk_AdsManager::OnAdmobInitSuccess) Vesk_AdsManager::OnAdmobInitSuccess();
  }));
}

// ---- Requests ----

void Vesk_ADmob::RequestBanner() {
  Vesk_Log::DebugLog("Admob: Creating Banner, index: " + std::to_string(bannerIndex));
  std::string id = ChooseId(AdFormat::Banner, bannerIndex);
  if (id.empty() || !sdk_) return;
  int width = settings().StartingBannerWidth == BannerWidth::Half ? 320 : AdSize::kFullWidth;
  AdSize size = sdk_->AnchoredAdaptiveBannerSize(width);
  // The old view goes before its handle is overwritten, as nothing else here remembers it.
  if (bannerView) sdk_->DestroyBanner(bannerView);
  bannerImp = {id, AdFormat::Banner};
  AdListener listener;
  listener.onFailedToLoad = OnMainLoop<const AdError&>([this](const AdError&) { OnBannerFailed(); });
  listener.onPaid = PaidReport(&Vesk_ADmob::bannerImp);
  bannerView = sdk_->CreateBannerView(id, size, settings().BannerPos, std::move(listener));
  sdk_->LoadBanner(bannerView, AdRequest{});
  // The view starts hidden; the call scheduled below asks the manager to show it once
  // kBannerShowDelay has passed.
  sdk_->HideBanner(bannerView);
  floorEvent("RequestingBannerFlouringId", bannerIndex);
  invoke("CheckOnBannerLoadActions", kBannerShowDelay);
}

void Vesk_ADmob::RequestMREC() {
  std::string id = ChooseId(AdFormat::MREC, mrecIndex);
  if (id.empty() || !sdk_) return;
  if (mrecView) sdk_->DestroyBanner(mrecView);
  mrecImp = {id, AdFormat::MREC};
  AdListener listener;
  listener.onFailedToLoad = OnMainLoop<const AdError&>([this](const AdError&) { OnMrecFailed(); });
  listener.onPaid = PaidReport(&Vesk_ADmob::mrecImp);
  // Not hidden after loading, unlike the banner: ShowMREC makes this request when the panel is
  // already wanted.
  mrecView = sdk_->CreateBannerView(id, AdSize::MediumRectangle(), settings().MrecPos, std::move(listener));
  sdk_->LoadBanner(mrecView, AdRequest{});
  floorEvent("RequestingMrecFlouringId", mrecIndex);
}

void Vesk_ADmob::RequestInterstitial() {
  std::string id = ChooseId(AdFormat::Interstitial, interIndex);
  if (id.empty() || !sdk_) return;
  // The advert on screen stays until it is closed (and is destroyed then): a request made
  // while it shows, say by a timer's check, would otherwise take it off the screen, and
  // its close report, which starts the next gap, would never come.
  if (interstitialAd && interstitialAd != shownInterstitial_) sdk_->Destroy(interstitialAd);
  interImp = {id, AdFormat::Interstitial};
  AdListener listener;
  listener.onFailedToLoad = OnMainLoop<const AdError&>([this](const AdError&) { OnInterstitialFailed(); });
  listener.onPaid = PaidReport(&Vesk_ADmob::interImp);
  // The closed report names its advert, so a late copy of an older one is told apart.
  auto ad = std::make_shared<AdHandle>(0);
  listener.onClosed = OnMainLoop<>([this, ad] { OnInterstitialClosed(*ad); });
  // The handle exists only once this call returns, so the closure above holds a shared cell that
  // is filled here. A plain copy of the handle would have stayed 0.
  interstitialAd = *ad = sdk_->CreateInterstitial(id, std::move(listener));
  sdk_->Load(interstitialAd, AdRequest{});
  floorEvent("RequestingInterstitialFlouringId", interIndex);
}

void Vesk_ADmob::RequestRewardedAd() {
  std::string id = ChooseId(AdFormat::Rewarded, rewardIndex);
  if (id.empty() || !sdk_) return;
  if (rewardedAd) sdk_->Destroy(rewardedAd);
  rewardedImp = {id, AdFormat::Rewarded};
  AdListener listener;
  auto ad = std::make_shared<AdHandle>(0);
  listener.onClosed = OnMainLoop<>([this, ad] { OnRewardedClosed(*ad); });
  listener.onFailedToLoad = OnMainLoop<const AdError&>([this](const AdError&) { OnRewardedFailed(); });
  listener.onEarnedReward = OnMainLoop<>([this, ad] { OnRewardEarned(*ad); });
  listener.onPaid = PaidReport(&Vesk_ADmob::rewardedImp);
  // Fills the cell that the closed and reward closures share.
  rewardedAd = *ad = sdk_->CreateRewarded(id, std::move(listener));
  sdk_->Load(rewardedAd, AdRequest{});
  GA::GAAdEvent(Action::Request, Type::RewardedVideo);
  floorEvent("RequestingRewardedFlouringId", rewardIndex);
}

void Vesk_ADmob::RequestAppOpenAd() {
  Vesk_Log::DebugLog("Admob: Loading App open");
  std::string id = ChooseId(AdFormat::AppOpen, appOpenIndex);
  if (id.empty() || !sdk_) return;
  // Keeps ShowAppOpen from starting a second load; OnAppOpenLoaded clears it. This format has no
  // handle until the load reports one.
  _loadingAppOpen = true;
  appOpenImp = {id, AdFormat::AppOpen};
  sdk_->LoadAppOpen(id, AdRequest{},
                    OnMainLoop<AdHandle, std::optional<AdError>>(
                        [this](AdHandle ad, std::optional<AdError> error) { OnAppOpenLoaded(ad, error); }));
  floorEvent("RequestingAppOpenFlouringId", appOpenIndex);
}

void Vesk_ADmob::CheckOnBannerLoadActions() { Vesk_AdsManager::ShowBanner(); }

// ---- Shows, hides, destroys ----

void Vesk_ADmob::ShowBanner() {
  Vesk_Log::DebugLog("Admob: Show Banner Called");
  if (!isInitialized) {
    Vesk_Log::DebugLog("Admob: Not Initialized");
    return;
  }
  if (bannerStatus) return;
  // Without a view this only requests one and leaves bannerStatus false, so the delayed check set
  // up by RequestBanner can come back here and show it.
  if (!bannerView) {
    RequestBanner();
    return;
  }
  Vesk_Log::DebugLog("Admob: Showing Banner");
  bannerStatus = true;
  sdk_->ShowBanner(bannerView);
  GA::GAAdEvent(Action::Show, Type::Banner);
  floorEvent("BannerShownFlouringId", bannerIndex);
}

void Vesk_ADmob::ShowMREC() {
  if (!isInitialized || _mrecStatus) return;
  // Set before the view is looked for, so a call that only makes the request also counts as
  // showing, and later calls return until the panel is hidden or destroyed.
  _mrecStatus = true;
  if (!mrecView) {
    RequestMREC();
    return;
  }
  sdk_->ShowBanner(mrecView);
  floorEvent("BigBannerShownFlouringId", mrecIndex);
  GA::GAAdEvent(Action::Show, Type::MrecBanner);
}

// Does no check of its own: call it only after HasInterstitial has returned true, which also means
// sdk_ is set.
void Vesk_ADmob::ShowInterstitial(const std::string& placement) {
  Vesk_Log::DebugLog("Call Interstitial General Event Here");
  // Noted before Show, so that the close report is recognised and RequestInterstitial spares this
  // advert while it is on screen.
  shownInterstitial_ = interstitialAd;
  sdk_->Show(interstitialAd);
  floorEvent("ShownInterstitialFlouringId", interIndex);
  Vesk_EventHandler::Event("ShownInterstitial" + placement);
  GA::GAAdEvent(Action::Show, Type::Interstitial, placement);
}

void Vesk_ADmob::ShowRewardedAd(const std::string& placement) {
  shownRewarded_ = rewardedAd;
  // Each show accepts one close and one reward report, so both marks start afresh.
  shownRewardedClosed_ = shownRewardedRewarded_ = false;
  sdk_->Show(rewardedAd);
  floorEvent("ShownRewardedFlouringId", rewardIndex);
  Vesk_EventHandler::Event("ShownRewarded" + placement);
  GA::GAAdEvent(Action::Show, Type::RewardedVideo, placement);
}

void Vesk_ADmob::ShowAppOpen() {
  Vesk_Log::DebugLog("Admob: Show App open Called");
  if (!isInitialized || _mIsShowingAppOpenAd) {
    Vesk_Log::DebugLog("Admob: Either Not Initialized or Already Showing App open");
    return;
  }
  if (appOpenAd) {
    Vesk_Log::DebugLog("Admob: Showing App open");
    if (auto* m = manager()) m->HideAllBanners();
    AdListener listener;
    listener.onPresented = OnMainLoop<>([this] {
      _mIsShowingAppOpenAd = true;
      GA::GAAdEvent(Action::Loaded, Type::AppOpen);
    });
    listener.onFailedToPresent = OnMainLoop<const AdError&>([this](const AdError&) {
      // Nothing is on screen, so nothing will be dismissed: the next app-open may come.
      if (auto* m = manager()) m->showingAppOpen = false;
      LoadNextAppOpen();
      GA::GAAdEvent(Action::FailedShow, Type::AppOpen);
    });
    listener.onDismissed = OnMainLoop<>([this] {
      // After a completed show the next load starts from the first id again.
      appOpenIndex = 0;
      DestroyAppOpen();
      RequestAppOpenAd();
      if (auto* m = manager()) m->AppOpenDismissed();
    });
    listener.onPaid = PaidReport(&Vesk_ADmob::appOpenImp);
    sdk_->ShowAppOpen(appOpenAd, std::move(listener));
    floorEvent("AppOpenShownFlouringId", appOpenIndex);
    GA::GAAdEvent(Action::Show, Type::AppOpen);
    // Set at once, while _mIsShowingAppOpenAd waits for the presented report. A failure reported
    // during ShowAppOpen is only queued, so its reset to false runs after this line and is not
    // overwritten.
    if (auto* m = manager()) m->showingAppOpen = true;
    return;
  }
  // Nothing is shown on this path; a load is started unless one is already under way.
  if (!_loadingAppOpen) {
    Vesk_Log::DebugLog("Admob: App open was null");
    RequestAppOpenAd();
  }
}

// The view is kept, so the next ShowBanner can show it without a new request.
void Vesk_ADmob::HideBanner() {
  if (bannerView && sdk_) sdk_->HideBanner(bannerView);
  bannerStatus = false;
  floorEvent("HidingBannerFlouringId", bannerIndex);
}

void Vesk_ADmob::HideMREC() {
  if (mrecView && sdk_) sdk_->HideBanner(mrecView);
  _mrecStatus = false;
  floorEvent("HidingMrecFlouringId", mrecIndex);
}

void Vesk_ADmob::DestroyBanner() {
  if (bannerView && sdk_) sdk_->DestroyBanner(bannerView);
  bannerIndex = 0;
  // With the handle at 0, the next ShowBanner makes a new request, starting from the first id.
  bannerView = 0;
  bannerStatus = false;
  floorEvent("DestroyBannerAdFlouringId", bannerIndex);
}

void Vesk_ADmob::DestroyMREC() {
  if (mrecView && sdk_) sdk_->DestroyBanner(mrecView);
  _mrecStatus = false;
  mrecView = 0;
  mrecIndex = 0;
  floorEvent("DestroyMRECFlouringId", mrecIndex);
}

// Leaves appOpenIndex alone: LoadNextAppOpen has already moved it on, and the dismissed handler
// has already set it to 0.
void Vesk_ADmob::DestroyAppOpen() {
  Vesk_Log::DebugLog("Admob: Destroying App open");
  _mIsShowingAppOpenAd = false;
  if (appOpenAd && sdk_) sdk_->Destroy(appOpenAd);
  appOpenAd = 0;
  floorEvent("DestroyAppopenFlouringId", appOpenIndex);
}

// With three ids, failures at 0 and 1 request ids 1 and 2. A failure at 2 makes the index 3, which
// is past the end, so it returns to 0 with no request, and the next ShowAppOpen starts the list
// again.
void Vesk_ADmob::LoadNextAppOpen() {
  ++appOpenIndex;
  Vesk_Log::DebugLog("Loading Next App open : Index: " + std::to_string(appOpenIndex));
  DestroyAppOpen();
  if (below(appOpenIndex, settings().appOpenIds))
    RequestAppOpenAd();
  else
    appOpenIndex = 0;
  floorEvent("LoadingNextAppOpenFlouringId", appOpenIndex);
}

void Vesk_ADmob::ChangeBannerPos() {
  if (isInitialized && bannerView) sdk_->SetBannerPosition(bannerView, settings().BannerPos);
}

void Vesk_ADmob::ChangeMRectBannerPos() {
  if (isInitialized && mrecView) sdk_->SetBannerPosition(mrecView, settings().MrecPos);
}

// With doRequest a miss starts a load, but the answer is still false: the caller has to ask again
// later.
bool Vesk_ADmob::HasInterstitial(bool doRequest) {
  if (!isInitialized) return false;
  if (interstitialAd && sdk_->IsLoaded(interstitialAd)) return true;
  if (doRequest) RequestInterstitial();
  return false;
}

bool Vesk_ADmob::HasRewarded(bool doRequest) {
  if (!isInitialized) return false;
  if (RewardedLoaded()) return true;
  if (doRequest) RequestRewardedAd();
  return false;
}

bool Vesk_ADmob::RewardedLoaded() { return rewardedAd && sdk_ && sdk_->IsLoaded(rewardedAd); }

// ---- Reports, on the main loop: the floor waterfall ----

void Vesk_ADmob::OnBannerFailed() {
  // With two ids, a failure at 0 requests id 1. A failure at 1 makes the index 2, so the view is
  // destroyed and no request follows until ShowBanner finds no view.
  ++bannerIndex;
  if (below(bannerIndex, settings().bannerIds)) {
    RequestBanner();
    return;
  }
  DestroyBanner();
  bannerStatus = false;
  GA::GAAdEvent(Action::FailedShow, Type::Banner);
}

void Vesk_ADmob::OnMrecFailed() {
  ++mrecIndex;
  if (below(mrecIndex, settings().mrecIds)) {
    RequestMREC();
  } else {
    Vesk_AdsManager::DestroyMREC();
    _mrecStatus = false;
  }
  // Sent for each failed id, whereas the banner sends its event only after the last one.
  GA::GAAdEvent(Action::FailedShow, Type::MrecBanner);
}

void Vesk_ADmob::OnInterstitialFailed() {
  ++interIndex;
  // Past the last id the index returns to 0 and no request is made, which keeps a device without a
  // connection from looping. HasInterstitial(true) starts the list again. The list's length
  // decides this even under TestAds.
  if (below(interIndex, settings().interstitialIds))
    RequestInterstitial();
  else
    interIndex = 0;
  GA::GAAdEvent(Action::FailedShow, Type::Interstitial);
}

void Vesk_ADmob::OnInterstitialClosed(AdHandle ad) {
  if (ad != shownInterstitial_) return;
  shownInterstitial_ = 0;  // a second close report of the same advert changes nothing
  if (ad != interstitialAd && sdk_) sdk_->Destroy(ad);  // a newer one was requested while it showed
  if (auto* m = manager()) m->ResetAdTimer();
  interIndex = 0;
  // If the closed advert is still interstitialAd, this request destroys it, which works only
  // because shownInterstitial_ was cleared above.
  RequestInterstitial();
}

void Vesk_ADmob::OnRewardedFailed() {
  ++rewardIndex;
  if (below(rewardIndex, settings().rewardedIds))
    RequestRewardedAd();
  else
    rewardIndex = 0;
  GA::GAAdEvent(Action::FailedShow, Type::RewardedVideo);
}

void Vesk_ADmob::OnRewardedClosed(AdHandle ad) {
  // Networks repeat reports: each shown advert is closed, and rewarded, once.
  if (ad != shownRewarded_ || shownRewardedClosed_) return;
  shownRewardedClosed_ = true;
  rewardIndex = 0;
  // rewardedAd may still be the closed advert, and the request destroys it before loading the
  // next.
  RequestRewardedAd();
  if (auto* m = manager()) m->OnRewardedAdDismissed(false);
}

void Vesk_ADmob::OnRewardEarned(AdHandle ad) {
  // shownRewarded_ keeps its value after the close, so a reward reported after the close still
  // counts, although rewardedAd is a newer handle by then. The manager thus gets false for the
  // close and true for the reward in either order.
  if (ad != shownRewarded_ || shownRewardedRewarded_) return;
  shownRewardedRewarded_ = true;
  if (auto* m = manager()) m->OnRewardedAdDismissed(true);
  GA::GAAdEvent(Action::RewardReceived, Type::RewardedVideo);
}

void Vesk_ADmob::OnAppOpenLoaded(AdHandle ad, const std::optional<AdError>& error) {
  // Cleared first, because LoadNextAppOpen below may start another load and set it again.
  _loadingAppOpen = false;
  // A handle of 0 without an error also counts as a failed load.
  if (error || !ad) {
    Vesk_Log::DebugLog("Admob: App open Not Loaded");
    if (error) Vesk_Log::DebugLog("App open error is " + error->message);
    if (ad) Vesk_Log::DebugLog("App open responseInfo is " + sdk_->ResponseInfo(ad));
    LoadNextAppOpen();
    return;
  }
  Vesk_Log::DebugLog("Admob: App open Loaded");
  // An older advert is released before its handle is replaced; a repeated report of the same
  // handle must not destroy the advert being kept.
  if (appOpenAd && appOpenAd != ad) sdk_->Destroy(appOpenAd);
  appOpenAd = ad;
  floorEvent("AppOpen_loading_ReponseFlouringId", appOpenIndex);
  // Told last, so that if the manager calls ShowAppOpen from here, the advert is already in place.
  if (auto* m = manager()) m->CheckFirstTimeAppOpen();
}
