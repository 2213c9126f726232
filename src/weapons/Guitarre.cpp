/*
 * Plays one of three power hits that was drawn beforehand. physicsStep pushes the guitar, reads
 * the stick, arms once the cooldown is over and calls powerHit when directionChosen is set,
 * whether by the stick or by PlayEffect. powerHit fires what StatePower names, restarts the
 * cooldown and draws the next, so the coming hit is settled for the whole wait.
 */
#include "weapons/Guitarre.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/GameManager.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace {
constexpr int kCooldown = 150;         // steps between power hits
constexpr int kBlastFollowsFrom = 61;  // the blast follows the guitar while the cooldown is at least this
constexpr int kPowerHits = 3;
}  // namespace

void Guitarre::start() {
  // The null in the last place leaves DirPlayer at its scene value.
  WeaponControl::wireByName(world(), PlayerOneOrTwo, source, Manager, gManag, SkinChoose, nullptr);
  rb = getComponent<Rigidbody>();
  StatePower = Random::range(0, kPowerHits);
  ComponentRef<Guitarre> self(this);
  WeaponControl::offerAbility(
      DirPlayer,
      [self] {
        if (self) self->PlayEffect();
      },
      WeaponIcon);
}

void Guitarre::PlayEffect() {
  PowerhitReady = true;
  directionChosen = true;
}

void Guitarre::physicsStep() {
  float dt = world().time().fixedDeltaTime;
  timeFirsAtt += 1;
  // Keeps falling below zero while the guitar is idle, which is why the arming test is for zero or
  // less.
  Cooldown -= 1;

  if (rb) rb->addForce(direction * maniment * dt);  // still last step's direction

  direction = WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, joyStick, JoystickOnZero).normalized();
  if (direction != Vector2{}) Power = direction;
  if (Cooldown <= 0) WeaponControl::arm({PowerhitReady, directionChosen}, direction, timeFirsAtt, JoystickOnZero);

  // powerHit leaves Cooldown at 150 when its step ends, so the blast is carried along for 89
  // steps, from 149 down to 61.
  if (Cooldown >= kBlastFollowsFrom && UpSouffle) {
    Vector3 at = transform()->position();
    // x and y come from the guitar, while z stays the blast's own. The body is set as well, so
    // that physics and transform agree.
    UpSouffle->transform()->setPosition({at.x, at.y, UpSouffle->transform()->position().z});
    if (auto* body = UpSouffle->getComponent<Rigidbody>()) body->setPosition(at.xy());
  }

  if (directionChosen) powerHit();
}

void Guitarre::powerHit() {
  Cooldown = kCooldown;
  directionChosen = false;
  const Vector2 at = transform()->position().xy();
  switch (StatePower) {
    case 1:
      if (source && PowerAbilityMONTE) source->playOneShot(PowerAbilityMONTE);
      // The arguments are evaluated before the call, so the null test has to be made here. The
      // blast keeps its own rotation, not the guitar's.
      Pools::launch(UpSouffle, at, UpSouffle ? UpSouffle->transform()->rotation() : 0);
      break;
    case 2:
      if (source && PowerAbilitySTAGNE) source->playOneShot(PowerAbilitySTAGNE);
      Pools::launch(RandomAttackNote, at, RandomAttackNote ? RandomAttackNote->transform()->rotation() : 0);
      break;
    default:
      if (source && PowerAbilityATTACK) source->playOneShot(PowerAbilityATTACK);
      // The laser stays where the scene put it on the guitar.
      if (Laser) Laser->setActive(true);
      break;
  }
  StatePower = Random::range(0, kPowerHits);
  if (symboleUlt) symboleUlt->color = Color::white();
}

void Guitarre::onCloned(const CloneMap& map) {
  map.remap(joyStick);
  map.remap(DirPlayer);
  map.remap(source);
  map.remap(gManag);
  map.remap(SkinChoose);
  map.remap(Manager);
  map.remap(rb);
  map.remap(Laser);
  map.remap(UpSouffle);
  map.remap(RandomAttackNote);
  map.remap(symboleUlt);
}
