#pragma once
// Sound. (Placeholder until the sound layer lands.)
class World;
class AudioSystem {
 public:
  explicit AudioSystem(World& world) : world_(world) {}
 private:
  [[maybe_unused]] World& world_;
};
