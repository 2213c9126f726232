/*
 * Carries a pooled computer fighter from its first hit to its switch-off and readies it for reuse.
 * A collision sets HasTouch through knockOut, the repeating fixeJoueur then stops aiming the
 * sprite and lowers time instead, and physicsStep deactivates the object once time is below zero.
 */
#include "fighter/Ai_HP.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "fighter/PlayerDirection.h"
#include "match/barre.h"
#include "engine/core/DeterministicMath.h"

Ai_HP::Ai_HP() { bindMethod("fixeJoueur", &Ai_HP::fixeJoueur); }

void Ai_HP::start() {
  rb = getComponent<Rigidbody>();
  invokeRepeating("fixeJoueur", 0.7f, 0.4f);
}

void Ai_HP::onEnable() {
  HasTouch = false;
  if (yeuxMort) yeuxMort->setActive(false);
  if (yeuxNormal) yeuxNormal->setActive(true);
  if (!MouvementAi) return;
  MouvementAi->setEnabled(true);
  // Each reuse of the pooled fighter is a little faster.
  if (MouvementAi->speed < 7.5f) MouvementAi->speed += 0.5f;
}

void Ai_HP::onDisable() {
  // Refilled here because onEnable leaves it alone: a leftover -1 would make physicsStep switch
  // the reused fighter off again.
  time = 3;
  HasTouch = false;
}

void Ai_HP::onCollisionEnter(const Collision& collision) {
  Log::info("AI collision");
  GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->compareTag("arme") && !HasTouch) {
    knockOut();
    if (JoueurVIe && JoueurVIe->Hp > 0) JoueurVIe->TimeRecord += 1;  // the player's score
  }
  // An "arme" object on layer 8 does no damage here, since knockOut has just set HasTouch.
  if (other->layer() == 8 && !HasTouch) {
    if (JoueurVIe) JoueurVIe->damage(0.15f);
    knockOut();
  }
}

void Ai_HP::knockOut() {
  HasTouch = true;
  if (MouvementAi) MouvementAi->setEnabled(false);
  time = 3;
  if (yeuxMort) yeuxMort->setActive(true);
  if (yeuxNormal) yeuxNormal->setActive(false);
}

void Ai_HP::fixeJoueur() {
  if (HasTouch) {
    // From 3 it takes four ticks to reach -1.
    time -= 1;
    return;
  }
  if (!MouvementAi) return;
  Vector2 d = MouvementAi->direction;
  transform()->setRotation(detmath::atan2(d.y, d.x) * kRadToDeg - angleRot);
}

void Ai_HP::physicsStep() {
  if (time < 0) gameObject()->setActive(false);
}

void Ai_HP::onCloned(const CloneMap& map) {
  map.remap(MouvementAi);
  map.remap(rb);
  map.remap(yeuxNormal);
  map.remap(yeuxMort);
  map.remap(JoueurVIe);
}
