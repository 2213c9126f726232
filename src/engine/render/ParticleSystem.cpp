/*
 * Simulates particles held in one vector and draws them as shapes in the shared batch. Each update
 * with a positive time step ages and moves the particles already out, drops the expired ones and
 * then, while playing, emits bursts and a share set by the emission rate. play() and stop() only
 * change state; emit() adds particles at once, whether playing or not.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::onEnable() {
  if (playOnEnable) {
    // Particles left from before the disable go first, so the replay starts empty. A play() from
    // awake() as well does no harm, since it only resets state.
    clear();
    play();
  }
}

void ParticleSystem::play() {
  playing_ = true;
  burstPending_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
}

void ParticleSystem::stop() {
  playing_ = false;
  burstPending_ = false;
}

void ParticleSystem::emit(int count) {
  // Requests are cut to the room left: with 498 of 500 out, asking for 10 gives 2.
  count = std::min(count, maxParticles - particleCount());
  if (count <= 0) return;
  const Transform* t = transform();
  Vector2 origin = t->position().xy();
  // A heading of 0 points along +x, so the object's up axis lies 90 degrees further round.
  float up = t->rotation() + 90.0f;
  for (int i = 0; i < count; ++i) {
    Particle p;
    float heading = shape == Shape::Circle ? Random::range(0.0f, 360.0f)
                                           : up + Random::range(-0.5f, 0.5f) * coneAngle;
    Vector2 dir = Vector2{1, 0}.rotated(heading);
    p.position = origin;
    if (shapeRadius > 0) {
      // sqrt keeps the spread even over the disc's area
      float r = shapeRadius * std::sqrt(Random::value());
      p.position += Vector2{1, 0}.rotated(Random::range(0.0f, 360.0f)) * r;
    }
    p.velocity = dir * Random::range(startSpeedMin, startSpeedMax);
    // The floor keeps the division by lifetime in draw() finite.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::update() { simulate(world().time().deltaTime); }

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  // Age and move what is out, then emit: new particles start this frame at age 0.
  Vector2 pull{0, -kGravity * gravityModifier * dt};
  // Drag 0.5 over 0.1 s keeps 0.95 of the velocity. The clamp stops a long step from reversing it.
  float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  // One pass: each particle moves, and the ones still alive close up in order.
  Particle* kept = particles_.data();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + pull) * keep;
    p.position += p.velocity * dt;
    if (p.age >= p.lifetime) continue;
    // kept never passes p, so a copy only overwrites a slot already read.
    if (kept != &p) *kept = p;
    ++kept;
  }
  particles_.resize(static_cast<std::size_t>(kept - particles_.data()));
  if (!playing_) return;

  if (burstPending_) {
    burstPending_ = false;
    emit(burstCount);
  }
  float cycle = std::max(duration, 1e-3f);
  // Without loop, only the rest of the cycle emits: at 0.95 of a 1 s cycle, a 0.1 s step counts as
  // 0.05 s.
  float active = loop ? dt : std::clamp(cycle - elapsed_, 0.0f, dt);
  emitCarry_ += emissionRate * active;
  // Whole particles are emitted and the fraction is kept: at 10 per second and 0.016 s steps, the
  // seventh step reaches 1.12, emits one and carries 0.12.
  int due = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(due);
  emit(due);

  elapsed_ += dt;
  if (elapsed_ >= cycle) {
    if (loop) {
      // Keeps the overshoot, so a 1 s cycle that ends at 1.03 goes on from 0.03.
      elapsed_ = std::fmod(elapsed_, cycle);
      emit(burstCount);
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::draw(WorldDrawContext& context) {
  if (particles_.empty()) return;
  const CameraView& view = context.view();
  float ppu = view.pixelsPerUnit();
  ShapeBatch& batch = context.batch();
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    Color g = colorOverLifetime.evaluate(life);
    Color c{p.color.r * g.r, p.color.g * g.g, p.color.b * g.b, p.color.a * g.a};
    if (c.a <= 0) continue;
    float half = 0.5f * p.size * (1.0f + (endSizeScale - 1.0f) * life) * ppu;
    if (half <= 0) continue;
    Vector2 s = view.worldToScreen(p.position);
    if (look == Look::Square)
      batch.rect(s - Vector2{half, half}, s + Vector2{half, half}, c);
    else
      batch.circle(s, half, c);
  }
}
