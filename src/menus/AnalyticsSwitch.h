#pragma once
// The settings panel's analytics switch: shows whether events are recorded ("AnalyticsEnabled")
// and flips it. While off nothing new is recorded and nothing is sent; what was recorded
// before stays on the device and goes once the switch is on again.
#include "engine/core/Component.h"

class Animator;
class GameObject;

class AnalyticsSwitch : public ComponentOf<AnalyticsSwitch> {
 public:
  Animator* Image = nullptr;            // "On" / "Off" states
  GameObject* SelectedImage = nullptr;  // lit while on

  void start() override;
  void onCloned(const CloneMap& map) override;
  void Toggle();

 private:
  void show(bool on);
};
