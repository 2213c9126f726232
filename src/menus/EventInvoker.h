#pragma once
// Fires its bound actions a set time after it is enabled; with UseJoint the listed bodies
// hang still until then (taken out of the simulation), and drop when the event fires.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class Rigidbody;

class EventInvoker : public ComponentOf<EventInvoker> {
 public:
  ClickEvent InvokeEvent;
  float time = 0;  // seconds of game time
  std::vector<Rigidbody*> Joints;
  bool UseJoint = false;

  EventInvoker();
  void onEnable() override;
  void Invoker();
  void onCloned(const CloneMap& map) override;
};
