#include "weapons/Portal.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "fighter/Pied.h"
#include "weapons/FighterCarry.h"
#include "weapons/teleportable.h"

namespace {
constexpr int kFirstFighterLayer = 8;
constexpr int kSecondFighterLayer = 11;
constexpr int kRestoreAt = 1;  // TimeUndoRotation going from 2 to this restores the fighter

Portal* partnerOf(GameObject* other) { return other ? other->getComponent<Portal>() : nullptr; }

void landFoot(Rigidbody* body) {
  if (auto* foot = body->gameObject()->getComponent<Pied>()) foot->haut = false;
}
}  // namespace

void Portal::findSound() {
  if (!source)
    if (GameObject* shared = world().find("SoundEffect")) source = shared->getComponent<SoundSource>();
}

void Portal::start() {
  findSound();
  for (Collider* collider : gameObject()->getComponentsInChildren<Collider>(true))
    if (collider->isTrigger()) mouth_ = collider;
}

void Portal::onEnable() {
  findSound();
  TimeRecup = 0;
  time = 0;
}

void Portal::onDisable() {
  TimeRecup = 0;
  // Switched off mid-passage (relaunched by the gun, the scene reset): the fighter must
  // not stay see-through with its rotation frozen.
  if (TimeUndoRotation > 0 && !gameObject()->isDestroyed()) restoreFighter();
  TimeUndoRotation = 0;
}

bool Portal::justArrived(const GameObject* object) const {
  for (const ObjectRef& ref : arrivals_)
    if (ref.get() == object) return true;
  return false;
}

void Portal::forgetArrivalsThatLeft() {
  if (TimeRecup > 0) return;  // still locked: colliders may be off mid-passage
  std::erase_if(arrivals_, [this](const ObjectRef& ref) {
    GameObject* arrival = ref.get();
    if (!arrival || !mouth_) return true;
    for (Collider* collider : arrival->getComponentsInChildren<Collider>())
      if (collider->isTouching(mouth_)) return false;
    return true;
  });
}

void Portal::physicsStep() {
  if (PortalFermer) PortalFermer->setActive(!AutrePortal || !AutrePortal->activeSelf());
  if (TimeRecup > 0) TimeRecup -= 1;
  forgetArrivalsThatLeft();

  time += 1;
  // A portal carrying a fighter stays until the fighter is restored.
  if (time >= timeToDesactive && TimeUndoRotation == 0) {
    time = 0;
    gameObject()->setActive(false);
    return;
  }

  if (TimeUndoRotation > 0) {
    TimeUndoRotation -= 1;
    if (TimeUndoRotation == kRestoreAt) restoreFighter();
  }
}

void Portal::onTriggerEnter(Collider* other) {
  if (!other || TimeRecup != 0 || TimeUndoRotation != 0) return;
  // A part made see-through by a passage earlier in this step (the other fighter's pair
  // of portals) passes through nothing: carried twice at once, a fighter landed the sum
  // of both offsets away, past the arena's end.
  if (!other->enabled()) return;
  if (!AutrePortal || !AutrePortal->activeSelf()) return;
  // A partner sunk into the ground or a wall would put what it carries inside it.
  if (FighterCarry::buriedInSolid(world(), AutrePortal->transform()->position().xy(), kBuriedRadius)) return;
  Portal* partner = partnerOf(AutrePortal);
  GameObject* entering = other->gameObject();
  Rigidbody* body = other->attachedRigidbody();

  if (entering->getComponentInParent<teleportable>()) {
    GameObject* object = body ? body->gameObject() : entering;
    if (!justArrived(object)) carryObject(object, body, partner);
    return;
  }
  int layer = entering->layer();
  if (layer != kFirstFighterLayer && layer != kSecondFighterLayer) return;
  GameObject* root = entering->transform()->parent() ? entering->transform()->parent()->gameObject() : nullptr;
  if (!root || justArrived(root)) return;
  // A partner that drifted out of the world, or so near its edge that the ragdoll would
  // hang past the zones, leads nowhere.
  if (!FighterCarry::insideWorld(world(), AutrePortal->transform()->position().xy(), kEdgeMargin)) return;
  carryFighter(root, partner);
}

void Portal::carryObject(GameObject* object, Rigidbody* body, Portal* partner) {
  DistanceToTeleport = AutrePortal->transform()->position() - transform()->position();
  if (body) {
    ContraitePortail = body->constraints();
    body->setConstraints(ContraitePortail | Constraints::FreezeRotation);
    body->setPosition(body->position() + DistanceToTeleport.xy());
    body->setConstraints(ContraitePortail);
  } else {
    object->transform()->setPosition(object->transform()->position() + DistanceToTeleport);
  }
  if (partner) {
    partner->TimeRecup = kObjectLock;
    partner->arrivals_.push_back(object);
  }
}

void Portal::carryFighter(GameObject* root, Portal* partner) {
  TimeRecup = kFighterLock;
  if (partner) partner->TimeRecup = kFighterLock;
  DistanceToTeleport = AutrePortal->transform()->position() - transform()->position();
  ParentStick = root;
  const std::vector<Rigidbody*> bodies = FighterCarry::carriedBodies(root);
  // Raised as far as it takes for no part to arrive inside the ground under the exit.
  DistanceToTeleport.y += FighterCarry::liftOutOfGround(world(), bodies, DistanceToTeleport.xy(),
                                                        AutrePortal->transform()->position().y, kLandingMargin);

  // See-through for the passage; the same colliders come back at the restore.
  carried_ = root;
  seeThrough_ = FighterCarry::makeSeeThrough(root, nullptr, "transparent");
  savedConstraints_.clear();
  // Every body moves by the same offset, so the ragdoll arrives whole and no joint is
  // stretched between the two portals.
  for (Rigidbody* body : bodies) {
    landFoot(body);
    savedConstraints_.emplace_back(body, body->constraints());
    body->setConstraints(body->constraints() | Constraints::FreezeRotation);
    body->setPosition(body->position() + DistanceToTeleport.xy());
  }
  // One passage, one sound (not one per body part, which would only clip).
  if (source && PowerAbility1) source->playOneShot(PowerAbility1);
  TimeUndoRotation = kRestoreSteps;
  if (partner) partner->arrivals_.push_back(root);
}

void Portal::restoreFighter() {
  if (!carried_.get()) {  // gone meanwhile, its parts with it
    seeThrough_.clear();
    savedConstraints_.clear();
    return;
  }
  FighterCarry::makeSolid(seeThrough_, "Solide");
  seeThrough_.clear();
  const bool ended = FighterCarry::matchHasEnded(world());
  for (auto& [body, constraints] : savedConstraints_) {
    landFoot(body);
    // A fight decided meanwhile leaves the fighter where it stands.
    body->setConstraints(ended ? Constraints::FreezeAll : constraints);
  }
  savedConstraints_.clear();
}

void Portal::onCloned(const CloneMap& map) {
  map.remap(AutrePortal);
  map.remap(ParentStick);
  map.remap(PortalFermer);
  map.remap(source);
  carried_ = {};
  seeThrough_.clear();
  savedConstraints_.clear();
  arrivals_.clear();
  mouth_ = nullptr;
}
