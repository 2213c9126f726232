/*
 * Runs a bomb's fuse as a once-a-second routine, then grows its blast collider with a tween whose
 * completion ends everything. start records the scene's fuse and radius, and arm restores them on
 * later activations, since both are changed by each run.
 */
#include "weapons/bombExplossionnew.h"

#include "engine/core/ComponentRef.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"

void bombExplossionnew::start() {
  fuseSeconds_ = TimeToDeActive;
  if (ExplosionCollder) restRadius_ = ExplosionCollder->radius();
  started_ = true;
  startRoutine("StartTimer", StartTimer());
}

// A pooled bomb is thrown again and again: each throw lights a fresh fuse.
void bombExplossionnew::onEnable() {
  // Before start has run, fuseSeconds_ is still 0, and arm would copy that into the fuse and set
  // the bomb off at once.
  if (!started_) return;  // start lights the first one
  arm();
  startRoutine("StartTimer", StartTimer());
}

void bombExplossionnew::arm() {
  // A blast tween left from the previous throw would keep growing the collider, and its Finish
  // would stop the new fuse.
  Tweens::killTweensOf(gameObject());
  TimeToDeActive = fuseSeconds_;
  if (Neddle) Neddle->setActive(true);
  if (ExplosionCollder) {
    ExplosionCollder->setRadius(restRadius_);
    ExplosionCollder->gameObject()->setActive(false);
  }
  if (ExplosionEffect) ExplosionEffect->setActive(false);
  if (auto* sprite = getComponent<SpriteRenderer>()) sprite->setEnabled(true);
}

float bombExplossionnew::ReadRadius() const { return ExplosionCollder ? ExplosionCollder->radius() : 0; }

void bombExplossionnew::WriteRadius(float radius) {
  if (ExplosionCollder) ExplosionCollder->setRadius(radius);
}

void bombExplossionnew::Finish() {
  if (ExplosionEffect) ExplosionEffect->setActive(false);
  if (ExplosionCollder) ExplosionCollder->gameObject()->setActive(false);
  // Ends the StartTimer loop, which has no exit of its own.
  stopAllRoutines();
}

Routine bombExplossionnew::StartTimer() {
  // One pass a second, counting on below 0 until the blast's end stops them.
  while (true) {
    // A fuse of 3 makes passes at 3, 2 and 1 and explodes three seconds in. Testing for exactly 0
    // makes the blast start once, although passes continue at -1 while the tween runs.
    if (TimeToDeActive == 0) {
      if (ExplosionEffect) ExplosionEffect->setActive(true);
      if (Neddle) Neddle->setActive(false);
      if (ExplosionCollder) ExplosionCollder->gameObject()->setActive(true);
      // The tween's callbacks run after this pass, so they check the reference before using the
      // bomb.
      ComponentRef<bombExplossionnew> self(this);
      Tweens::floatTo([self] { return self ? self->ReadRadius() : 0.0f; },
                      [self](float r) {
                        if (self) self->WriteRadius(r);
                      },
                      kBlastRadius, kGrowSeconds)
          .setTarget(gameObject())
          .onComplete([self] {
            if (self) self->Finish();
          });
      if (auto* sprite = getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    }
    co_await WaitSeconds{1};
    TimeToDeActive -= 1;
  }
}

void bombExplossionnew::onCloned(const CloneMap& map) {
  map.remap(ExplosionEffect);
  map.remap(Neddle);
  map.remap(ExplosionCollder);
}
