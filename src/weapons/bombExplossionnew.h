#pragma once
// A bomb whose fuse burns for TimeToDeActive seconds; then its fuse disappears, its
// explosion comes on and its blast area grows to a radius of 10 over 1.5 seconds, after
// which the bomb is spent and hidden.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

class GameObject;
class CircleCollider;

class bombExplossionnew : public ComponentOf<bombExplossionnew> {
 public:
  int TimeToDeActive = 0;               // seconds until the explosion
  GameObject* ExplosionEffect = nullptr;
  GameObject* Neddle = nullptr;         // the fuse
  CircleCollider* ExplosionCollder = nullptr;  // the growing blast area, on its own object

  void start() override;
  void onEnable() override;
  void onCloned(const CloneMap& map) override;

  // The radius the blast area grows to, in world units.
  static constexpr float kBlastRadius = 10;
  static constexpr float kGrowSeconds = 1.5f;

 private:
  Routine StartTimer();
  void arm();
  float ReadRadius() const;
  void WriteRadius(float radius);
  void Finish();

  // What a throw starts from again: the scene's fuse and the blast area's first radius.
  int fuseSeconds_ = 0;
  float restRadius_ = 0;
  bool started_ = false;
};
