#include "scenes/BladePrefabs.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/StickFigureArt.h"
#include "scenes/WeaponPrefab.h"
#include "weapons/Sword.h"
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
  GameObject* katanaObject =
      makeWeaponBody(world, f, setup,
                     {.name = "Katana", .mass = 0.6f, .bladeSize = {0.24f, 2.0f}, .bladeOffset = 1.7f,
                      .sprite = Art::katana(kKatanaLength)});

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
