#pragma once
// One of the portal gun's two linked portals. While both are out, a fighter whose body
// part enters one is carried whole to the other: see-through and unable to turn for the
// passage, solid again nine steps later with the constraints it had; both portals then
// ignore entries for 50 steps. A teleportable object passes alone and locks only the
// far portal, for 15 steps. A portal lives timeToDesactive steps, and shows its "closed"
// sign while its partner is not out.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"

class GameObject;
class SoundSource;

class Portal : public ComponentOf<Portal> {
 public:
  GameObject* AutrePortal = nullptr;  // the partner
  GameObject* ParentStick = nullptr;  // the fighter being carried
  Vector3 DistanceToTeleport;         // partner minus own position, at the last entry
  int TimeRecup = 0;                  // entry lock, steps
  int time = 0;                       // steps since switched on
  int timeToDesactive = 0;            // lifetime, steps
  int TimeUndoRotation = 0;           // countdown to the carried fighter's restore
  Constraints ContraitePortail = Constraints::None;  // a carried object's saved constraints
  GameObject* PortalFermer = nullptr;  // the "closed" sign
  SoundSource* source = nullptr;
  ClipPtr PowerAbility1;  // the passage

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void physicsStep() override;
  void onTriggerEnter(Collider* other) override;
  void onCloned(const CloneMap& map) override;

  // Steps both portals ignore entries after a fighter passes; after an object, the far one.
  static constexpr int kFighterLock = 50;
  static constexpr int kObjectLock = 15;
  static constexpr int kRestoreSteps = 10;  // the restore falls on the 9th step after the entry
  // How far inside the out-of-arena zones' middles a partner must be to carry a fighter:
  // the zone's half depth and the reach of a ragdoll from the part that entered.
  static constexpr float kEdgeMargin = 4;
  // A partner with ground or a wall this close to its middle is sunk into it: it leads
  // nowhere (a portal at rest on the ground has its rim of 1.2 clear of it).
  static constexpr float kBuriedRadius = 0.6f;
  static constexpr float kLandingMargin = 0.5f;  // a body part's reach from its middle

 private:
  void findSound();
  void carryObject(GameObject* object, Rigidbody* body, Portal* partner);
  void carryFighter(GameObject* root, Portal* partner);
  void restoreFighter();
  void forgetArrivalsThatLeft();
  bool justArrived(const GameObject* object) const;

  // A fighter carried by this portal, with what it had before the passage. The parts are
  // only touched while carried_ lives: the fighter may go first (a survival foe fading
  // out, the scene unloading root by root).
  ObjectRef carried_;
  std::vector<Collider*> seeThrough_;
  std::vector<std::pair<Rigidbody*, Constraints>> savedConstraints_;
  // Fighters and objects this portal has just put out: they pass again only after they
  // have left it, not by lingering in it once the lock runs out.
  std::vector<ObjectRef> arrivals_;
  Collider* mouth_ = nullptr;  // the trigger things enter by
};
