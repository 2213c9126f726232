#include "match/endgame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/TransisionScene.h"
#include "match/barre.h"

namespace {
constexpr int kFirstFighterBodyLayer = 8;
constexpr int kSecondFighterBodyLayer = 11;
constexpr int kStepsToFadeOff = 200;
constexpr int kFadeOffAt = 40;  // 160 steps after the end
// A portal slice passing through must not count as a fall.
constexpr const char* kPortalSlice = "Slice Teleportation";

void freeze(Rigidbody* body) {
  if (body) body->setConstraints(Constraints::FreezeAll);
}
}  // namespace

void endgame::awake() {
  // An emptied health bar switches the zones off through this hook.
  barre::disableOutOfArenaZones = &endgame::DisableAllZones;
}

void endgame::DisableAllZones(World& world) {
  for (endgame* zone : world.findObjectsOfType<endgame>(true)) {
    // Reports of the current step may still be on their way: the flag stops them too.
    zone->STOP = true;
    for (Collider* collider : zone->gameObject()->getComponents<Collider>()) collider->setEnabled(false);
  }
}

void endgame::onCollisionEnter(const Collision& collision) { touched(collision.gameObject); }

void endgame::onTriggerEnter(Collider* other) { touched(other ? other->gameObject() : nullptr); }

void endgame::touched(GameObject* other) {
  if (STOP || !other || other->name() == kPortalSlice) return;
  bool secondFell = other->layer() == kSecondFighterBodyLayer;
  bool firstFell = other->layer() == kFirstFighterBodyLayer;
  if (!secondFell && !firstFell) return;
  fell(secondFell);
}

void endgame::fell(bool secondFell) {
  if (STOP) return;

  DisableAllZones(world());
  if (GameManager* manager = GameManager::instance) {
    // The bars must not give a second result for the same match.
    if (manager->PlayerHeathBar) manager->PlayerHeathBar->STOP = true;
    if (manager->EnemyhealthBar) manager->EnemyhealthBar->STOP = true;
    if (secondFell)
      manager->GameComplete("You Win", true);
    else
      manager->GameComplete("You Lose", false);
  }
  freeze(rbjoueur1);
  freeze(rbjoueur2);
  STOP = true;
  timeToReset = kStepsToFadeOff;
}

void endgame::physicsStep() {
  if (timeToReset < 2) return;
  timeToReset -= 1;
  if (timeToReset == kFadeOffAt)
    for (TransisionScene* fade : world().findObjectsOfType<TransisionScene>(true)) fade->gameObject()->setActive(false);
}

void endgame::onCloned(const CloneMap& map) {
  map.remap(rbjoueur1);
  map.remap(rbjoueur2);
}
