/*
 * Draws one of three spells ahead of time, shows its colour on the tip and casts it on release
 * from a pool of ready objects. physicsStep() drives this: it steers, arms the release once the
 * cooldown is over and hands over to cast(), which restarts the cooldown and draws again.
 * StatePower carries the draw from one to the other. PlayEffect() sets both flags itself, so the
 * next step can cast even in mid-cooldown.
 */
#include "weapons/Baguette.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/GameManager.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kCooldown = 100;  // steps between spells
constexpr int kSpells = 3;
// Indexed by StatePower, so the order has to match the cases in cast().
constexpr Color kSpellColours[kSpells] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}};  // attack, shield, teleport
}  // namespace

void Baguette::start() {
  WeaponControl::wireFromRegistry(PlayerOneOrTwo, source, gManag, SkinChoose, DirPlayer);
  rb = getComponent<Rigidbody>();
  if (Baguet) TrailBaguette = Baguet->getComponent<ParticleSystem>();
  StatePower = Random::range(0, kSpells);
  showNextSpell();
  // The button's handler tests this reference before use, so a press after the wand is gone does
  // nothing.
  ComponentRef<Baguette> self(this);
  WeaponControl::offerAbility(
      DirPlayer,
      [self] {
        if (self) self->PlayEffect();
      },
      WeaponIcon);
}

void Baguette::PlayEffect() {
  PowerhitReady = true;
  directionChosen = true;
}

void Baguette::showNextSpell() {
  if (TrailBaguette) TrailBaguette->startColor = kSpellColours[StatePower];
}

void Baguette::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  timeFirsAtt += 1;
  Cooldown -= 1;

  if (rb) rb->addForce(direction * maniment * dt);  // still last step's direction

  direction = WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, joyStick, JoystickOnZero).normalized();
  if (direction != Vector2{}) Power = direction;
  if (Cooldown <= 0) {
    WeaponControl::arm({PowerhitReady, directionChosen}, direction, timeFirsAtt, JoystickOnZero);
    // Refreshed only when ready: the tip keeps its colour through the cooldown and then shows the
    // spell cast() has already drawn.
    showNextSpell();
  }

  if (directionChosen) cast();
}

void Baguette::cast() {
  Cooldown = kCooldown;
  // physicsStep() does not check the cooldown before casting, so a flag left set would cast again
  // on the next step.
  directionChosen = false;
  const Vector2 at = transform()->position().xy();
  const float turn = transform()->rotation();
  // Every spell of the chosen pool in flight: nothing is cast and nothing sounds.
  switch (StatePower) {
    case 0:
      if (GameObject* bolt = Pools::firstFree(arrow)) {
        // With a speed of 30, the bolt gets -30 on both axes, the crate -60 and the teleport -20.
        Pools::shoot(bolt, at, turn, {-speed, -speed});
        if (source && PowerAbilityAttack) source->playOneShot(PowerAbilityAttack);
      }
      break;
    case 1:
      if (GameObject* crate = Pools::firstFree(caisse)) {
        Pools::shoot(crate, at, turn, {-2 * speed, -2 * speed});
        // Turned and stepped aside once launched, so that it lands as a wall.
        Transform* t = crate->transform();
        t->rotate(45);
        t->translate(Vector3(-t->right()));
        if (auto* body = crate->getComponent<Rigidbody>()) {
          // The body is given the same pose, so that physics does not carry on from the launch
          // pose.
          body->setRotation(t->rotation());
          body->setPosition(t->position().xy());
        }
        if (source && PowerAbilityShield) source->playOneShot(PowerAbilityShield);
      }
      break;
    default:
      if (GameObject* spell = Pools::firstFree(Teleportation)) {
        if (source && PowerAbilityTeleport) source->playOneShot(PowerAbilityTeleport);
        Pools::shoot(spell, at, turn, {-speed / 1.5f, -speed / 1.5f});
      }
      break;
  }
  StatePower = Random::range(0, kSpells);
}

void Baguette::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(gManag);
  map.remap(SkinChoose);
  map.remap(rb);
  map.remap(Baguet);
  map.remap(TrailBaguette);
  for (auto* pool : {&arrow, &caisse, &Teleportation})
    for (GameObject*& g : *pool) map.remap(g);
}
