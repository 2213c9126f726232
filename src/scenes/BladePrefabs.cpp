/*
 * Builds the bladed weapons and wires each one to the fighter that holds it. Each builder gets a
 * body with a striking box and a picture from makeWeaponBody, then makes the effects its weapon
 * has, adds the behaviour component and hands it pointers to those effects and to the fighter's
 * parts. addHitting comes last and sets what a blow costs. The fighter's limbs must exist
 * beforehand, since several builders read them or their rigid bodies. setup.second runs through it
 * all: it picks the controls, tells the two sides' sparks apart and mirrors what is not
 * symmetrical.
 */
#include "scenes/BladePrefabs.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/StickFigureArt.h"
#include "scenes/WeaponArt.h"
#include "scenes/WeaponPrefab.h"
#include "scenes/WeaponSounds.h"
#include "weapons/EpeDoublePlayer.h"
#include "weapons/Faux.h"
#include "weapons/Knife.h"
#include "weapons/Lancier.h"
#include "weapons/Sword.h"
#include "weapons/teleportKnife.h"
#include "weapons/katana.h"

namespace {
constexpr float kSwordLength = 2.6f;
constexpr float kKatanaLength = 2.7f;
}  // namespace

GameObject* buildSword(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* sword = makeWeaponBody(world, f, setup,
                                     {.name = "Sword", .mass = 0.8f, .bladeSize = {0.3f, 2.1f}, .bladeOffset = 1.55f,
                                      .sprite = Art::sword(kSwordLength)});

  // The charge glows along the blade: the bar is turned to run up the sword as it grows.
  auto* bar = world.createObject("SwordCharge", sword);
  bar->transform()->setLocalPosition({0, 0.62f});
  // After the half turn the bar's own -y runs up the blade, and the scale shortens it: a line
  // point at (0, -1) lands at 0.62 + 0.58 = 1.2 up the sword.
  bar->transform()->setLocalRotation(180);
  bar->transform()->setLocalScale({1, 0.58f, 1});
  auto* line = bar->addComponent<LineRenderer>();
  line->useWorldSpace = false;
  // Both points start together, so the bar has no length until they are moved through SwordCharge.
  line->points = {{0, 0}, {0, 0}};
  line->startWidth = 0.16f;
  line->endWidth = 0.1f;
  line->startColor = Color::hex(0x6ff7ff, 0.85f);
  line->endColor = Color::hex(0xffffff, 0.95f);
  line->sortingOrder = 7;

  auto* gaz = world.createObject("Gaz", sword);
  gaz->transform()->setLocalPosition({0, -0.2f});
  gaz->transform()->setLocalRotation(180);
  auto* jet = gaz->addComponent<ParticleSystem>();
  jet->loop = true;
  jet->emissionRate = 90;
  jet->coneAngle = 25;
  jet->startLifetime = 0.3f;
  jet->startSpeedMin = 4;
  jet->startSpeedMax = 7;
  jet->startSize = 0.28f;
  jet->endSizeScale = 0.1f;
  jet->startColor = Color::hex(0x9be7ff);
  // The last colour has no alpha, so a particle fades out over its 0.3 of life instead of
  // vanishing at full strength.
  jet->colorOverLifetime = {Color::white(), Color(0.2f, 0.4f, 1, 0)};
  jet->sortingOrder = 5;
  gaz->setActive(false);

  auto* behaviour = sword->addComponent<Sword>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->SwordCharge = line;
  behaviour->Gaz = gaz;
  behaviour->rbSword = sword->getComponent<Rigidbody>();
  behaviour->speed2 = 14;
  // Jambe1 and Jambe2 take the fighter's upper arms here, not its legs.
  behaviour->Jambe1 = f.armUpper[0];
  behaviour->Jambe2 = f.armUpper[1];
  behaviour->PowerAbility = SoundBank::builtin().get("powerhit");

  // The sword's 0.05 is the yardstick the other weapons' damage is weighed against, so changing it
  // shifts the balance of them all.
  addHitting(sword, f, 0.05f, makeSparks(world, setup.second ? "Sparks Sword 2" : "Sparks Sword", Color::hex(0xfff3b0)), "hit-blade");
  return sword;
}

GameObject* buildKatana(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* katanaObject =
      makeWeaponBody(world, f, setup,
                     {.name = "Katana", .mass = 0.6f, .bladeSize = {0.24f, 2.0f}, .bladeOffset = 1.7f,
                      .sprite = Art::katana(kKatanaLength)});

  auto* fire = world.createObject("Fire", katanaObject);
  // Centred on the striking box: a radius of 0.9 round 1.7 starts flames from 0.8 to 2.6, nearly
  // the whole blade.
  fire->transform()->setLocalPosition({0.05f, 1.7f});
  auto* flames = fire->addComponent<ParticleSystem>();
  flames->loop = true;
  flames->emissionRate = 70;
  flames->shape = ParticleSystem::Shape::Circle;
  flames->shapeRadius = 0.9f;
  flames->startLifetime = 0.45f;
  flames->startSpeedMin = 0.5f;
  flames->startSpeedMax = 1.8f;
  // Negative gravity makes the flames rise, whichever way the blade points.
  flames->gravityModifier = -0.35f;
  flames->startSize = 0.3f;
  flames->endSizeScale = 0.15f;
  flames->startColor = Color::hex(0xffb703);
  flames->colorOverLifetime = {Color::white(), Color(1, 0.2f, 0, 0)};
  flames->sortingOrder = 8;
  fire->setActive(false);

  auto* behaviour = katanaObject->addComponent<katana>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.maniment = 800;
  behaviour->fire = fire;
  behaviour->PowerAbility = weaponSound("swing-blade");
  behaviour->handling.WeaponIcon = Art::katanaIcon();

  // Its blows drained not two fifths of the sword's (0.05), and the quicker swing and the
  // fire did not make up for it: it won a quarter of its fights against the sword.
  addHitting(katanaObject, f, 0.026f,
             makeSparks(world, setup.second ? "Sparks Katana 2" : "Sparks Katana", Color::hex(0xffd6a5)), "hit-blade");
  return katanaObject;
}

GameObject* buildKnife(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* knifeObject = makeWeaponBody(
      world, f, setup,
      {.name = "Knife", .mass = 0.4f, .bladeSize = {0.24f, 0.8f}, .bladeOffset = 0.85f, .sprite = Art::knife()});

  // The slash trace, drawn in the world from where the slash began to the knife.
  auto* traceObject = world.createObject("TraceKnife", f.root);
  // The trace hangs on the fighter's root, not on the knife, and unlike the sword's charge bar
  // does not ask for local space, so its start can stay put while the knife moves on.
  auto* trace = traceObject->addComponent<LineRenderer>();
  trace->points = {{0, 0}, {0, 0}};
  trace->startColor = Color(1, 1, 1, 0.2f);
  trace->endColor = sideColour(setup);
  // With no width nothing shows, even once the object is switched on; the behaviour gets the line
  // itself and can widen it.
  trace->startWidth = trace->endWidth = 0;
  trace->sortingOrder = 7;
  traceObject->setActive(false);

  // The thrown slice: a crescent that flies straight along the aim.
  GameObject* slice = makeProjectile(world, f, setup,
                                     {.name = setup.second ? "SliceKnife 2" : "SliceKnife",
                                      .sprite = Art::knifeSlice(sideColour(setup)),
                                      .radius = 0.45f,
                                      .mass = 0.1f});
  // A few steps after the throw the slice carries its fighter beyond itself, then goes.
  auto* carry = slice->addComponent<teleportKnife>();
  // The slice needs its own links to the fighter, as it is the slice that moves it and not the
  // knife.
  carry->Corps = f.corps;
  carry->PointToChange = f.root;
  // A small hop on arrival. At 4, and with the knife's blows at 0.035, the knife threw the
  // sword fighter off the cave's open end in half its fights there (67% won) and won a
  // fifth of them in the harbour.
  carry->yVeloce = 2;
  makeTrail(world, slice, sideColour(setup), 0.35f, 0.15f);
  addLaunchedHitting(slice, f, 0.03f, makeSparks(world, setup.second ? "Sparks Slice 2" : "Sparks Slice", sideColour(setup)), "hit-blade");
  // The knock-back field is attached to the slice and travels with it, so it pushes where the
  // slice is, not where the knife is.
  PointEffector* knockBack = addKnockBack(world, slice, setup);

  auto* behaviour = knifeObject->addComponent<Knife>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->TraceKnife = trace;
  behaviour->SliceKnife = slice;
  behaviour->KnockBack = knockBack;
  // The collider is looked up on the effector's own object, so the field's size and its force must
  // stay on one object.
  behaviour->KnockBackTaille = knockBack->gameObject()->getComponent<CircleCollider>();
  behaviour->PowerAbility = weaponSound("swing-blade");
  behaviour->handling.WeaponIcon = Art::knifeIcon();

  // The knife's own blow is set apart from the slice's 0.03 above, so either can be tuned alone.
  addHitting(knifeObject, f, 0.044f, makeSparks(world, setup.second ? "Sparks Knife 2" : "Sparks Knife", Color::hex(0xfff3b0)), "hit-blade");
  return knifeObject;
}

// The lance has no effects of its own, so the behaviour gets only the two forearms. It is held at
// a slant, 75 for the first fighter and -75 for the second: for a weapon drawn along +y, at 90
// degrees, the mirror of a turn of 75 is 180 - 75 - 2 * 90 = -75.
GameObject* buildLance(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* lanceObject = makeWeaponBody(
      world, f, setup,
      {.name = "Lance", .mass = 0.7f, .bladeSize = {0.26f, 3.4f}, .bladeOffset = 1.95f, .sprite = Art::lance(),
       .gripTurn = 15, .turn = setup.second ? -75.0f : 75.0f});
  auto* behaviour = lanceObject->addComponent<Lancier>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.maniment = 900;
  behaviour->ReculLance = 300;
  // Both forearms must already have a Rigidbody. Index 1 goes to Bras and index 0 to AutreBras;
  // swapping them would exchange the arms' parts in the behaviour.
  behaviour->Bras = f.armLower[1]->getComponent<Rigidbody>();
  behaviour->AutreBras = f.armLower[0]->getComponent<Rigidbody>();
  behaviour->PowerAbility = weaponSound("swing-blade");
  behaviour->handling.WeaponIcon = Art::lanceIcon();
  addHitting(lanceObject, f, 0.03f, makeSparks(world, setup.second ? "Sparks Lance 2" : "Sparks Lance", Color::hex(0xfff3b0)), "hit-blade");
  return lanceObject;
}

GameObject* buildScythe(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* scytheObject = makeWeaponBody(
      world, f, setup,
      {.name = "Scythe", .mass = 0.8f, .bladeSize = {1.3f, 1.4f}, .bladeOffset = 1.75f, .sprite = Art::scythe()});
  // The striking box covers the curved blade off the top of the snath. The blade is drawn
  // sweeping to -x: the second fighter's is flipped to +x, box and mist with it, or its
  // blade (and the weight that turns the ghost swing) would hang on the other side of
  // the snath from the first fighter's mirror.
  const float bladeSide = setup.second ? -1.0f : 1.0f;
  // Replaces the centred offset that makeWeaponBody was given. The box is 1.3 wide, so it spans x
  // from -1.2 to 0.1 for the first fighter and from -0.1 to 1.2 for the second.
  scytheObject->getComponent<BoxCollider>()->setOffset({-0.55f * bladeSide, 1.75f});
  // flipX turns only the picture, which is why the box above and the mist below take bladeSide for
  // themselves.
  scytheObject->getComponent<SpriteRenderer>()->flipX = setup.second;

  auto* effect = world.createObject("Effect", scytheObject);
  effect->transform()->setLocalPosition({-0.4f * bladeSide, 1.6f});
  auto* mist = effect->addComponent<ParticleSystem>();
  mist->loop = true;
  mist->emissionRate = 30;
  mist->shape = ParticleSystem::Shape::Circle;
  mist->shapeRadius = 0.6f;
  mist->startLifetime = 0.6f;
  mist->startSpeedMin = 0.2f;
  mist->startSpeedMax = 0.8f;
  mist->startSize = 0.35f;
  mist->endSizeScale = 0.3f;
  mist->startColor = Color::hex(0x7b2cbf, 0.8f);
  mist->colorOverLifetime = {Color::white(), Color(0.3f, 0, 0.5f, 0)};
  mist->sortingOrder = 8;
  // Off from the start; the behaviour is handed the whole object, so that it can switch the mist
  // on and off.
  effect->setActive(false);

  auto* behaviour = scytheObject->addComponent<Faux>();
  behaviour->handling.PlayerOneOrTwo = setup.second;
  behaviour->handling.joyStick = setup.stick;
  behaviour->handling.maniment = 500;
  behaviour->Bras = f.armLower[1]->getComponent<Rigidbody>();
  behaviour->Effect = effect;
  behaviour->PowerAbility = weaponSound("swing-blade");
  behaviour->handling.WeaponIcon = Art::scytheIcon();
  // The slow heavy swing lands seldom: at 0.045 a blow it won a fifth to a third of its
  // fights against the sword.
  addHitting(scytheObject, f, 0.06f,
             makeSparks(world, setup.second ? "Sparks Scythe 2" : "Sparks Scythe", Color::hex(0xe0aaff)), "hit-blade");
  return scytheObject;
}

// The grip is in the middle: a box 3.9 long with no offset reaches 1.95 to either side of the
// hand, so both ends strike.
GameObject* buildDoubleSword(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* swordObject = makeWeaponBody(
      world, f, setup,
      {.name = "DoubleSword", .mass = 0.9f, .bladeSize = {0.26f, 3.9f}, .bladeOffset = 0, .sprite = Art::doubleSword(),
       .gripTurn = 40});

  auto* bar = world.createObject("SwordCharge", swordObject);
  // Set up like the sword's bar but shorter: a line point at (0, -1) lands at 0.45 + 0.4 = 0.85.
  // It runs along one of the two blades only.
  bar->transform()->setLocalPosition({0, 0.45f});
  bar->transform()->setLocalRotation(180);
  bar->transform()->setLocalScale({1, 0.4f, 1});
  auto* line = bar->addComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->points = {{0, 0}, {0, 0}};
  line->startWidth = 0.14f;
  line->endWidth = 0.08f;
  line->startColor = Color::hex(0xc77dff, 0.9f);
  line->endColor = Color::hex(0xffffff, 0.95f);
  line->sortingOrder = 7;

  auto* gaz = world.createObject("Gaz", swordObject);
  // No position is set, so the particles come from round the grip, between the blades.
  auto* jet = gaz->addComponent<ParticleSystem>();
  jet->loop = true;
  jet->emissionRate = 80;
  jet->shape = ParticleSystem::Shape::Circle;
  jet->shapeRadius = 0.3f;
  jet->startLifetime = 0.3f;
  jet->startSpeedMin = 1;
  jet->startSpeedMax = 3;
  jet->startSize = 0.3f;
  jet->endSizeScale = 0.1f;
  jet->startColor = Color::hex(0xc77dff);
  jet->colorOverLifetime = {Color::white(), Color(0.5f, 0.2f, 1, 0)};
  jet->sortingOrder = 5;
  gaz->setActive(false);

  // Made before the behaviour because it is used twice: as the behaviour's collision object and as
  // the sparks of ordinary hits. Both share this one object.
  GameObject* sparks = makeSparks(world, setup.second ? "Sparks Double 2" : "Sparks Double", Color::hex(0xe0aaff));
  auto* behaviour = swordObject->addComponent<EpeDoublePlayer>();
  // This behaviour takes the side and the stick in fields of its own, where the others here take
  // them through handling.
  behaviour->PlayerOneOrTwo = setup.second;
  behaviour->JoyStick = setup.stick;
  behaviour->DirPlayer = f.steering;
  behaviour->SwordCharge = line;
  behaviour->Gaz = gaz;
  behaviour->rb = swordObject->getComponent<Rigidbody>();
  behaviour->speed = 2;
  behaviour->speed2 = 12;
  behaviour->chocpower = 1;
  behaviour->collision = sparks;
  // The lowest damage a blow in these builders, on the longest striking box.
  addHitting(swordObject, f, 0.015f, sparks, "hit-blade");
  return swordObject;
}
