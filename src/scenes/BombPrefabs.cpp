#include "scenes/BombPrefabs.h"

#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "match/CollisionWeapon.h"
#include "match/DestroyInTime.h"
#include "match/explsionActiveKnockBack.h"
#include "scenes/GadgetArt.h"
#include "scenes/WeaponPrefab.h"
#include "scenes/WeaponSounds.h"
#include "weapons/BombExplosion.h"
#include "weapons/TimeBomb.h"
#include "weapons/bomb.h"
#include "weapons/bombExplossionnew.h"
#include "weapons/teleportable.h"

namespace {

constexpr float kBombRadius = 0.38f;
constexpr int kFuseSteps = 160;         // a fuse bomb left alone goes off after 3.2 s
constexpr int kNeedleSeconds = 2;       // the swelling bomb's fuse
constexpr int kBlastSteps = 18;         // how long a blast hurts and shoves
constexpr float kBlastRadius = 1.5f;
constexpr float kBlastDamage = 0.035f;   // of a full bar, on the first contact
// Newtons on each of the opponent's parts in reach, for the blast's 18 steps: about the
// push of a sword's hit. Much more throws fighters over the walls, where they hang.
constexpr float kKnockBack = 60;

int bombLayer(const FighterSetup& setup) { return groundedLayer(setup); }
std::string sided(const FighterSetup& setup, const std::string& name) { return setup.second ? name + " 2" : name; }

// A soft ball of fire that grows and fades where a bomb goes off.
ParticleSystem* addFireball(GameObject* o, float speed, int count) {
  auto* fire = o->addComponent<ParticleSystem>();
  fire->playOnAwake = false;
  fire->playOnEnable = true;
  fire->burstCount = count;
  fire->emissionRate = 0;
  fire->duration = 0.1f;
  fire->shape = ParticleSystem::Shape::Circle;
  fire->shapeRadius = 0.4f;
  fire->startLifetime = 0.55f;
  fire->startSpeedMin = speed * 0.3f;
  fire->startSpeedMax = speed;
  fire->startSize = 0.9f;
  fire->endSizeScale = 1.8f;
  fire->drag = 3;
  fire->gravityModifier = -0.15f;
  fire->startColor = Color::hex(0xffb703);
  fire->colorOverLifetime = {Color::white(), Color(0.35f, 0.05f, 0, 0)};
  fire->sortingOrder = 22;
  return fire;
}

// The generic blast: a still body with a round striking part that hurts the opponent on
// contact, and a knock-back field switched on with it; off again after kBlastSteps.
GameObject* makeBlast(World& world, FighterParts& f, const FighterSetup& setup, const std::string& name,
                      bool ownSound) {
  auto* blast = world.createObject(sided(setup, name));
  blast->setLayer(weaponLayer(setup));
  auto* body = blast->addComponent<Rigidbody>();
  body->setBodyType(BodyType::Kinematic);
  blast->addComponent<CircleCollider>()->setRadius(kBlastRadius);
  addFireball(blast, 9, 30);
  blast->addComponent<DestroyInTime>()->timeToDesactive = kBlastSteps;
  if (ownSound) {
    auto* boom = blast->addComponent<SoundSource>();
    boom->clip = SoundBank::builtin().get("explosion");
    boom->playOnAwake = true;
  }
  CollisionWeapon* hit = addHitting(blast, f, kBlastDamage, makeSparks(world, sided(setup, name + " Sparks"),
                                                                      Color::hex(0xffd166)), "hit-bomb");
  f.launchedHits.push_back(hit);

  auto* field = world.createObject("KnockBack", blast);
  field->setLayer(weaponLayer(setup));
  auto* area = field->addComponent<CircleCollider>();
  area->setRadius(kBlastRadius * 2);
  area->setIsTrigger(true);
  auto* push = field->addComponent<PointEffector>();
  push->forceMagnitude = kKnockBack;
  push->colliderMask = layerBit(setup.second ? kFirstFighterLayer : kSecondFighterLayer);
  blast->addComponent<explsionActiveKnockBack>()->KnockBack = field;
  blast->setActive(false);
  return blast;
}

// A bomb of the pool: a free round body, off until thrown, passing through portals alone.
GameObject* makeBomb(World& world, const FighterSetup& setup, const std::string& name, SpriteRef art) {
  auto* b = world.createObject(sided(setup, name));
  b->setLayer(bombLayer(setup));
  b->addComponent<teleportable>();
  auto* body = b->addComponent<Rigidbody>();
  body->setMass(0.4f);
  body->setAngularDrag(0.5f);
  body->setContinuous(true);
  auto* round = b->addComponent<CircleCollider>();
  round->setRadius(kBombRadius);
  round->setBounciness(0.35f);
  auto* sprite = b->addComponent<SpriteRenderer>();
  sprite->sprite = std::move(art);
  sprite->sortingOrder = 9;
  b->setActive(false);
  return b;
}

// The lit fuse: sparks spitting from its end, and its hiss.
GameObject* addFuse(World& world, GameObject* bombObject, Vector2 tip) {
  auto* fuse = world.createObject("Fuse", bombObject);
  fuse->transform()->setLocalPosition(tip);
  auto* sparks = fuse->addComponent<ParticleSystem>();
  sparks->loop = true;
  sparks->emissionRate = 40;
  sparks->coneAngle = 70;
  sparks->startLifetime = 0.25f;
  sparks->startSpeedMin = 1;
  sparks->startSpeedMax = 3;
  sparks->startSize = 0.12f;
  sparks->endSizeScale = 0.2f;
  sparks->startColor = Color::hex(0xfff3b0);
  sparks->colorOverLifetime = {Color::white(), Color(1, 0.3f, 0, 0)};
  sparks->sortingOrder = 10;
  auto* hiss = fuse->addComponent<SoundSource>();
  hiss->clip = weaponSound("fuse");
  hiss->loop = true;
  hiss->playOnAwake = true;
  return fuse;
}

GameObject* fuseBomb(World& world, FighterParts& f, const FighterSetup& setup, int index) {
  GameObject* b = makeBomb(world, setup, "Bomb " + std::to_string(index), Art::fuseBomb(kBombRadius));
  addFuse(world, b, {kBombRadius * 0.35f, kBombRadius * 1.5f});
  b->addComponent<DestroyInTime>()->timeToDesactive = kFuseSteps;
  auto* fuse = b->addComponent<BombExplosion>();
  fuse->Explosion = makeBlast(world, f, setup, "Bomb Blast " + std::to_string(index), false);
  fuse->PowerAbilityEXPLOSE = SoundBank::builtin().get("explosion");
  return b;
}

GameObject* countdownBomb(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* b = makeBomb(world, setup, "Time Bomb", Art::timeBomb());
  b->getComponent<CircleCollider>()->setEnabled(false);
  b->addComponent<BoxCollider>()->setSize({1.1f, 0.8f});
  auto* count = world.createObject("TimeBombe", b);
  count->transform()->setLocalPosition({0, -0.13f});
  auto* text = count->addComponent<WorldText>();
  text->characterSize = 0.34f;
  text->color = Color::hex(0xff3b3b);
  text->sortingOrder = 11;
  auto* tick = count->addComponent<SoundSource>();
  tick->clip = weaponSound("tick");
  tick->loop = true;
  tick->playOnAwake = true;
  // Sixteen seconds: the count's fifteen and the second in which it shows 0. Then the
  // bomb goes back to the pool instead of counting on below zero for ever.
  b->addComponent<DestroyInTime>()->timeToDesactive = 16 * 50;
  auto* timer = b->addComponent<TimeBomb>();
  timer->Explosion = makeBlast(world, f, setup, "Time Bomb Blast", true);
  timer->TimeBombe = count;
  return b;
}

GameObject* swellingBomb(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* b = makeBomb(world, setup, "Needle Bomb", Art::needleBomb(kBombRadius));
  auto* needle = world.createObject("Neddle", b);
  needle->transform()->setLocalPosition({0, kBombRadius * 0.95f});
  auto* needleArt = needle->addComponent<SpriteRenderer>();
  needleArt->sprite = Art::needle();
  needleArt->sortingOrder = 10;
  addFuse(world, needle, {0.12f, 0.38f});

  // The blast's core hurts what it meets, like the other bombs' blasts; a still body of
  // its own, so that it does not drag the bomb.
  auto* effect = world.createObject("ExplosionEffect", b);
  effect->setLayer(weaponLayer(setup));
  effect->addComponent<Rigidbody>()->setBodyType(BodyType::Kinematic);
  effect->addComponent<CircleCollider>()->setRadius(kBlastRadius);
  addFireball(effect, 14, 60);
  auto* boom = effect->addComponent<SoundSource>();
  boom->clip = SoundBank::builtin().get("explosion");
  boom->playOnAwake = true;
  f.launchedHits.push_back(addHitting(effect, f, kBlastDamage, makeSparks(world, sided(setup, "Needle Sparks"),
                                                                         Color::hex(0xffd166)), "hit-bomb"));
  effect->setActive(false);

  // The swelling area shoves the opponent away as it grows; a solid circle that size
  // would throw fighters over the walls.
  auto* area = world.createObject("ExplosionCollder", b);
  area->setLayer(weaponLayer(setup));
  area->addComponent<Rigidbody>()->setBodyType(BodyType::Kinematic);
  auto* circle = area->addComponent<CircleCollider>();
  circle->setRadius(0.5f);
  circle->setIsTrigger(true);
  auto* shove = area->addComponent<PointEffector>();
  shove->forceMagnitude = kKnockBack * 0.5f;
  shove->colliderMask = layerBit(setup.second ? kFirstFighterLayer : kSecondFighterLayer);
  area->setActive(false);

  auto* swell = b->addComponent<bombExplossionnew>();
  swell->TimeToDeActive = kNeedleSeconds;
  swell->ExplosionEffect = effect;
  swell->Neddle = needle;
  swell->ExplosionCollder = circle;
  // Fuse, blast and a little over: then back to the pool.
  b->addComponent<DestroyInTime>()->timeToDesactive = (kNeedleSeconds + 2) * 50;
  return b;
}

}  // namespace

GameObject* buildBombThrower(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* thrower = makeWeaponBody(world, f, setup,
                                       {.name = "Bomb", .mass = 0.7f, .bladeSize = {0.9f, 0.9f}, .bladeOffset = 0.8f,
                                        .sprite = Art::bombInHand()});
  auto* behaviour = thrower->addComponent<bomb>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->Speed = 7;
  behaviour->speed = 10;
  behaviour->handling.maniment = 700;
  behaviour->PowerAbility = weaponSound("bomb-throw");
  // Two fuse bombs, the countdown and the swelling one: a throw takes the first free one.
  behaviour->SuperBullet = {fuseBomb(world, f, setup, 1), fuseBomb(world, f, setup, 2), swellingBomb(world, f, setup),
                            countdownBomb(world, f, setup)};

  addHitting(thrower, f, 0.012f, makeSparks(world, sided(setup, "Sparks Bomb"), Color::hex(0xdfe6f0)), "hit-blunt");
  return thrower;
}
