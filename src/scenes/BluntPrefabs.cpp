#include "scenes/BluntPrefabs.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/WeaponArt.h"
#include "scenes/WeaponPrefab.h"
#include "weapons/Hammer.h"

namespace {

// A looping burst of particles round a point, shown while a power hit runs.
GameObject* makeAura(World& world, GameObject* parent, const std::string& name, Vector2 at, Color colour) {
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
  Color fade = colour;
  fade.a = 0;
  particles->colorOverLifetime = {Color::white(), fade};
  particles->sortingOrder = 8;
  aura->setActive(false);
  return aura;
}

}  // namespace

GameObject* buildHammer(World& world, FighterParts& f, const FighterSetup& setup) {
  GameObject* hammerObject = makeWeaponBody(world, f, setup,
                                            {.name = "Hammer", .mass = 1.3f, .bladeSize = {0.75f, 1.15f},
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
  behaviour->PlayerOneOrTwo = setup.second;
  behaviour->joyStick = setup.stick;
  behaviour->DirPlayer = f.steering;
  behaviour->maniment = 300;
  behaviour->SwordCharge = line;
  behaviour->Gaz = gaz;
  behaviour->rbSword = hammerObject->getComponent<Rigidbody>();
  behaviour->speed2 = 4000;
  behaviour->Jambe1 = f.armUpper[0];
  behaviour->Jambe2 = f.armUpper[1];
  behaviour->KnockBack = knockBack;
  behaviour->KnockBackTaille = knockBack->gameObject()->getComponent<CircleCollider>();
  behaviour->PowerAbility = SoundBank::builtin().get("powerhit");

  addHitting(hammerObject, f, 0.06f, makeSparks(world, setup.second ? "Sparks Hammer 2" : "Sparks Hammer", Color::hex(0xffd166)));
  return hammerObject;
}
