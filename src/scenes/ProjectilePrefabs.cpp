/*
 * Assembles the bow, the gun and the fire glove, each with a ready-made pool of projectiles. A
 * builder makes the weapon's body, lowers its gravity, creates one impact burst, fills the pool
 * with shots that share that burst, and then gives the weapon's behaviour pointers to all of it.
 * The gun and the glove get their shots from makeBall; the bow makes its arrows itself, because
 * they need a shifted collider and their own flight component. Last comes the hitting for blows
 * with the weapon itself, separate from the damage of its shots.
 */
#include "scenes/ProjectilePrefabs.h"

#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "match/DestroyInTime.h"
#include "scenes/WeaponArt.h"
#include "scenes/WeaponPrefab.h"
#include "scenes/WeaponSounds.h"
#include "weapons/Arc.h"
#include "weapons/FireGlove.h"
#include "weapons/Gun.h"
#include "weapons/arrow.h"
#include "weapons/ball.h"

namespace {
// The pools are filled once, while the weapon is built. The builders loop up to these counts and
// hand over the whole list, so a pool's size is changed here alone.
constexpr int kArrowPool = 5;
constexpr int kBulletPool = 4;
constexpr int kFireBallPool = 4;
// The shooters shoot along their own axis: they hang light and are pushed hard along the
// stick, so that they point where it points.
constexpr float kAimedGravity = 0.2f;
constexpr float kAimForce = 600;

// Keeps the two sides' objects apart by name: "Arrow 0" on the first side is "Arrow 0 2" on the
// second.
std::string sided(const FighterSetup& setup, const std::string& name) { return setup.second ? name + " 2" : name; }

// The smoke a gun puffs at the start of a reload; the weapons only switch it on.
GameObject* makeSmoke(World& world, GameObject* gun, Vector2 at) {
  auto* smoke = world.createObject("Fumer", gun);
  smoke->transform()->setLocalPosition(at);
  auto* puff = smoke->addComponent<ParticleSystem>();
  puff->playOnEnable = true;
  // With no steady emission, a puff is just these 12 particles, released when the object is
  // switched on.
  puff->burstCount = 12;
  puff->emissionRate = 0;
  puff->duration = 0.1f;
  puff->shape = ParticleSystem::Shape::Circle;
  puff->shapeRadius = 0.15f;
  puff->startLifetime = 0.9f;
  puff->startSpeedMin = 0.3f;
  puff->startSpeedMax = 1.2f;
  // Negative gravity lets the smoke drift upwards, while each particle swells from 0.35 to 0.875
  // as it fades.
  puff->gravityModifier = -0.1f;
  puff->startSize = 0.35f;
  puff->endSizeScale = 2.5f;
  puff->startColor = Color(0.75f, 0.75f, 0.75f, 0.7f);
  puff->colorOverLifetime = {Color::white(), Color(1, 1, 1, 0)};
  puff->sortingOrder = 9;
  // At 50 steps a second, 45 steps are 0.9 s, the same as the particles' lifetime; change one with
  // the other, or the puff is cut short or the object stays on with nothing to show.
  smoke->addComponent<DestroyInTime>()->timeToDesactive = 45;
  // Off until a reload: playOnEnable ties the burst to the switching on, so an object left active
  // here would puff as the fight starts.
  smoke->setActive(false);
  return smoke;
}

// One round shot's settings. The builders fill it by position, and most fields are floats, so a
// field added or moved in the middle would shift the values without a compile error.
struct BallDef {
  std::string name;
  SpriteRef sprite;
  float radius;
  float mass;
  float gravity;
  Color trail;
  float damage;
};

// Makes one pooled shot: the projectile body, a trail in its colour, the flight component and the
// damage. The impact burst is passed in rather than made here, so a whole pool can share one.
GameObject* makeBall(World& world, FighterParts& f, const FighterSetup& setup, const BallDef& def, GameObject* impact) {
  GameObject* shot = makeProjectile(
      world, f, setup,
      {.name = def.name, .sprite = def.sprite, .radius = def.radius, .mass = def.mass, .gravity = def.gravity});
  // The trail is 1.6 radii wide, a little narrower than the shot's two: a bullet of radius 0.12
  // draws a trail of 0.192.
  makeTrail(world, shot, def.trail, def.radius * 1.6f);
  shot->addComponent<ball>()->shootExplosion = impact;
  addLaunchedHitting(shot, f, def.damage, makeSparks(world, def.name + " sparks", def.trail), "hit-projectile");
  return shot;
}
}  // namespace

// Besides its arrows, the bow needs the string and the fighter's arm, so the fighter's parts must
// already be built when this runs.
GameObject* buildBow(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* bowObject = makeWeaponBody(
      world, f, setup,
      {.name = "Bow", .mass = 0.5f, .bladeSize = {2.3f, 0.35f}, .bladeOffset = -0.15f, .sprite = Art::bow()});

  // Light in the hand, so that the stick's push turns it to aim.
  bowObject->getComponent<Rigidbody>()->setGravityScale(kAimedGravity);
  // The string's two ends are children of the bow, mirrored at 1.18 on either side of its middle,
  // so they turn and move with it.
  auto* attach1 = world.createObject("AttachFil1", bowObject);
  attach1->transform()->setLocalPosition({-1.18f, -0.45f});
  auto* attach2 = world.createObject("AttachFil2", bowObject);
  attach2->transform()->setLocalPosition({1.18f, -0.45f});
  // Drawn in world space between the bow's tips and the drawing hand.
  auto* stringObject = world.createObject("ArcFil", f.root);
  auto* string = stringObject->addComponent<LineRenderer>();
  // Three points let the string bend in the middle. All start at the origin, so the line has no
  // length until they are moved.
  string->points = {{0, 0}, {0, 0}, {0, 0}};
  string->startWidth = string->endWidth = 0.05f;
  string->startColor = string->endColor = Color::hex(0xf1faee);
  string->sortingOrder = 7;

  GameObject* impact = makeBurst(world, f.root, sided(setup, "Arrow impact"), Color::hex(0xfff3b0), 5);
  std::vector<GameObject*> arrows;
  for (int i = 0; i < kArrowPool; ++i) {
    GameObject* shot = makeProjectile(world, f, setup,
                                      {.name = sided(setup, "Arrow " + std::to_string(i)),
                                       .sprite = Art::arrowShaft(),
                                       .radius = 0.12f,
                                       .mass = 0.05f,
                                       .gravity = 0.5f});
    // Moves the hit circle 0.7 along the shaft, so it covers 0.58 to 0.82 from the arrow's centre
    // instead of the middle.
    shot->getComponent<CircleCollider>()->setOffset({0.7f, 0});
    auto* flight = shot->addComponent<arrow>();
    flight->shootExplosion = impact;
    addLaunchedHitting(shot, f, 0.02f, makeSparks(world, sided(setup, "Sparks Arrow"), Color::hex(0xfff3b0)), "hit-projectile");
    arrows.push_back(shot);
  }

  auto* behaviour = bowObject->addComponent<Arc>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.DirPlayer = f.steering;
  behaviour->handling.maniment = kAimForce;
  behaviour->SuperBullet = arrows;
  behaviour->Speed = 1;
  behaviour->gunsprite = bowObject->getComponent<SpriteRenderer>();
  // Both pieces come from arm 0, so the upper arm and the forearm belong to the same limb.
  behaviour->AvantBras = f.armUpper[0];
  behaviour->Bras = f.armLower[0];
  behaviour->AttachFil1 = attach1;
  behaviour->AttachFil2 = attach2;
  behaviour->ArcFil = string;
  behaviour->PlayerParent = f.root;
  behaviour->Corps = f.corps;
  behaviour->dash = 60;
  behaviour->PowerAbility = SoundBank::builtin().get("bowdraw");
  behaviour->handling.WeaponIcon = Art::bowIcon();

  // Its arrows seldom decide a fight: at 0.012 the bow's own blows won it 21-23% against the
  // sword on the roofs and the stepping stones.
  addHitting(bowObject, f, 0.016f, makeSparks(world, sided(setup, "Sparks Bow"), Color::hex(0xfff3b0)), "hit-blunt");
  return bowObject;
}

// Two kinds of shot share the glow's impact burst: a pool of light bullets, and three heavy ones
// that go into fields of their own.
GameObject* buildGun(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* gunObject = makeWeaponBody(
      world, f, setup,
      {.name = "Gun", .mass = 0.5f, .bladeSize = {0.56f, 1.5f}, .bladeOffset = 1.0f, .sprite = Art::pistol()});
  gunObject->getComponent<Rigidbody>()->setGravityScale(kAimedGravity);
  const Color glow = Color::hex(0xffd60a);
  GameObject* impact = makeBurst(world, f.root, sided(setup, "Bullet impact"), glow, 6);
  // At 0.02 a bullet the gun won 28% against the sword on the roofs.
  std::vector<GameObject*> bullets;
  // Gravity 0 makes the bullets fly straight, unlike the arrows at 0.5 and the fire balls at 0.15.
  for (int i = 0; i < kBulletPool; ++i)
    bullets.push_back(makeBall(world, f, setup,
                               {sided(setup, "Bullet " + std::to_string(i)), Art::bullet(glow), 0.12f, 0.05f, 0, glow,
                                0.023f},
                               impact));
  const Color heavyGlow = Color::hex(0xff5400);
  // Three, because the behaviour has exactly three fields for them below. A heavy bullet does
  // 0.045, nearly twice a light one's 0.023.
  GameObject* heavy[3];
  for (int i = 0; i < 3; ++i)
    heavy[i] = makeBall(world, f, setup,
                        {sided(setup, "Heavy bullet " + std::to_string(i)), Art::bullet(heavyGlow), 0.2f, 0.08f, 0,
                         heavyGlow, 0.045f},
                        impact);

  auto* behaviour = gunObject->addComponent<Gun>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.maniment = kAimForce;
  behaviour->speed = 3;
  behaviour->arrow = bullets;
  behaviour->SuperBullet = heavy[0];
  behaviour->SuperBullet1 = heavy[1];
  behaviour->SuperBullet2 = heavy[2];
  behaviour->Speed = 1;
  // The position is in the gun's own frame, so the smoke stays 1.8 along its y axis however the
  // gun is turned.
  behaviour->Fumer = makeSmoke(world, gunObject, {0, 1.8f});
  behaviour->PowerAbility = SoundBank::builtin().get("shot");
  behaviour->PowerAbilityBigShot = SoundBank::builtin().get("bigshot");
  behaviour->handling.WeaponIcon = Art::pistolIcon();

  addHitting(gunObject, f, 0.015f, makeSparks(world, sided(setup, "Sparks Gun"), glow), "hit-blunt");
  return gunObject;
}

// Follows the gun's pattern with a single big shot instead of three, and with fire balls that drop
// a little as they fly.
GameObject* buildFireGlove(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* gloveObject = makeWeaponBody(
      world, f, setup,
      {.name = "FireGlove", .mass = 0.5f, .bladeSize = {0.6f, 0.8f}, .bladeOffset = 0.2f, .sprite = Art::fireGlove()});
  gloveObject->getComponent<Rigidbody>()->setGravityScale(kAimedGravity);
  const Color fire = Color::hex(0xff6d00);
  GameObject* impact = makeBurst(world, f.root, sided(setup, "Fire impact"), Color::hex(0xffb703), 7);
  std::vector<GameObject*> balls;
  // The radius is written twice, once for the picture and once for the collider; keep the two
  // equal, or the ball will hit where it isn't drawn.
  for (int i = 0; i < kFireBallPool; ++i)
    balls.push_back(makeBall(world, f, setup,
                             {sided(setup, "Fire ball " + std::to_string(i)), Art::fireBall(0.2f), 0.2f, 0.06f, 0.15f,
                              fire, 0.018f},
                             impact));
  // Just over twice the size and damage of a small ball (0.42 against 0.2, 0.04 against 0.018),
  // but pulled down less, at 0.1 against 0.15.
  GameObject* big = makeBall(
      world, f, setup, {sided(setup, "Big fire ball"), Art::fireBall(0.42f), 0.42f, 0.12f, 0.1f, fire, 0.04f}, impact);

  auto* behaviour = gloveObject->addComponent<FireGlove>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.maniment = kAimForce;
  behaviour->speed = 3;
  behaviour->arrow = balls;
  behaviour->SuperBullet = big;
  behaviour->Speed = 1;
  behaviour->Fumer = makeSmoke(world, gloveObject, {0, 0.8f});
  behaviour->PowerAbility = weaponSound("swing-projectile");
  behaviour->PowerAbilityBigShot = SoundBank::builtin().get("explosion");
  behaviour->handling.WeaponIcon = Art::fireGloveIcon();

  addHitting(gloveObject, f, 0.015f, makeSparks(world, sided(setup, "Sparks Fire glove"), fire), "hit-blunt");
  return gloveObject;
}
