#pragma once
// Drawing. (Placeholder until the drawing layer lands.)
class World;
class Graphics {
 public:
  explicit Graphics(World& world) : world_(world) {}
  void render() { (void)world_; }
 private:
  World& world_;
};
