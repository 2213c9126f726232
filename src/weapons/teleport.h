#pragma once
// Rides on a carrier object such as the wand's teleport spell: when the carrier is
// switched off, its fighter stops dead and jumps, whole, so that its main body part lands
// where the carrier was (short of any wall or ground in between).
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;

class teleport : public ComponentOf<teleport> {
 public:
  GameObject* Corps = nullptr;          // the fighter's main body part
  GameObject* PointToChange = nullptr;  // the fighter's root, holding all its body parts
  Vector2 DistanceToTeleport;

  void onEnable() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

  // How far short of a wall the main body part lands: about half a fighter.
  static constexpr float kWallMargin = 1.2f;

 private:
  bool live_ = false;  // switched on during the fight, not only built
};
