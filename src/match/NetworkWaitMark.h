#pragma once
// The small "waiting for the other player" mark of a network fight. The network clock says
// when it shows, also on frames that only draw (the simulation held for the peer), so it is
// switched from outside the frame's updates: setShown finds the fight's mark, if any.
#include "engine/core/Component.h"

class GameObject;

class NetworkWaitMark : public ComponentOf<NetworkWaitMark> {
 public:
  GameObject* mark = nullptr;  // a child, shown while waiting

  void awake() override;
  void onDestroy() override;

  static void setShown(bool shown);
  static bool shown();

 private:
  static inline NetworkWaitMark* current_ = nullptr;
};
