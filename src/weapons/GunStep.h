#pragma once
// The step the pistol and the fire glove share, written once over their own fields.
// Only their power hits differ: the pistol's spread launches two side bullets as well.
#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponPools.h"

namespace GunStep {

inline constexpr int kCooldown = 190;          // steps between power hits
inline constexpr int kNudgeAbove = 221;        // only a scene's starting cooldown gets here
inline constexpr int kShotGap = 40;            // steps between ordinary shots
inline constexpr int kShotsPerLoad = 4;
inline constexpr int kReloadSteps = 110;
inline constexpr float kHeavyImpulse = 1.5f;   // times BulletSpeed
inline constexpr float kSpreadDegrees = 10;

// A heavy bullet at the gun, turned by `turn` degrees, launched even if still flying.
template <class G>
void heavyShot(G& gun, GameObject* bullet, float turn) {
  if (!bullet) return;
  gun.BulletSpeed.y = gun.Speed;
  Pools::shoot(bullet, gun.transform()->position().xy(), gun.transform()->rotation() + turn,
               gun.BulletSpeed * kHeavyImpulse);
}

// sideShots: what the power hit launches after the heavy bullet (the pistol's spread).
template <class G, class SideShots>
void step(G& gun, SideShots sideShots) {
  const float dt = gun.world().time().fixedDeltaTime;
  gun.CoolDownShoot += 1;
  gun.handling.Cooldown -= 1;
  gun.handling.timeFirsAtt += 1;

  if (gun.rb) {
    if (gun.handling.Cooldown >= kNudgeAbove)
      gun.rb->movePosition(gun.rb->position() + gun.handling.Power * gun.speed * dt);
    else
      gun.rb->setConstraints(Constraints::None);  // a shot's rotation lock lasts one step
  }

  gun.handling.direction = gun.handling.readSteering().normalized();
  if (gun.rb) gun.rb->addForce(gun.handling.direction * gun.handling.maniment * dt);
  if (gun.handling.direction != Vector2{}) gun.handling.Power = gun.handling.direction;

  if (gun.gunsprite) gun.gunsprite->color = Color::white();
  if (gun.handling.Cooldown <= 0)
    gun.handling.arm(gun.handling.direction);

  if (gun.handling.directionChosen) {
    if (gun.handling.source && gun.PowerAbilityBigShot) gun.handling.source->playOneShot(gun.PowerAbilityBigShot);
    gun.handling.Cooldown = kCooldown;
    gun.handling.directionChosen = false;
    heavyShot(gun, gun.SuperBullet, 0);
    if (gun.rb) {
      gun.rb->setConstraints(Constraints::FreezeRotation);
      gun.rb->movePosition(gun.rb->position() + gun.handling.Power * gun.speed * dt);
    }
    sideShots();
  }

  if (gun.ReloadTime > 0) gun.ReloadTime -= 1;

  // Held off centre, the gun fires on its own.
  if (gun.handling.timeFirsAtt > WeaponControl::kWarmUpSteps && gun.handling.direction != Vector2{} &&
      gun.ReloadTime <= 0 && gun.CoolDownShoot >= kShotGap) {
    gun.CoolDownShoot = 0;
    // A dry pool skips the shot; the rhythm still restarts.
    if (GameObject* bullet = Pools::firstFree(gun.arrow)) {
      if (gun.handling.source && gun.PowerAbility) gun.handling.source->playOneShot(gun.PowerAbility);
      gun.ShootNumber += 1;
      if (gun.ShootNumber == kShotsPerLoad) {
        gun.ReloadTime = kReloadSteps;
        gun.ShootNumber = 0;
        if (gun.Fumer) gun.Fumer->setActive(true);
      }
      gun.BulletSpeed.y = gun.Speed;
      Pools::shoot(bullet, gun.transform()->position().xy(), gun.transform()->rotation(), gun.BulletSpeed);
      if (gun.rb) gun.rb->movePosition(gun.rb->position() + gun.handling.Power * gun.speed * 0.5f * dt);
    }
  }
}

}  // namespace GunStep
