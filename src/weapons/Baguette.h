#pragma once
// The magic wand, a cooldown weapon that casts one of three spells, drawn at random each
// time and announced by the colour of its tip: an attack bolt, a shield crate or a
// teleport. Each spell comes from its own pool.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "weapons/WeaponHandling.h"
#include "engine/render/Sprite.h"

class GameObject;
class Rigidbody;
class ParticleSystem;

class Baguette : public ComponentOf<Baguette> {
 public:
  WeaponHandling handling;  // the stick, the power-hit state and the match's wiring
  Vector2 direction;
  Vector2 Power;
  Rigidbody* rb = nullptr;
  int StatePower = 0;  // the next spell: 0 attack, 1 shield, 2 teleport
  GameObject* Baguet = nullptr;  // the tip
  ParticleSystem* TrailBaguette = nullptr;
  std::vector<GameObject*> arrow;          // attack spells
  std::vector<GameObject*> caisse;         // shield crates
  std::vector<GameObject*> Teleportation;  // teleport spells
  float speed = 0;
  ClipPtr PowerAbilityAttack, PowerAbilityShield, PowerAbilityTeleport;

  void start() override;
  void physicsStep() override;
  void onCloned(const CloneMap& map) override;

  // The special-effect button: release now.
  void PlayEffect();

 private:
  void cast();
  void showNextSpell();
};
