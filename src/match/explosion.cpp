/*
 * Grows a ring step by step until it touches a fighter's body, then shows the result message in
 * that side's colour and freezes both heads. STOP and the disabled collider keep later contacts
 * from changing the result.
 */
#include "match/explosion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"

namespace {
constexpr int kFirstFighterLayer = 8;
constexpr int kSecondFighterLayer = 11;

Rigidbody* headBody(World& world, const char* name) {
  GameObject* head = world.find(name);
  return head ? head->getComponent<Rigidbody>() : nullptr;
}
}  // namespace

void explosion::start() {
  collision = getComponent<CircleCollider>();
  rbjoueur1 = headBody(world(), "Allfaces");
  rbjoueur2 = headBody(world(), "Enemyfaces");
}

// With timeToReset at its default of 1 the ring grows at once, to scale 1, 2, 3 and so on. A hit
// sets 200, which holds the size for 199 steps before growth resumes.
void explosion::physicsStep() {
  if (timeToReset < 2) {
    transform()->setLocalScale({taille, taille, taille});
    taille += 1;
  } else {
    timeToReset -= 1;
  }
}

void explosion::onCollisionEnter(const Collision& hit) {
  if (STOP) return;
  int layer = hit.gameObject->layer();
  Color message;
  if (layer == kSecondFighterLayer)
    message = Color(0, 100 / 255.0f, 1, 1);
  else if (layer == kFirstFighterLayer)
    message = Color(1, 1, 0, 1);
  else
    return;
  if (collision) collision->setEnabled(false);
  if (EndMessage) {
    EndMessage->setActive(true);
    if (auto* sprite = EndMessage->getComponent<SpriteRenderer>()) {
      sprite->setEnabled(true);
      sprite->color = message;
    }
  }
  STOP = true;
  if (rbjoueur1) rbjoueur1->setConstraints(Constraints::FreezeAll);
  if (rbjoueur2) rbjoueur2->setConstraints(Constraints::FreezeAll);
  timeToReset = 200;
}

void explosion::onCloned(const CloneMap& map) {
  map.remap(collision);
  map.remap(EndMessage);
  map.remap(rbjoueur1);
  map.remap(rbjoueur2);
}
