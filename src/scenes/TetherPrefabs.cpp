#include "scenes/TetherPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "match/CollisionWeapon.h"
#include "scenes/GadgetArt.h"
#include "scenes/WeaponPrefab.h"
#include "scenes/WeaponSounds.h"
#include "weapons/Boomerang.h"
#include "weapons/Yoyo.h"
#include "weapons/grappin.h"

namespace {

// Sets the art and the collider of both arms together, so they stay the same length.
constexpr float kBoomerangArm = 1.3f;
// Used for both the starting position and the hinge anchor of the yo-yo; the two must agree, or
// the joint would start out stretched.
constexpr float kStringLength = 1.8f;

// A drawn line that the behaviour points each step; world space, over the fighters.
LineRenderer* makeCord(World& world, GameObject* parent, const char* name, Color colour, float width) {
  auto* cord = world.createObject(name, parent);
  auto* line = cord->addComponent<LineRenderer>();
  // Both ends start on the same spot, so the cord has no length until its points are moved.
  line->points = {{0, 0}, {0, 0}};
  line->startWidth = line->endWidth = width;
  line->startColor = line->endColor = colour;
  line->sortingOrder = 5;
  return line;
}

}  // namespace

GameObject* buildBoomerang(World& world, FighterParts& f, const FighterSetup& setup) {
  Color tip = sideColour(setup);
  GameObject* boomerang =
      makeWeaponBody(world, f, setup,
                     {.name = "Boomerang", .mass = 0.8f, .bladeSize = {0.3f, kBoomerangArm}, .bladeOffset = kBoomerangArm * 0.5f,
                      .sprite = Art::boomerangArm(kBoomerangArm, tip), .hinged = false});
  auto* body = boomerang->getComponent<Rigidbody>();
  body->setGravityScale(0.2f);
  body->setAngularDrag(2);
  body->setContinuous(true);

  // The second arm, at a right angle, with its own blade on the same body; turned the
  // other way on the second fighter, so that the red boomerang is the blue one's mirror.
  auto* other = world.createObject("AutreBoomerang", boomerang);
  other->setTag("arme");
  other->setLayer(weaponLayer(setup));
  other->transform()->setLocalRotation(setup.second ? 90.0f : -90.0f);
  auto* otherBlade = other->addComponent<BoxCollider>();
  otherBlade->setSize({0.3f, kBoomerangArm});
  otherBlade->setOffset({0, kBoomerangArm * 0.5f});
  auto* otherArt = other->addComponent<SpriteRenderer>();
  otherArt->sprite = Art::boomerangArm(kBoomerangArm, tip);
  otherArt->sortingOrder = 6;

  auto* behaviour = boomerang->addComponent<Boomerang>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->bras = f.bout;
  behaviour->speed = 6;
  behaviour->retrunspeed = 0.6f;
  behaviour->BoomGrab = hingeTo(boomerang, f.bout, {0, 0}, true, -30, 30);
  behaviour->AutreBoomerang = other;
  behaviour->explosion = makeSparks(world, setup.second ? "Boomerang Hit 2" : "Boomerang Hit", Color::hex(0xffe08a));
  behaviour->PowerAbility = weaponSound("boomerang-throw");
  behaviour->handling.WeaponIcon = Art::boomerangIcon();

  // Light blows: it strikes often, in flight and in the hand. At 0.0075 it won 24% against
  // the sword on the roofs.
  CollisionWeapon* hit = addHitting(boomerang, f, 0.009f, makeSparks(world, setup.second ? "Sparks Boomerang 2" : "Sparks Boomerang",
                                                                     Color::hex(0xffe08a)), "hit-projectile");
  hit->chocpowerTete *= 0.5f;
  hit->chocpowerMember *= 0.5f;
  hit->chocpowerSmallMember *= 0.5f;
  return boomerang;
}

GameObject* buildGrapplingHook(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* hook = makeWeaponBody(world, f, setup,
                                    {.name = "Grappin", .mass = 0.6f, .bladeSize = {0.4f, 0.9f}, .bladeOffset = 0.7f,
                                     .sprite = Art::grappleGun(), .hinged = false});
  auto* body = hook->getComponent<Rigidbody>();
  body->setGravityScale(0.3f);
  body->setContinuous(true);

  // The claws: closed on the launcher at rest, open in flight. Both join the weapon's body.
  auto claws = [&](const char* name, bool open) {
    auto* o = world.createObject(name, hook);
    o->setTag("arme");
    o->setLayer(weaponLayer(setup));
    o->transform()->setLocalPosition({0, 1.1f});
    auto* grip = o->addComponent<CircleCollider>();
    grip->setRadius(0.35f);
    grip->setOffset({0, 0.3f});
    auto* art = o->addComponent<SpriteRenderer>();
    art->sprite = Art::hookHead(open);
    art->sortingOrder = 7;
    return o;
  };

  auto* behaviour = hook->addComponent<grappin>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->bras = f.bout;
  behaviour->filDuGrappin = makeCord(world, hook, "Rope", Color::hex(0xd9b26f), 0.07f);
  behaviour->speed = 240;
  behaviour->reel = 6;  // about the hand's own steering speed at a few units of rope
  behaviour->shoot = 16;
  behaviour->handling.maniment = 500;
  behaviour->GrabStatic = claws("GrabStatic", false);
  behaviour->GrabShoot = claws("GrabShoot", true);
  behaviour->GrabJoint = hingeTo(hook, f.bout, {0, 0}, true, -30, 30);
  behaviour->PowerAbility = weaponSound("hook-shot");
  behaviour->handling.WeaponIcon = Art::hookIcon();

  addHitting(hook, f, 0.023f, makeSparks(world, setup.second ? "Sparks Grappin 2" : "Sparks Grappin",
                                        Color::hex(0xdfe6f0)), "hit-projectile");
  return hook;
}

GameObject* buildYoyo(World& world, FighterParts& f, const FighterSetup& setup) {
  const bool blue = !setup.second;
  const Color side = blue ? Color::hex(0x00d4ff) : Color::hex(0xffd000);
  GameObject* yoyo = makeWeaponBody(world, f, setup,
                                    {.name = "Yoyo", .mass = 0.7f, .bladeSize = {0.8f, 0.8f}, .bladeOffset = 0,
                                     .sprite = Art::yoyo(side), .hinged = false});
  // A round yo-yo that rolls on the ground: the box the body starts with is swapped for a disc.
  yoyo->setLayer(groundedLayer(setup));
  yoyo->getComponent<BoxCollider>()->setEnabled(false);
  yoyo->addComponent<CircleCollider>()->setRadius(0.42f);
  auto* body = yoyo->getComponent<Rigidbody>();
  body->setLinearDrag(1.2f);
  body->setContinuous(true);

  // The string: the yo-yo swings all round the hand at the string's length, hanging
  // below it to start with.
  yoyo->transform()->setLocalRotation(0);
  yoyo->transform()->setLocalPosition(f.bout->transform()->localPosition() + Vector3(0, -kStringLength, 0));
  auto* string = hingeTo(yoyo, f.bout, {0, kStringLength}, false, 0, 0);
  string->setConnectedAnchor({0, 0});

  auto* trail = world.createObject("YOYO", yoyo);
  auto* particles = trail->addComponent<ParticleSystem>();
  particles->loop = true;
  particles->emissionRate = 45;
  particles->startLifetime = 0.3f;
  particles->startSpeedMin = particles->startSpeedMax = 0;
  particles->startSize = 0.45f;
  particles->endSizeScale = 0.1f;
  particles->startColor = Color(1, 1, 1, 0.8f);
  particles->sortingOrder = 4;

  // The power hit: a ring of sparks where the yo-yo stops, and a shove on what it meets.
  auto* blast = makeSparks(world, setup.second ? "Explosion Yoyo 2" : "Explosion Yoyo", side);
  auto* blastParticles = blast->getComponent<ParticleSystem>();
  blastParticles->burstCount = 40;
  blastParticles->startSpeedMin = 6;
  blastParticles->startSpeedMax = 14;
  blastParticles->startSize = 0.3f;

  auto* ready = world.createObject("ImageIsReady", yoyo);
  auto* readyDot = ready->addComponent<SpriteRenderer>();
  readyDot->sprite = Art::disc(0.13f, Color::white());
  readyDot->sortingOrder = 8;

  auto* behaviour = yoyo->addComponent<Yoyo>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->Bras = f.bout;
  behaviour->speed = 900;
  behaviour->rb = body;
  behaviour->YOYO = trail;
  behaviour->ExplosionYoyo = blast;
  behaviour->IsBlue = blue;
  behaviour->filDuYoyo = makeCord(world, yoyo, "String", Color(1, 1, 1, 0.85f), 0.04f);
  behaviour->ImageIsReady = readyDot;
  behaviour->PowerAbility = weaponSound("yoyo-burst");

  addHitting(yoyo, f, 0.025f, makeSparks(world, setup.second ? "Sparks Yoyo 2" : "Sparks Yoyo", side), "hit-projectile");
  return yoyo;
}
