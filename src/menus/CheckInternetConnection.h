#pragma once
// The online fight's connection watch: every few real seconds it asks whether the
// device is online; while it is not, the fight is frozen behind the notice, and it runs
// on by itself at the first check that finds the connection back.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"

class GameObject;
class Image;

class CheckInternetConnection : public ComponentOf<CheckInternetConnection> {
 public:
  GameObject* noInternetPanelObj = nullptr;
  // The opponent's status dot: it shows what the last check found, so that it never reads
  // as connected behind the notice.
  Image* connectionMark = nullptr;
  float recheckTime = 2;  // real seconds between checks

  static constexpr float kFirstCheckSeconds = 1;
  static Color onlineColor() { return Color::hex(0x38b000); }
  static Color offlineColor() { return Color::hex(0x6e7681); }

  void start() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

  Routine CheckInternet(float delayTime);
  void OpenNoInternetPanel(bool shown);

  bool pausedByCheck() const { return paused_; }

 private:
  void check();

  bool paused_ = false;
  float scaleBefore_ = 1;
};
