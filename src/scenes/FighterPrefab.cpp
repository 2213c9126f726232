#include "scenes/FighterPrefab.h"

#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/audio/SoundBank.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"
#include "fighter/Equilibre.h"
#include "fighter/FaceDirection.h"
#include "fighter/Jambe.h"
#include "fighter/Pied.h"
#include "fighter/PlayerDirection.h"
#include "fighter/SkinOrientation.h"
#include "match/CollisionWeapon.h"
#include "match/DestroyInTime.h"
#include "match/skinad.h"
#include "weapons/Sword.h"
#include "weapons/katana.h"

namespace {

// Sizes of the figure, in world units, hips at the origin.
constexpr float kLimbThickness = 0.26f;
constexpr float kHeadRadius = 0.45f;
constexpr float kChestRadius = 0.26f;
constexpr float kHandRadius = 0.17f;
constexpr float kSwordLength = 2.6f;
constexpr float kKatanaLength = 2.7f;

struct PartShape {
  enum Kind { Capsule, Circle } kind;
  float length;     // capsule: along y
  float thickness;  // capsule width or circle diameter
};

GameObject* makePart(World& world, GameObject* root, const std::string& name, const std::string& tag, int layer,
                     Vector2 localCentre, PartShape shape, float mass, SpriteRef sprite, int sortingOrder) {
  auto* part = world.createObject(name, root);
  part->setTag(tag);
  part->setLayer(layer);
  part->transform()->setLocalPosition(localCentre);
  auto* body = part->addComponent<Rigidbody>();
  body->setMass(mass);
  body->setLinearDrag(0.6f);
  body->setAngularDrag(2.0f);
  if (shape.kind == PartShape::Circle) {
    part->addComponent<CircleCollider>()->setRadius(shape.thickness * 0.5f);
  } else {
    auto* capsule = part->addComponent<CapsuleCollider>();
    capsule->setSize({shape.thickness, shape.length});
  }
  auto* renderer = part->addComponent<SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->sortingOrder = sortingOrder;
  return part;
}

HingeJoint* hinge(GameObject* child, GameObject* parent, Vector2 anchorOnChild, bool limited, float lower, float upper) {
  auto* joint = child->addComponent<HingeJoint>();
  joint->setConnectedBody(parent->getComponent<Rigidbody>());
  joint->setAnchor(anchorOnChild);
  joint->setUseLimits(limited);
  if (limited) joint->setLimits(lower, upper);
  return joint;
}

// Sparks at a weapon's contact point: switched off and on to replay, off again after half a second.
GameObject* makeSparks(World& world, const std::string& name, Color colour) {
  auto* sparks = world.createObject(name);
  auto* particles = sparks->addComponent<ParticleSystem>();
  particles->playOnAwake = false;
  particles->playOnEnable = true;
  particles->burstCount = 18;
  particles->emissionRate = 0;
  particles->duration = 0.1f;
  particles->shape = ParticleSystem::Shape::Circle;
  particles->startLifetime = 0.35f;
  particles->startSpeedMin = 3;
  particles->startSpeedMax = 9;
  particles->startSize = 0.16f;
  particles->endSizeScale = 0.2f;
  particles->drag = 2.5f;
  particles->gravityModifier = 0.4f;
  particles->startColor = colour;
  particles->colorOverLifetime = {Color::white(), Color(1, 0.4f, 0.1f, 0)};
  particles->sortingOrder = 20;
  sparks->addComponent<DestroyInTime>()->timeToDesactive = 25;
  sparks->setActive(false);
  return sparks;
}

CollisionWeapon* addHitting(GameObject* weapon, const FighterParts& own, float damage, GameObject* sparks) {
  auto* hit = weapon->addComponent<CollisionWeapon>();
  hit->DAMAGE = damage;
  hit->chocpowerWeapon = 4;
  hit->chocpowerTete = 2.5f;
  hit->chocpowerMember = 2;
  hit->chocpowerSmallMember = 2.2f;
  hit->PlayerBout = own.bout;
  hit->collision = sparks;
  return hit;
}

GameObject* makeWeaponBody(World& world, FighterParts& f, const std::string& name, int layer, float angle,
                           float mass, Vector2 bladeSize, float bladeOffset, SpriteRef sprite) {
  GameObject* hand = f.bout;
  auto* weapon = world.createObject(name, f.root);
  weapon->setTag("arme");
  weapon->setLayer(layer);
  weapon->transform()->setLocalPosition(hand->transform()->localPosition());
  weapon->transform()->setLocalRotation(angle);
  auto* body = weapon->addComponent<Rigidbody>();
  body->setMass(mass);
  body->setLinearDrag(0.4f);
  body->setAngularDrag(1.0f);
  auto* blade = weapon->addComponent<BoxCollider>();
  blade->setSize(bladeSize);
  blade->setOffset({0, bladeOffset});
  auto* renderer = weapon->addComponent<SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->sortingOrder = 6;
  // The grip turns in the hand, but not all the way round.
  hinge(weapon, hand, {0, 0}, true, -30, 30);
  weapon->setActive(false);
  return weapon;
}

GameObject* buildSword(World& world, FighterParts& f, const FighterSetup& setup) {
  int layer = setup.second ? kSecondWeaponLayer : kFirstWeaponLayer;
  float angle = setup.second ? 165.0f : -165.0f;
  GameObject* sword = makeWeaponBody(world, f, "Sword", layer, angle, 0.8f, {0.3f, 2.1f}, 1.55f, Art::sword(kSwordLength));

  // The charge glows along the blade: the bar is turned to run up the sword as it grows.
  auto* bar = world.createObject("SwordCharge", sword);
  bar->transform()->setLocalPosition({0, 0.62f});
  bar->transform()->setLocalRotation(180);
  bar->transform()->setLocalScale({1, 0.58f, 1});
  auto* line = bar->addComponent<LineRenderer>();
  line->useWorldSpace = false;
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
  jet->colorOverLifetime = {Color::white(), Color(0.2f, 0.4f, 1, 0)};
  jet->sortingOrder = 5;
  gaz->setActive(false);

  auto* behaviour = sword->addComponent<Sword>();
  behaviour->PlayerOneOrTwo = setup.second;
  behaviour->joyStick = setup.stick;
  behaviour->SwordCharge = line;
  behaviour->Gaz = gaz;
  behaviour->rbSword = sword->getComponent<Rigidbody>();
  behaviour->speed2 = 14;
  behaviour->Jambe1 = f.armUpper[0];
  behaviour->Jambe2 = f.armUpper[1];
  behaviour->PowerAbility = SoundBank::builtin().get("powerhit");

  addHitting(sword, f, 0.05f, makeSparks(world, setup.second ? "Sparks Sword 2" : "Sparks Sword", Color::hex(0xfff3b0)));
  return sword;
}

GameObject* buildKatana(World& world, FighterParts& f, const FighterSetup& setup) {
  int layer = setup.second ? kSecondWeaponLayer : kFirstWeaponLayer;
  float angle = setup.second ? 165.0f : -165.0f;
  GameObject* katanaObject =
      makeWeaponBody(world, f, "Katana", layer, angle, 0.6f, {0.24f, 2.0f}, 1.7f, Art::katana(kKatanaLength));

  auto* fire = world.createObject("Fire", katanaObject);
  fire->transform()->setLocalPosition({0.05f, 1.7f});
  auto* flames = fire->addComponent<ParticleSystem>();
  flames->loop = true;
  flames->emissionRate = 70;
  flames->shape = ParticleSystem::Shape::Circle;
  flames->shapeRadius = 0.9f;
  flames->startLifetime = 0.45f;
  flames->startSpeedMin = 0.5f;
  flames->startSpeedMax = 1.8f;
  flames->gravityModifier = -0.35f;
  flames->startSize = 0.3f;
  flames->endSizeScale = 0.15f;
  flames->startColor = Color::hex(0xffb703);
  flames->colorOverLifetime = {Color::white(), Color(1, 0.2f, 0, 0)};
  flames->sortingOrder = 8;
  fire->setActive(false);

  auto* behaviour = katanaObject->addComponent<katana>();
  behaviour->PlayerOneOrTwo = setup.second;
  behaviour->joyStick = setup.stick;
  behaviour->maniment = 800;
  behaviour->fire = fire;
  behaviour->PowerAbility = SoundBank::builtin().get("whoosh");
  behaviour->WeaponIcon = Art::katanaIcon();

  addHitting(katanaObject, f, 0.027f,
             makeSparks(world, setup.second ? "Sparks Katana 2" : "Sparks Katana", Color::hex(0xffd6a5)));
  return katanaObject;
}

void addLimbPair(GameObject* upperA, GameObject* upperB, GameObject* lowerA, GameObject* lowerB, GameObject* bout,
                 float revSpeed) {
  auto* a = upperA->addComponent<Jambe>();
  auto* b = upperB->addComponent<Jambe>();
  a->jambe2 = upperB;
  b->jambe2 = upperA;
  a->state = 1;
  b->state = 2;
  for (Jambe* j : {a, b}) {
    j->rb = j->gameObject()->getComponent<Rigidbody>();
    j->DirectionBras = bout;
    j->revSpeed = revSpeed;
  }
  a->pied = lowerA;
  b->pied = lowerB;
  b->droitier = true;
}

}  // namespace

FighterParts buildFighter(World& world, const FighterSetup& setup) {
  FighterParts f;
  const bool second = setup.second;
  const FighterPalette palette = second ? redPalette() : bluePalette();
  const int layer = second ? kSecondFighterLayer : kFirstFighterLayer;
  const float facing = second ? -1.0f : 1.0f;
  auto limb = [&](float length) { return Art::limb(length, kLimbThickness, palette.body, palette.outline); };

  f.root = world.createObject(second ? "Perso 2" : "Perso");
  f.root->setTag(second ? "red" : "blue");
  f.root->transform()->setPosition(setup.position);

  f.chest = makePart(world, f.root, "Poitrine", "pointfaible", layer, {0, 1.5f}, {PartShape::Circle, 0, kChestRadius * 2},
                     1.2f, Art::joint(kChestRadius, palette.body, palette.outline), 4);
  f.head = makePart(world, f.root, second ? "Enemyfaces" : "Allfaces", "Allfaces", layer, {0, 2.2f},
                    {PartShape::Circle, 0, kHeadRadius * 2}, 0.8f, Art::head(kHeadRadius, palette.face, palette.outline),
                    5);
  f.corps = makePart(world, f.root, second ? "Corps d" : "Corps", "pointfaible", layer, {0, 1.1f},
                     {PartShape::Capsule, 0.78f, 0.46f}, 1.5f, Art::limb(0.78f, 0.46f, palette.body, palette.outline), 3);
  f.corps2 = makePart(world, f.root, second ? "Corps 2 d" : "Corps 2", "pointfaible", layer, {0, 0.42f},
                      {PartShape::Capsule, 0.8f, 0.42f}, 1.5f, Art::limb(0.8f, 0.42f, palette.body, palette.outline), 3);
  const char* sideNames[2] = {" L", " R"};
  for (int i = 0; i < 2; ++i) {
    float x = (i == 0 ? -0.06f : 0.06f) * facing;
    int order = i == 0 ? 1 : 6;  // the far arm behind the body, the sword arm in front
    f.armUpper[i] = makePart(world, f.root, std::string("Bras") + sideNames[i], "membre", layer, {x, 1.12f},
                             {PartShape::Capsule, 0.8f, kLimbThickness}, 0.6f, limb(0.8f), order);
    f.armLower[i] = makePart(world, f.root, std::string("Avant-bras") + sideNames[i], "membre", layer, {x, 0.4f},
                             {PartShape::Capsule, 0.75f, kLimbThickness}, 0.6f, limb(0.75f), order);
    f.legUpper[i] = makePart(world, f.root, std::string("Cuisse") + sideNames[i], "membre", layer, {x, -0.45f},
                             {PartShape::Capsule, 0.95f, kLimbThickness + 0.04f}, 0.8f, limb(0.95f), order - 1 + 2);
    f.legLower[i] = makePart(world, f.root, std::string("Jambe") + sideNames[i], "membre", layer, {x, -1.38f},
                             {PartShape::Capsule, 0.95f, kLimbThickness + 0.04f}, 0.8f, limb(0.95f), order - 1 + 2);
  }

  // The sword hand: the part the stick drags; the body hangs from it and follows.
  float handX = 0.06f * facing;
  f.bout = makePart(world, f.root, second ? "bout2" : "bout", "membre", layer, {handX, -0.05f},
                    {PartShape::Circle, 0, kHandRadius * 2}, 0.5f, Art::joint(kHandRadius, palette.body, palette.outline),
                    7);

  // The skeleton.
  hinge(f.head, f.chest, {0, -0.55f}, true, -35, 35);
  hinge(f.corps, f.chest, {0, 0.36f}, true, -25, 25);
  hinge(f.corps2, f.corps, {0, 0.36f}, true, -30, 30);
  for (int i = 0; i < 2; ++i) {
    hinge(f.armUpper[i], f.chest, {0, 0.36f}, true, -55, 55);
    hinge(f.armLower[i], f.armUpper[i], {0, 0.34f}, true, -40, 0);
    hinge(f.legUpper[i], f.corps2, {0, 0.44f}, true, -75, 75);
    hinge(f.legLower[i], f.legUpper[i], {0, 0.44f}, true, -40, 0);
    f.legLower[i]->getComponent<Collider>()->setFriction(0.9f);
  }
  hinge(f.bout, f.armLower[1], {0, 0.05f}, false, 0, 0);

  // Steering: the stick (or the pilot) drags the chest; the rest follows on its hinges.
  f.steering = f.bout->addComponent<PlayerDirection>();
  f.steering->speed = 7.5f;
  f.steering->rb = f.bout->getComponent<Rigidbody>();
  f.steering->Joystick = setup.stick;
  f.steering->PlayerOneOrTwo = second;

  addLimbPair(f.armUpper[0], f.armUpper[1], f.armLower[0], f.armLower[1], f.bout, -420);
  addLimbPair(f.legUpper[0], f.legUpper[1], f.legLower[0], f.legLower[1], f.bout, -260);
  for (int i = 0; i < 2; ++i) {
    auto* foot = f.legLower[i]->addComponent<Pied>();
    foot->rg = f.corps2->getComponent<Rigidbody>();
    foot->puissanceJump = 0;
    foot->DirectionJoueur = f.steering;
  }
  f.corps->addComponent<Equilibre>();
  f.corps2->addComponent<Equilibre>();
  f.head->addComponent<FaceDirection>()->Direction = f.steering;
  auto* orientation = f.corps->addComponent<SkinOrientation>();
  orientation->dir = f.steering;
  orientation->orientation = 1;

  f.bodyParts = {f.bout, f.chest, f.head, f.corps, f.corps2};
  for (int i = 0; i < 2; ++i)
    for (GameObject* p : {f.armUpper[i], f.armLower[i], f.legUpper[i], f.legLower[i]}) f.bodyParts.push_back(p);
  for (GameObject* part : f.bodyParts) {
    auto* reaction = part->addComponent<skinad>();
    reaction->Player1 = second;
    reaction->CoupStickman1 = SoundBank::builtin().get("hit");
    reaction->CoupStickman2 = SoundBank::builtin().get("hit2");
    reaction->CoupStickman3 = SoundBank::builtin().get("hit3");
  }

  // The marker over the person's head at the start of a fight.
  f.indicator = world.createObject("indicator", f.head);
  f.indicator->transform()->setLocalPosition({0, 1.25f});
  auto* arrow = f.indicator->addComponent<SpriteRenderer>();
  arrow->sprite = Art::arrowDown(0.6f, Color::hex(0xffd166));
  arrow->sortingOrder = 30;

  f.weapons.assign(kWeaponSlots, nullptr);
  f.weapons[kSwordIndex] = buildSword(world, f, setup);
  f.weapons[kKatanaIndex] = buildKatana(world, f, setup);
  return f;
}

void connectFighters(FighterParts& first, FighterParts& second, barre* firstBar, barre* secondBar) {
  second.steering->PlayerBon = first.bout;
  first.steering->PlayerBon = second.bout;
  auto wire = [](FighterParts& own, barre* opponentBar) {
    for (GameObject* weapon : own.weapons) {
      if (!weapon) continue;
      weapon->getComponent<CollisionWeapon>()->AutreJoueur = opponentBar;
    }
  };
  wire(first, secondBar);
  wire(second, firstBar);
  for (FighterParts* f : {&first, &second})
    for (GameObject* part : f->bodyParts) {
      auto* reaction = part->getComponent<skinad>();
      reaction->JoueurVIe = firstBar;
      reaction->JoueurVIe2 = secondBar;
    }
}
