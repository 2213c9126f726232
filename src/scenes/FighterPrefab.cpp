/*
 * Builds one ragdoll fighter as separate physics parts under a single root, then joins, steers and
 * arms it; a second entry point ties two finished fighters together. The build stages share one
 * FighterParts record: each stage reads pointers that earlier stages stored there, so parts must
 * exist before hinges, and the steering component before the feet and face that point to it.
 * connectFighters comes last, once both fighters are complete, because it fills in links to the
 * opponent's hand and to the health bars.
 */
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
#include "scenes/WeaponPrefab.h"
#include "scenes/WeaponSlots.h"

namespace {

// Sizes of the figure, in world units, hips at the origin.
constexpr float kLimbThickness = 0.26f;
constexpr float kHeadRadius = 0.45f;
constexpr float kChestRadius = 0.26f;
constexpr float kHandRadius = 0.17f;

// One struct describes both collider shapes. A circle uses only thickness, read as a diameter, so
// its callers pass 0 for length.
struct PartShape {
  enum Kind { Capsule, Circle } kind;
  float length;     // capsule: along y
  float thickness;  // capsule width or circle diameter
};

// Gives a part its body, collider and sprite. Its parent is whatever object is passed as root, and
// the builders below pass the fighter's root for each part, so localCentre is measured from the
// hips and not from the neighbouring limb. Nothing holds the parts together until buildSkeleton
// adds the hinges.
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
    // The shape stores a diameter, so it is halved here: the head passes 0.9 and gets a radius of
    // 0.45.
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

// Ties two limbs into a pair: each upper half gets a Jambe that points to the other one, and the
// two start in different states, 1 and 2. The same helper serves arms and legs. The B side is the
// one marked droitier, so callers must pass index 1 of each array as B.
void addLimbPair(GameObject* upperA, GameObject* upperB, GameObject* lowerA, GameObject* lowerB, GameObject* bout,
                 float revSpeed) {
  auto* a = upperA->addComponent<Jambe>();
  auto* b = upperB->addComponent<Jambe>();
  a->jambe2 = upperB;
  b->jambe2 = upperA;
  a->state = 1;
  b->state = 2;
  for (Jambe* j : {a, b}) {
    // makePart has already added the Rigidbody, so this lookup relies on the limbs having been
    // built by it.
    j->rb = j->gameObject()->getComponent<Rigidbody>();
    j->DirectionBras = bout;
    j->revSpeed = revSpeed;
  }
  a->pied = lowerA;
  b->pied = lowerB;
  b->droitier = true;
}

// What a fighter is drawn and weighted with: its colours, its layer and which way it faces.
struct FighterLook {
  FighterPalette palette;
  int layer;
  float facing;
  // Only the length varies; the drawn width is always kLimbThickness. The leg colliders are 0.04
  // wider than this art.
  SpriteRef limb(float length) const { return Art::limb(length, kLimbThickness, palette.body, palette.outline); }
};

// The chest, the head and the two parts of the trunk.
void buildTrunk(World& world, FighterParts& f, bool second, const FighterLook& look) {
  const FighterPalette& palette = look.palette;
  const int layer = look.layer;
  // Sorting orders across the trunk are 4 for the chest, 5 for the head and 3 for both body
  // capsules, which leaves 1 and 2 free for the far limbs and 6 and 7 for the near ones.
  f.chest = makePart(world, f.root, "Poitrine", "pointfaible", layer, {0, 1.5f}, {PartShape::Circle, 0, kChestRadius * 2},
                     1.2f, Art::joint(kChestRadius, palette.body, palette.outline), 4);
  f.head = makePart(world, f.root, second ? "Enemyfaces" : "Allfaces", "Allfaces", layer, {0, 2.2f},
                    {PartShape::Circle, 0, kHeadRadius * 2}, 0.8f, Art::head(kHeadRadius, palette.face, palette.outline),
                    5);
  f.corps = makePart(world, f.root, second ? "Corps d" : "Corps", "pointfaible", layer, {0, 1.1f},
                     {PartShape::Capsule, 0.78f, 0.46f}, 1.5f, Art::limb(0.78f, 0.46f, palette.body, palette.outline), 3);
  f.corps2 = makePart(world, f.root, second ? "Corps 2 d" : "Corps 2", "pointfaible", layer, {0, 0.42f},
                      {PartShape::Capsule, 0.8f, 0.42f}, 1.5f, Art::limb(0.8f, 0.42f, palette.body, palette.outline), 3);
}

// Both arms and legs, side by side.
void buildLimbs(World& world, FighterParts& f, const FighterLook& look) {
  const char* sideNames[2] = {" L", " R"};
  const int layer = look.layer;
  for (int i = 0; i < 2; ++i) {
    // Facing mirrors the sides: index 0 sits at x = -0.06 on the blue fighter and at +0.06 on the
    // red one. Index 1 remains the sword side for both.
    float x = (i == 0 ? -0.06f : 0.06f) * look.facing;
    int order = i == 0 ? 1 : 6;  // the far arm behind the body, the sword arm in front
    f.armUpper[i] = makePart(world, f.root, std::string("Bras") + sideNames[i], "membre", layer, {x, 1.12f},
                             {PartShape::Capsule, 0.8f, kLimbThickness}, 0.6f, look.limb(0.8f), order);
    f.armLower[i] = makePart(world, f.root, std::string("Avant-bras") + sideNames[i], "membre", layer, {x, 0.4f},
                             {PartShape::Capsule, 0.75f, kLimbThickness}, 0.6f, look.limb(0.75f), order);
    // The order works out at one above the arm of the same side: 2 for the far leg, still behind
    // the trunk's 3, and 7 for the near leg, in front of it.
    f.legUpper[i] = makePart(world, f.root, std::string("Cuisse") + sideNames[i], "membre", layer, {x, -0.45f},
                             {PartShape::Capsule, 0.95f, kLimbThickness + 0.04f}, 0.8f, look.limb(0.95f), order - 1 + 2);
    f.legLower[i] = makePart(world, f.root, std::string("Jambe") + sideNames[i], "membre", layer, {x, -1.38f},
                             {PartShape::Capsule, 0.95f, kLimbThickness + 0.04f}, 0.8f, look.limb(0.95f), order - 1 + 2);
  }
}

// The sword hand: the part the stick drags; the body hangs from it and follows.
void buildSwordHand(World& world, FighterParts& f, bool second, const FighterLook& look) {
  // The same x as limb index 1 in buildLimbs, so the hand starts in line with the forearm it is
  // hinged to. A change to one offset needs the same change in the other.
  float handX = 0.06f * look.facing;
  f.bout = makePart(world, f.root, second ? "bout2" : "bout", "membre", look.layer, {handX, -0.05f},
                    {PartShape::Circle, 0, kHandRadius * 2}, 0.5f,
                    Art::joint(kHandRadius, look.palette.body, look.palette.outline), 7);
}

// The chest is the top of the hinge tree: head, upper trunk and upper arms hang from it, the lower
// trunk from the upper, the legs from the lower trunk. The offsets match the centres given to
// makePart. For example, an upper arm centred at y = 1.12 plus 0.36 gives 1.48, almost the chest's
// centre at 1.5. If a part is moved or resized, its offset has to follow.
void buildSkeleton(FighterParts& f) {
  hingeTo(f.head, f.chest, {0, -0.55f}, true, -35, 35);
  hingeTo(f.corps, f.chest, {0, 0.36f}, true, -25, 25);
  hingeTo(f.corps2, f.corps, {0, 0.36f}, true, -30, 30);
  for (int i = 0; i < 2; ++i) {
    hingeTo(f.armUpper[i], f.chest, {0, 0.36f}, true, -55, 55);
    hingeTo(f.armLower[i], f.armUpper[i], {0, 0.34f}, true, -40, 0);
    hingeTo(f.legUpper[i], f.corps2, {0, 0.44f}, true, -75, 75);
    hingeTo(f.legLower[i], f.legUpper[i], {0, 0.44f}, true, -40, 0);
    // Of all the parts, only the lower legs get a friction value here; addSteering puts the Pied
    // components on these same objects.
    f.legLower[i]->getComponent<Collider>()->setFriction(0.9f);
  }
  // The hand goes on forearm 1 only, and is the one hinge that passes false and a zero range
  // instead of an angle range.
  hingeTo(f.bout, f.armLower[1], {0, 0.05f}, false, 0, 0);
}

// Steering: the stick (or the pilot) drags the chest; the rest follows on its hinges, the
// limbs swinging in pairs, the feet, the trunk's balance and the face turned to the foe.
void addSteering(FighterParts& f, const FighterSetup& setup) {
  // The steering component lives on the hand and holds the hand's own body. It is stored first
  // because the feet, the face and the skin orientation below all copy this pointer.
  f.steering = f.bout->addComponent<PlayerDirection>();
  f.steering->speed = 7.5f;
  f.steering->rb = f.bout->getComponent<Rigidbody>();
  f.steering->Joystick = setup.stick;
  f.steering->PlayerOneOrTwo = setup.second;

  // Both pairs take the hand as DirectionBras; they differ in revSpeed, which is larger in size
  // for the arms.
  addLimbPair(f.armUpper[0], f.armUpper[1], f.armLower[0], f.armLower[1], f.bout, -420);
  addLimbPair(f.legUpper[0], f.legUpper[1], f.legLower[0], f.legLower[1], f.bout, -260);
  for (int i = 0; i < 2; ++i) {
    auto* foot = f.legLower[i]->addComponent<Pied>();
    // Each foot is given the lower trunk's body, not that of the leg it sits on.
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
}

// Every body part takes blows with a sound.
void addHitReactions(FighterParts& f, bool second) {
  // Holds the 13 physical parts: five listed here and eight limb halves added below. The root, the
  // indicator and the weapons stay out. connectFighters walks the same list and expects a skinad
  // on each entry.
  f.bodyParts = {f.bout, f.chest, f.head, f.corps, f.corps2};
  for (int i = 0; i < 2; ++i)
    for (GameObject* p : {f.armUpper[i], f.armLower[i], f.legUpper[i], f.legLower[i]}) f.bodyParts.push_back(p);
  for (GameObject* part : f.bodyParts) {
    auto* reaction = part->addComponent<skinad>();
    // Despite the field's name, the value is true on the red fighter and false on the blue one.
    reaction->Player1 = second;
    reaction->CoupStickman1 = SoundBank::builtin().get("hit");
    reaction->CoupStickman2 = SoundBank::builtin().get("hit2");
    reaction->CoupStickman3 = SoundBank::builtin().get("hit3");
  }
}

// The marker over the person's head at the start of a fight.
void buildIndicator(World& world, FighterParts& f) {
  // As a child of the head it moves with it, starting 3.45 above the hips (2.2 + 1.25). Order 30
  // keeps it in front of the body, whose highest order is 7.
  f.indicator = world.createObject("indicator", f.head);
  f.indicator->transform()->setLocalPosition({0, 1.25f});
  auto* arrow = f.indicator->addComponent<SpriteRenderer>();
  arrow->sprite = Art::arrowDown(0.6f, Color::hex(0xffd166));
  arrow->sortingOrder = 30;
}

}  // namespace

// Returns plain pointers to objects made through the world; FighterParts itself frees nothing.
FighterParts buildFighter(World& world, const FighterSetup& setup) {
  FighterParts f;
  const bool second = setup.second;
  const FighterLook look{second ? redPalette() : bluePalette(), second ? kSecondFighterLayer : kFirstFighterLayer,
                         second ? -1.0f : 1.0f};
  f.root = world.createObject(second ? "Perso 2" : "Perso");
  f.root->setTag(second ? "red" : "blue");
  // The root is placed before any part is made, so the parts and their hinges are created around
  // the fighter's starting position.
  f.root->transform()->setPosition(setup.position);
  buildTrunk(world, f, second, look);
  buildLimbs(world, f, look);
  buildSwordHand(world, f, second, look);
  buildSkeleton(f);
  addSteering(f, setup);
  addHitReactions(f, second);
  buildIndicator(world, f);
  // Weapons come last because buildWeapons receives the record with the body, hinges and steering
  // already in place.
  f.weapons = buildWeapons(world, f, setup);
  return f;
}

void connectFighters(FighterParts& first, FighterParts& second, barre* firstBar, barre* secondBar) {
  second.steering->PlayerBon = first.bout;
  first.steering->PlayerBon = second.bout;
  // A weapon drains the other side's bar, hence the crossed calls below: the first fighter's hits
  // get secondBar.
  auto wire = [](FighterParts& own, barre* opponentBar) {
    for (GameObject* weapon : own.weapons) {
      // The list is indexed by weapon slot, and an empty slot holds null.
      if (!weapon) continue;
      // Pairs (boots, gloves) carry their hits on the pieces.
      for (CollisionWeapon* hit : weapon->getComponentsInChildren<CollisionWeapon>(true)) hit->AutreJoueur = opponentBar;
    }
    // Launched hits are kept in their own list and wired separately from those found under the
    // weapons. Entries are used without a null check, so the list must hold none.
    for (CollisionWeapon* hit : own.launchedHits) hit->AutreJoueur = opponentBar;
  };
  wire(first, secondBar);
  wire(second, firstBar);
  for (FighterParts* f : {&first, &second})
    for (GameObject* part : f->bodyParts) {
      // Unlike the weapons, both fighters' parts receive the bars in the same order, first then
      // second, not as own and opponent.
      auto* reaction = part->getComponent<skinad>();
      reaction->JoueurVIe = firstBar;
      reaction->JoueurVIe2 = secondBar;
    }
}
