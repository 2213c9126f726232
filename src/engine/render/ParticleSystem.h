#pragma once
// Simple CPU particles for hits, sparks and dust. Particles live in world space (they stay
// where they were emitted), age in game time (a time scale of 0 freezes them) and take
// their randomness from Random, so a seeded run repeats exactly.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"

// A colour blend over a particle's life, multiplied with its start colour.
struct ColorGradient {
  Color start = Color::white();
  Color end = Color::white();
  Color evaluate(float t) const { return Color::lerp(start, end, t); }
};

class ParticleSystem : public ComponentOf<ParticleSystem>, public WorldDrawable {
 public:
  enum class Shape { Circle, Cone };
  enum class Look { Circle, Square };

  // Emission
  bool playOnAwake = true;
  // Restart on every enable: effects that are switched off and on to replay.
  bool playOnEnable = false;
  bool loop = false;
  float duration = 1.0f;      // seconds of one emission cycle
  int burstCount = 0;         // particles at the start of each cycle
  float emissionRate = 10.0f;  // particles per second during a cycle
  int maxParticles = 500;

  // Where and which way particles start.
  Shape shape = Shape::Cone;
  float shapeRadius = 0.0f;   // start positions spread over a disc this wide
  float coneAngle = 30.0f;    // Cone: full spread in degrees about the object's up axis

  // Each particle
  float startLifetime = 1.0f;
  float startSpeedMin = 2.0f, startSpeedMax = 4.0f;
  float startSize = 0.15f;         // world units across
  float endSizeScale = 1.0f;       // size at the end of life, relative to startSize
  float gravityModifier = 0.0f;    // times 9.81 m/s² downward
  float drag = 0.0f;               // fraction of speed lost per second
  Color startColor = Color::white();
  ColorGradient colorOverLifetime;
  Look look = Look::Circle;

  // Starts a cycle; particles appear from the next frame update at the object's position then.
  void play();
  // Stops emitting; particles already out live on (clear() removes them).
  void stop();
  void clear() { particles_.clear(); }
  // Emits now, at the object's current position.
  void emit(int count);
  bool isPlaying() const { return playing_; }
  // Playing or with particles still out.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1, size = 0.1f;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void awake() override;
  void onEnable() override;
  void update() override;
  void draw(WorldDrawContext& context) override;

 private:
  void simulate(float dt);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool burstPending_ = false;
  float elapsed_ = 0;
  float emitCarry_ = 0;  // fractional particles owed by the emission rate
};
