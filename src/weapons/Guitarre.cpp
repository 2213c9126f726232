/*
 * Swings the guitar by force from the stick and, on release, fires one of three power hits picked
 * at random beforehand. physicsStep counts Cooldown down, arms once it has run out, and calls
 * powerHit when directionChosen is set. powerHit restarts the cooldown, clears that flag so that
 * it fires once, acts on StatePower and draws the next one. The same cooldown also times how long
 * UpSouffle is kept on the guitar.
 */
#include "weapons/Guitarre.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kCooldown = 150;         // steps between power hits
// powerHit sets 150 at the end of a step, so the blast is placed on the guitar from 149 to 61,
// which is 89 steps.
constexpr int kBlastFollowsFrom = 61;  // the blast follows the guitar while the cooldown is at least this
constexpr int kPowerHits = 3;
}  // namespace

void Guitarre::start() {
  handling.startByName(world(), false);
  rb = getComponent<Rigidbody>();
  // Drawn ahead of time, so the coming power hit is already settled before the first release.
  StatePower = Random::range(0, kPowerHits);
  handling.offerAbility(this);
}

void Guitarre::PlayEffect() {
  handling.PowerhitReady = true;
  handling.directionChosen = true;
}

void Guitarre::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  handling.timeFirsAtt += 1;
  handling.Cooldown -= 1;

  if (rb) rb->addForce(handling.direction * handling.maniment * dt);  // still last step's direction

  handling.aim();
  if (handling.Cooldown <= 0) handling.arm(handling.direction);

  if (handling.Cooldown >= kBlastFollowsFrom && UpSouffle) {
    Vector3 at = transform()->position();
    // The blast keeps its own depth. Its body is moved as well, so that physics and transform
    // agree on the place.
    UpSouffle->transform()->setPosition({at.x, at.y, UpSouffle->transform()->position().z});
    if (auto* body = UpSouffle->getComponent<Rigidbody>()) body->setPosition(at.xy());
  }

  // The cooldown gates arming, not this call, so a flag set by PlayEffect fires even while it
  // runs.
  if (handling.directionChosen) powerHit();
}

void Guitarre::powerHit() {
  handling.Cooldown = kCooldown;
  handling.directionChosen = false;
  const Vector2 at = transform()->position().xy();
  switch (StatePower) {
    case 1:
      if (handling.source && PowerAbilityMONTE) handling.source->playOneShot(PowerAbilityMONTE);
      Pools::launch(UpSouffle, at, UpSouffle ? UpSouffle->transform()->rotation() : 0);
      break;
    case 2:
      if (handling.source && PowerAbilitySTAGNE) handling.source->playOneShot(PowerAbilitySTAGNE);
      Pools::launch(RandomAttackNote, at, RandomAttackNote ? RandomAttackNote->transform()->rotation() : 0);
      break;
    // Any value but 1 or 2 ends up here.
    default:
      if (handling.source && PowerAbilityATTACK) handling.source->playOneShot(PowerAbilityATTACK);
      // The laser stays where the scene put it on the guitar.
      if (Laser) Laser->setActive(true);
      break;
  }
  StatePower = Random::range(0, kPowerHits);
  if (symboleUlt) symboleUlt->color = Color::white();
}

void Guitarre::onCloned(const CloneMap& map) {
  handling.onCloned(map);
  map.remap(rb);
  map.remap(Laser);
  map.remap(UpSouffle);
  map.remap(RandomAttackNote);
  map.remap(symboleUlt);
}
