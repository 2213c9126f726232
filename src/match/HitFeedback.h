#pragma once
// Makes a blow read on screen and in the ear, by its strength: the struck part flashes
// white, rays burst from the contact point, the camera shakes, and heavy blows add a
// low thud under the hit sound. Looks and sound only: nothing here touches a body, the
// damage or the timers, and it draws no random numbers, so a seeded fight plays out
// exactly as it would without it.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRef.h"
#include "engine/render/Graphics.h"

class CameraShake;
class GameObject;
class SoundSource;
class SpriteRenderer;

class HitFeedback : public ComponentOf<HitFeedback>, public WorldDrawable {
 public:
  static HitFeedback* instance;

  CameraShake* shake = nullptr;
  SoundSource* source = nullptr;
  ClipPtr heavyClip;
  float heavyFrom = 0.55f;       // strength from which the thud joins the hit sound
  float shakePerStrength = 0.6f;  // camera kick for a blow of strength 1
  float flashSeconds = 0.14f;
  float burstSeconds = 0.24f;
  float burstRadius = 1.4f;      // world units a strength-1 burst reaches

  // A weapon's speed at contact, 0 at rest and 1 from a fast swing; a blow that took
  // health reads as at least a firm one.
  static float strengthOf(float speed, bool tookHealth);
  // strength 0..1 (clamped). A clash has no struck part to flash.
  void hit(GameObject* struck, Vector2 point, float strength, bool clash = false);
  // The knock-out: the biggest kick the camera gets.
  void knockOut();

  // What a hit left showing, for the drawing and for tests.
  int activeBursts() const { return static_cast<int>(bursts_.size()); }
  float burstReach(int i) const;

  void awake() override;
  void onDestroy() override;
  void update() override;
  void draw(WorldDrawContext& context) override;

 private:
  struct Flash {
    ComponentRef<SpriteRenderer> renderer;
    float left = 0;
  };
  struct Burst {
    Vector2 at;
    float age = 0, strength = 0;
    float turn = 0;  // degrees: each burst's rays sit at their own angle
    bool clash = false;
  };
  std::vector<Flash> flashes_;
  std::vector<Burst> bursts_;
  int count_ = 0;
};
