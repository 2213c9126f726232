#include "menus/CheckInternetConnection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Image.h"

void CheckInternetConnection::start() { startRoutine("CheckInternet", CheckInternet(kFirstCheckSeconds)); }

Routine CheckInternetConnection::CheckInternet(float delayTime) {
  // Real time: the wait goes on while the fight is frozen.
  co_await WaitRealSeconds{delayTime};
  for (;;) {
    check();
    co_await WaitRealSeconds{recheckTime};
  }
}

void CheckInternetConnection::check() {
  Time& time = world().time();
  const bool reachable = AppServices::instance().isNetworkReachable();
  if (connectionMark) connectionMark->color = reachable ? onlineColor() : offlineColor();
  if (reachable) {
    // Only this watch's own freeze is lifted: a pause or an advert that stopped the
    // clock while the connection was up keeps it stopped.
    if (!paused_) return;
    paused_ = false;
    time.timeScale = scaleBefore_;
    OpenNoInternetPanel(false);
    Log::info("Online fight: connection back, the fight goes on");
    return;
  }
  if (!paused_) {
    paused_ = true;
    scaleBefore_ = time.timeScale;
    Log::info("Online fight: no connection, the fight waits");
  }
  // Held at every check: something else that starts the clock meanwhile is undone.
  time.timeScale = 0;
  OpenNoInternetPanel(true);
}

void CheckInternetConnection::OpenNoInternetPanel(bool shown) {
  if (noInternetPanelObj) noInternetPanelObj->setActive(shown);
}

void CheckInternetConnection::onDisable() {
  // Leaving the scene while frozen must not carry the freeze into the next one.
  if (paused_) world().time().timeScale = scaleBefore_;
  paused_ = false;
}

void CheckInternetConnection::onCloned(const CloneMap& map) {
  map.remap(noInternetPanelObj);
  map.remap(connectionMark);
}
