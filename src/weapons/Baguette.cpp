/*
 * Runs the wand as a cycle of arming, casting and drawing the next spell. Each physics step counts
 * the cooldown down, pushes the wand and updates the aim; once the cooldown has run out, the stick
 * may arm a cast and the tip shows the coming spell. The directionChosen flag is what triggers
 * cast, which launches from the pool StatePower picks, restarts the cooldown and draws again.
 * StatePower is therefore settled one cast ahead.
 */
#include "weapons/Baguette.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kCooldown = 100;  // steps between spells
constexpr int kSpells = 3;
constexpr Color kSpellColours[kSpells] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}};  // attack, shield, teleport
}  // namespace

void Baguette::start() {
  handling.startFromRegistry();
  rb = getComponent<Rigidbody>();
  if (Baguet) TrailBaguette = Baguet->getComponent<ParticleSystem>();
  StatePower = Random::range(0, kSpells);
  showNextSpell();
  handling.offerAbility(this);
}

// Does not wait for the cooldown: physicsStep tests directionChosen outside its cooldown check.
void Baguette::PlayEffect() {
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

// StatePower indexes the colour table directly, so it must stay from 0 to kSpells - 1.
void Baguette::showNextSpell() {
  if (TrailBaguette) TrailBaguette->startColor = kSpellColours[StatePower];
}

void Baguette::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  handling.timeFirsAtt += 1;
  handling.Cooldown -= 1;

  if (rb) rb->addForce(handling.direction * handling.maniment * dt);  // still last step's direction

  handling.aim();
  if (handling.Cooldown <= 0) {
    handling.arm(handling.direction);
    showNextSpell();
  }

  if (handling.directionChosen) cast();
}

// The cooldown and the flag are reset before a pool is searched, so a dry pool still costs the
// full 100 steps and a new draw.
void Baguette::cast() {
  handling.Cooldown = kCooldown;
  handling.directionChosen = false;
  const Vector2 at = transform()->position().xy();
  const float turn = transform()->rotation();
  // Every spell of the chosen pool in flight: nothing is cast and nothing sounds.
  switch (StatePower) {
    case 0:
      if (GameObject* bolt = Pools::firstFree(arrow)) {
        Pools::shoot(bolt, at, turn, {-speed, -speed});
        if (handling.source && PowerAbilityAttack) handling.source->playOneShot(PowerAbilityAttack);
      }
      break;
    case 1:
      if (GameObject* crate = Pools::firstFree(caisse)) {
        // With speed 10 the crate gets (-20, -20), against (-10, -10) for the bolt and about
        // (-6.7, -6.7) for the teleport.
        Pools::shoot(crate, at, turn, {-2 * speed, -2 * speed});
        // Turned and stepped aside once launched, so that it lands as a wall.
        Transform* t = crate->transform();
        t->rotate(45);
        // The sideways axis is read after the turn, so the step follows the crate's new angle; the
        // body is then given the same pose.
        t->translate(Vector3(-t->right()));
        if (auto* body = crate->getComponent<Rigidbody>()) {
          body->setRotation(t->rotation());
          body->setPosition(t->position().xy());
        }
        if (handling.source && PowerAbilityShield) handling.source->playOneShot(PowerAbilityShield);
      }
      break;
    default:
      if (GameObject* spell = Pools::firstFree(Teleportation)) {
        if (handling.source && PowerAbilityTeleport) handling.source->playOneShot(PowerAbilityTeleport);
        Pools::shoot(spell, at, turn, {-speed / 1.5f, -speed / 1.5f});
      }
      break;
  }
  StatePower = Random::range(0, kSpells);
}

void Baguette::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(rb);
  map.remap(Baguet);
  map.remap(TrailBaguette);
  for (auto* pool : {&arrow, &caisse, &Teleportation})
    for (GameObject*& g : *pool) map.remap(g);
}
