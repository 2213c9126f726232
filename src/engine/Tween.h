#pragma once
// Tweens. (Placeholder until the tween layer lands.)
class World;
class TweenSystem {
 public:
  explicit TweenSystem(World& world) : world_(world) {}
  void advance(float gameDt, float realDt) { (void)gameDt; (void)realDt; (void)world_; }
  void killAll() {}
 private:
  World& world_;
};
