#include "scenes/BluntPrefabs.h"

#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/FighterPrefab.h"
#include "scenes/StickFigureArt.h"
#include "scenes/WeaponArt.h"
#include "scenes/WeaponPrefab.h"
#include "scenes/WeaponSounds.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/Jambe.h"
#include "fighter/PlayerDirection.h"
#include "match/DestroyInTime.h"
#include "weapons/Baguette.h"
#include "weapons/Boot.h"
#include "weapons/Gauntlet.h"
#include "weapons/Guitarre.h"
#include "weapons/Hammer.h"
#include "weapons/IceCream.h"
#include "weapons/ball.h"
#include "weapons/teleport.h"
#include "weapons/teleportable.h"

namespace {

// A looping burst of particles round a point, shown while a power hit runs.
GameObject* makeAura(World& world, GameObject* parent, const std::string& name, Vector2 at, Color colour) {
  // The position is in the parent's space, so the glow stays at that spot of the weapon as it
  // swings.
  auto* aura = world.createObject(name, parent);
  aura->transform()->setLocalPosition(at);
  auto* particles = aura->addComponent<ParticleSystem>();
  particles->loop = true;
  particles->emissionRate = 70;
  particles->shape = ParticleSystem::Shape::Circle;
  particles->shapeRadius = 0.5f;
  particles->startLifetime = 0.35f;
  particles->startSpeedMin = 1;
  particles->startSpeedMax = 3;
  particles->startSize = 0.3f;
  particles->endSizeScale = 0.1f;
  particles->startColor = colour;
  // Copies the colour and clears only its alpha, so the glow thins out in its own hue rather than
  // turning dark or stopping short.
  Color fade = colour;
  fade.a = 0;
  particles->colorOverLifetime = {Color::white(), fade};
  particles->sortingOrder = 8;
  // The particles loop without end, so the object's active flag is what starts and stops them.
  aura->setActive(false);
  return aura;
}

// Keeps the two sides' objects apart by name. The mark goes last, after an index already in the
// name: "Spell 1" stays as it is for the first fighter and becomes "Spell 1 2" for the second.
std::string sided(const FighterSetup& setup, const std::string& name) { return setup.second ? name + " 2" : name; }

Rigidbody* bodyOf(GameObject* o) { return o->getComponent<Rigidbody>(); }

// A pooled spell, crate or fist: the projectile pieces with the side's hit component.
GameObject* makeLaunched(World& world, FighterParts& f, const FighterSetup& setup, const ProjectileDef& def,
                         float damage, Color sparks) {
  GameObject* shot = makeProjectile(world, f, setup, def);
  addLaunchedHitting(shot, f, damage, makeSparks(world, def.name + " sparks", sparks), "hit-blunt");
  return shot;
}

// The jump kick's boots: the kicking one on the front shin carries the behaviour, the
// other one only strikes.
GameObject* buildFootwear(World& world, FighterParts& f, const FighterSetup& setup, bool trainers) {
  auto* pair = world.createObject(trainers ? "Shoes" : "Boots", f.root);
  GameObject* boots[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* shin = f.legLower[i];
    boots[i] = makeWeaponBody(world, f, setup,
                              {.name = sided(setup, (trainers ? "Shoe " : "Boot ") + std::to_string(i)),
                               .mass = 0.4f,
                               .bladeSize = {0.95f, 0.5f},
                               .bladeOffset = -0.35f,
                               .sprite = trainers ? Art::trainer(sideColour(setup)) : Art::boot(sideColour(setup)),
                               .gripTurn = 5,
                               .holder = shin,
                               .parent = pair});
    boots[i]->getComponent<BoxCollider>()->setOffset({0.18f * (setup.second ? -1.0f : 1.0f), -0.35f});
    // On the shin's lower end, toes forward.
    boots[i]->transform()->setLocalPosition(shin->transform()->localPosition() + Vector3(0, -0.3f, 0));
    boots[i]->transform()->setLocalRotation(0);
    boots[i]->getComponent<SpriteRenderer>()->flipX = setup.second;
    boots[i]->setActive(true);  // shown with the pair
    addHitting(boots[i], f, 0.038f, makeSparks(world, sided(setup, "Sparks Boot"), Color::hex(0xfff3b0)), "hit-blunt");
  }
  GameObject* kicker = boots[1];

  auto* trailObject = world.createObject("YOYO", kicker);
  trailObject->transform()->setLocalPosition({0, -0.3f});
  auto* trail = trailObject->addComponent<ParticleSystem>();
  trail->loop = true;
  trail->emissionRate = 50;
  trail->startLifetime = 0.35f;
  trail->startSpeedMin = trail->startSpeedMax = 0;
  trail->startSize = 0.35f;
  trail->endSizeScale = 0.1f;
  trail->sortingOrder = 5;

  GameObject* blast = makeBurst(world, f.root, sided(setup, "ExplosionYoyo"), Color::hex(0xff9f1c), 9, 30);
  blast->getComponent<ParticleSystem>()->startSize = 0.5f;
  PointEffector* knockBack = addKnockBack(world, blast, setup);
  // The blast hurts as well as shoves.
  auto* hitArea = blast->addComponent<Rigidbody>();
  hitArea->setBodyType(BodyType::Kinematic);
  blast->setTag("arme");
  blast->setLayer(weaponLayer(setup));
  blast->addComponent<CircleCollider>()->setRadius(1.2f);
  blast->addComponent<teleportable>();
  addLaunchedHitting(blast, f, 0.06f, makeSparks(world, sided(setup, "Sparks Kick"), Color::hex(0xff9f1c)), "hit-blunt");

  auto* behaviour = kicker->addComponent<Boot>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.DirPlayer = f.steering;
  behaviour->rb = bodyOf(f.legLower[1]);
  behaviour->vite = f.legUpper[0]->getComponent<Jambe>();
  behaviour->vite2 = f.legUpper[1]->getComponent<Jambe>();
  behaviour->YOYO = trailObject;
  behaviour->ExplosionYoyo = blast;
  behaviour->IsBlue = !setup.second;
  behaviour->KnockBack = knockBack;
  behaviour->KnockBackTaille = knockBack->gameObject()->getComponent<CircleCollider>();
  behaviour->PowerAbility = SoundBank::builtin().get("spring");
  behaviour->PowerAbilityExplosion = SoundBank::builtin().get("explosion");
  pair->setActive(false);
  return pair;
}

}  // namespace

GameObject* buildHammer(World& world, FighterParts& f, const FighterSetup& setup) {
  // Heavy enough that the power hit's spin winds up slower: at 1.3 its blows threw the
  // sword fighter into the power plant's pit in most of its wins there.
  GameObject* hammerObject = makeWeaponBody(world, f, setup,
                                            {.name = "Hammer", .mass = 1.6f, .bladeSize = {0.75f, 1.15f},
                                             .sprite = Art::hammer(), .gripTurn = 25, .turn = 90});
  // The striking box is the head at the far end of the handle.
  hammerObject->getComponent<BoxCollider>()->setOffset({1.9f, 0});

  // The charge bar runs along the handle.
  auto* bar = world.createObject("SwordCharge", hammerObject);
  bar->transform()->setLocalPosition({0.2f, 0});
  bar->transform()->setLocalRotation(-90);
  bar->transform()->setLocalScale({1, 0.42f, 1});
  auto* line = bar->addComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->points = {{0, 0}, {0, 0}};
  line->startWidth = 0.16f;
  line->endWidth = 0.12f;
  line->startColor = Color::hex(0xffd166, 0.9f);
  line->endColor = Color::hex(0xffffff, 0.95f);

  // The power hit: the head glows and knocks back whatever it passes.
  GameObject* gaz = makeAura(world, hammerObject, "Gaz", {1.9f, 0}, Color::hex(0xffd166));
  PointEffector* knockBack = addKnockBack(world, gaz, setup);

  auto* behaviour = hammerObject->addComponent<Hammer>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.DirPlayer = f.steering;
  behaviour->handling.maniment = 300;
  behaviour->SwordCharge = line;
  behaviour->Gaz = gaz;
  behaviour->rbSword = hammerObject->getComponent<Rigidbody>();
  behaviour->speed2 = 4000;
  behaviour->Jambe1 = f.armUpper[0];
  behaviour->Jambe2 = f.armUpper[1];
  behaviour->KnockBack = knockBack;
  behaviour->KnockBackTaille = knockBack->gameObject()->getComponent<CircleCollider>();
  behaviour->PowerAbility = SoundBank::builtin().get("powerhit");

  addHitting(hammerObject, f, 0.045f, makeSparks(world, setup.second ? "Sparks Hammer 2" : "Sparks Hammer", Color::hex(0xffd166)), "hit-blunt");
  return hammerObject;
}

GameObject* buildGuitar(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* guitarObject = makeWeaponBody(
      world, f, setup,
      {.name = "Guitar", .mass = 0.9f, .bladeSize = {1.1f, 2.0f}, .bladeOffset = 0.8f, .sprite = Art::guitar()});

  // Power hit 0: a beam out of the neck, held on the guitar.
  auto* laser = world.createObject(sided(setup, "Laser"), guitarObject);
  laser->setTag("arme");
  laser->setLayer(weaponLayer(setup));
  laser->transform()->setLocalPosition({0, 4.6f});
  auto* beam = laser->addComponent<SpriteRenderer>();
  beam->sprite = Art::box({0.35f, 3.6f}, Color::hex(0xff4d6d, 0.85f), Color::hex(0xffccd5), 0.15f);
  beam->sortingOrder = 9;
  laser->addComponent<BoxCollider>()->setSize({0.35f, 3.6f});
  laser->addComponent<DestroyInTime>()->timeToDesactive = 40;
  addLaunchedHitting(laser, f, 0.025f, makeSparks(world, sided(setup, "Sparks Laser"), Color::hex(0xff4d6d)), "hit-portal");
  laser->setActive(false);

  // Power hit 1: a blast of air that throws the opponent upwards.
  auto* blast = world.createObject(sided(setup, "UpSouffle"), f.root);
  blast->setLayer(weaponLayer(setup));
  blast->addComponent<Rigidbody>()->setBodyType(BodyType::Kinematic);
  auto* area = blast->addComponent<CircleCollider>();
  area->setIsTrigger(true);
  area->setRadius(2.2f);
  auto* lift = blast->addComponent<AreaEffector>();
  lift->useGlobalAngle = true;
  lift->forceAngle = 90;
  lift->forceMagnitude = 260;
  lift->colliderMask = 1u << (setup.second ? kFirstFighterLayer : kSecondFighterLayer);
  auto* gust = blast->addComponent<ParticleSystem>();
  gust->loop = true;
  gust->emissionRate = 90;
  gust->shape = ParticleSystem::Shape::Circle;
  gust->shapeRadius = 2;
  gust->coneAngle = 20;
  gust->startLifetime = 0.5f;
  gust->startSpeedMin = 4;
  gust->startSpeedMax = 8;
  gust->startSize = 0.25f;
  gust->startColor = Color::hex(0xbde0fe, 0.8f);
  gust->colorOverLifetime = {Color::white(), Color(1, 1, 1, 0)};
  gust->sortingOrder = 9;
  blast->addComponent<DestroyInTime>()->timeToDesactive = 90;
  blast->addComponent<teleportable>();
  blast->setActive(false);

  // Power hit 2: a note that hangs in the air where it was struck and hurts what meets it.
  GameObject* note = makeLaunched(world, f, setup,
                                  {.name = sided(setup, "RandomAttackNote"),
                                   .sprite = Art::guitarNote(sideColour(setup)),
                                   .radius = 0.45f,
                                   .mass = 2},
                                  0.02f, sideColour(setup));
  makeTrail(world, note, sideColour(setup), 0.4f, 0.4f);
  note->addComponent<DestroyInTime>()->timeToDesactive = 120;

  auto* symbol = world.createObject("symboleUlt", guitarObject);
  symbol->transform()->setLocalPosition({0, 0.45f});
  auto* symbolSprite = symbol->addComponent<SpriteRenderer>();
  symbolSprite->sprite = Art::guitarNote(Color::white());
  symbolSprite->sortingOrder = 7;

  auto* behaviour = guitarObject->addComponent<Guitarre>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.DirPlayer = f.steering;
  behaviour->handling.maniment = 350;
  behaviour->Laser = laser;
  behaviour->UpSouffle = blast;
  behaviour->RandomAttackNote = note;
  behaviour->symboleUlt = symbolSprite;
  behaviour->PowerAbilityATTACK = SoundBank::builtin().get("strum");
  behaviour->PowerAbilityMONTE = weaponSound("swing-blunt");
  behaviour->PowerAbilitySTAGNE = SoundBank::builtin().get("twang");
  behaviour->handling.WeaponIcon = Art::guitarIcon();
  // Its own blows do the most of its damage: at 0.014 it won 20-43% against the sword.
  addHitting(guitarObject, f, 0.018f, makeSparks(world, sided(setup, "Sparks Guitar"), Color::hex(0xff4d6d)), "hit-blunt");
  return guitarObject;
}

GameObject* buildWand(World& world, FighterParts& f, const FighterSetup& setup) {
  // Drawn along (-1, -1), not +y: the same turn on both sides (or its negative) points the
  // red wand's tip off its mirror, at the blue fighter, while the blue one points behind
  // it. The mirror of a weapon drawn at angle a with turn t is 180 - t - 2a.
  GameObject* wandObject = makeWeaponBody(
      world, f, setup,
      {.name = "Wand", .mass = 0.4f, .bladeSize = {0.6f, 0.6f}, .sprite = Art::wand(),
       .turn = setup.second ? -45.0f : 135.0f});
  wandObject->getComponent<BoxCollider>()->setOffset({-1.2f, -1.2f});
  auto* tip = world.createObject("Baguet", wandObject);
  tip->transform()->setLocalPosition({-1.24f, -1.24f});
  auto* sparkle = tip->addComponent<ParticleSystem>();
  sparkle->loop = true;
  sparkle->emissionRate = 40;
  sparkle->shape = ParticleSystem::Shape::Circle;
  sparkle->shapeRadius = 0.2f;
  sparkle->startLifetime = 0.5f;
  sparkle->startSpeedMin = 0.2f;
  sparkle->startSpeedMax = 1;
  sparkle->startSize = 0.22f;
  sparkle->endSizeScale = 0.1f;
  sparkle->colorOverLifetime = {Color::white(), Color(1, 1, 1, 0)};
  sparkle->sortingOrder = 8;

  auto* behaviour = wandObject->addComponent<Baguette>();
  GameObject* impact = makeBurst(world, f.root, sided(setup, "Spell impact"), Color::hex(0xff4d6d), 6);
  for (int i = 0; i < 3; ++i) {
    GameObject* bolt = makeLaunched(world, f, setup,
                                    {.name = sided(setup, "Spell " + std::to_string(i)),
                                     .sprite = Art::spellBolt(Color(1, 0, 0, 1)),
                                     .radius = 0.3f,
                                     .mass = 0.1f},
                                    0.05f, Color(1, 0.3f, 0.3f, 1));
    makeTrail(world, bolt, Color(1, 0.2f, 0.2f, 0.8f), 0.4f);
    bolt->addComponent<ball>()->shootExplosion = impact;
    behaviour->arrow.push_back(bolt);
  }
  for (int i = 0; i < 2; ++i) {
    // A crate that lands as a wall between the fighters, then goes.
    GameObject* crate = makeProjectile(world, f, setup,
                                       {.name = sided(setup, "Caisse " + std::to_string(i)),
                                        .sprite = Art::shieldCrate(),
                                        .box = {1.2f, 1.2f},
                                        .mass = 1.5f,
                                        .gravity = 1});
    crate->addComponent<DestroyInTime>()->timeToDesactive = 250;
    behaviour->caisse.push_back(crate);
  }
  for (int i = 0; i < 2; ++i) {
    GameObject* spell = makeProjectile(world, f, setup,
                                       {.name = sided(setup, "Teleportation " + std::to_string(i)),
                                        .sprite = Art::spellBolt(Color(1, 0, 1, 1)),
                                        .radius = 0.3f,
                                        .mass = 0.1f});
    makeTrail(world, spell, Color(1, 0.3f, 1, 0.8f), 0.4f);
    // Its fighter lands where it goes out: at its first contact, or after its flight.
    auto* life = spell->addComponent<ball>();
    life->IsViolet = true;
    spell->addComponent<DestroyInTime>()->timeToDesactive = 45;
    auto* carry = spell->addComponent<teleport>();
    carry->Corps = f.corps;
    carry->PointToChange = f.root;
    behaviour->Teleportation.push_back(spell);
  }

  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.maniment = 300;
  behaviour->Baguet = tip;
  behaviour->speed = 0.9f;
  behaviour->PowerAbilityAttack = SoundBank::builtin().get("magic");
  behaviour->PowerAbilityShield = weaponSound("swing-blunt");
  behaviour->PowerAbilityTeleport = SoundBank::builtin().get("magic");
  behaviour->handling.WeaponIcon = Art::wandIcon();
  // The wand's own knock does the damage (its bolts seldom land): harder than the sword's
  // (0.05), as at the hammer's 0.045 it still won only a quarter of its fights against it.
  addHitting(wandObject, f, 0.06f, makeSparks(world, sided(setup, "Sparks Wand"), Color::hex(0xffd60a)), "hit-blunt");
  return wandObject;
}

GameObject* buildIceCream(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* coneObject = makeWeaponBody(
      world, f, setup,
      {.name = "IceCream", .mass = 0.5f, .bladeSize = {0.9f, 1.5f}, .bladeOffset = 0.9f, .sprite = Art::iceCreamCone()});
  auto* demo = world.createObject("DemoBall", coneObject);
  demo->transform()->setLocalPosition({0, 1.3f});
  auto* demoSprite = demo->addComponent<SpriteRenderer>();
  demoSprite->sprite = Art::iceCreamScoop(0.5f);
  demoSprite->sortingOrder = 7;

  // The thrown scoop: a big soft ball that flies off the cone and knocks into things.
  GameObject* scoop = makeLaunched(world, f, setup,
                                   {.name = sided(setup, "Montagne"),
                                    .sprite = Art::iceCreamScoop(0.6f),
                                    .radius = 0.6f,
                                    .mass = 0.5f,
                                    .gravity = 0.6f},
                                   0.028f, Color::hex(0xff8fab));
  makeTrail(world, scoop, Color::hex(0xffc2d1, 0.8f), 0.6f, 0.3f);
  auto* timer = scoop->addComponent<DestroyInTime>();
  timer->timeToDesactive = 100;
  timer->setEnabled(false);

  auto* behaviour = coneObject->addComponent<IceCream>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.DirPlayer = f.steering;
  behaviour->handling.maniment = 300;
  behaviour->Montagne = scoop;
  behaviour->DemoBall = demo;
  behaviour->GameTime = timer;
  behaviour->PowerAbility = weaponSound("swing-blunt");
  behaviour->handling.WeaponIcon = Art::iceCreamIcon();
  // At 0.018 the cone won 29% against the sword on the roofs.
  addHitting(coneObject, f, 0.021f, makeSparks(world, sided(setup, "Sparks Ice cream"), Color::hex(0xff8fab)), "hit-blunt");
  return coneObject;
}

// Boots and shoes share one builder and differ only in the picture and in object names; damage,
// kick and blast are the same, so a change there reaches both.
GameObject* buildBoots(World& world, FighterParts& f, const FighterSetup& setup) {
  return buildFootwear(world, f, setup, false);
}

GameObject* buildShoes(World& world, FighterParts& f, const FighterSetup& setup) {
  return buildFootwear(world, f, setup, true);
}

namespace {
// A glove's jet: the flame behind it while it flies.
GameObject* gloveJet(World& world, GameObject* on) {
  auto* o = world.createObject("Propulse", on);
  o->transform()->setLocalPosition({0, -0.4f});
  o->transform()->setLocalRotation(180);
  auto* flame = o->addComponent<ParticleSystem>();
  flame->loop = true;
  flame->emissionRate = 90;
  flame->coneAngle = 25;
  flame->startLifetime = 0.25f;
  flame->startSpeedMin = 3;
  flame->startSpeedMax = 6;
  flame->startSize = 0.3f;
  flame->endSizeScale = 0.1f;
  flame->startColor = Color::hex(0xffb703);
  flame->colorOverLifetime = {Color::white(), Color(1, 0.2f, 0, 0)};
  flame->sortingOrder = 5;
  o->setActive(false);
  return o;
}

// A fist of 2 flies at half the speed of one of 1 under the same impulse: the lighter
// one carried its knock-back field the arena's length, and threw the foe off the cave's
// open end in most fights.
GameObject* gauntletFist(World& world, FighterParts& f, const FighterSetup& setup, int i) {
  GameObject* shot = makeLaunched(world, f, setup,
                                  {.name = sided(setup, "PunchJet " + std::to_string(i)),
                                   .sprite = Art::fist(sideColour(setup)),
                                   .radius = 0.4f,
                                   .mass = 1.6f},
                                  0.03f, sideColour(setup));
  makeTrail(world, shot, sideColour(setup), 0.5f, 0.2f);
  shot->addComponent<DestroyInTime>()->timeToDesactive = 60;
  return shot;
}
}  // namespace

GameObject* buildGloves(World& world, FighterParts& f, const FighterSetup& setup) {
  auto* pair = world.createObject("Gloves", f.root);
  GameObject* glove = makeWeaponBody(world, f, setup,
                                     {.name = sided(setup, "Glove"),
                                      .mass = 0.6f,
                                      .bladeSize = {0.7f, 0.75f},
                                      .bladeOffset = 0.1f,
                                      .sprite = Art::glove(sideColour(setup)),
                                      .gripTurn = 20,
                                      .parent = pair});
  GameObject* other = makeWeaponBody(world, f, setup,
                                     {.name = sided(setup, "Other glove"),
                                      .mass = 0.6f,
                                      .bladeSize = {0.7f, 0.75f},
                                      .bladeOffset = 0.1f,
                                      .sprite = Art::glove(sideColour(setup)),
                                      .gripTurn = 20,
                                      .holder = f.armLower[0],
                                      .parent = pair});
  // On the far forearm's lower end.
  other->transform()->setLocalPosition(f.armLower[0]->transform()->localPosition() + Vector3(0, -0.35f, 0));
  // The gloves' and the fists' blows: at 0.008 and 0.022 the pair won a fifth of its fights
  // against the sword on the harbour and the station.
  for (GameObject* g : {glove, other}) {
    g->setActive(true);  // shown with the pair
    addHitting(g, f, 0.01f, makeSparks(world, sided(setup, "Sparks Glove"), sideColour(setup)), "hit-blunt");
  }

  auto* behaviour = glove->addComponent<Gauntlet>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->speed = 4;
  behaviour->speedMain = 12;
  behaviour->Directionplayer = f.steering;
  behaviour->AutreMain = f.armLower[0];
  behaviour->AutreGloves = other;
  behaviour->Propulse1 = gloveJet(world, glove);
  behaviour->Propulse2 = gloveJet(world, other);
  behaviour->PunchJet1 = gauntletFist(world, f, setup, 1);
  behaviour->PunchJet2 = gauntletFist(world, f, setup, 2);
  behaviour->BoomGrab = glove->getComponent<HingeJoint>();
  PointEffector* knockBack = addKnockBack(world, behaviour->PunchJet1, setup);
  behaviour->KnockBack = knockBack;
  behaviour->KnockBackTaille = knockBack->gameObject()->getComponent<CircleCollider>();
  behaviour->PowerAbility = SoundBank::builtin().get("punch");
  behaviour->handling.WeaponIcon = Art::gloveIcon();
  pair->setActive(false);
  return pair;
}
