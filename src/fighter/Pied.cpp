/*
 * Makes a fighter hop when this part touches something tagged as ground or bouncy. The contact
 * sets the hop speed and restarts a counter, and the physics step then moves the body until the
 * contact ends or the counter runs out. Contacts also refill the upward steering time that
 * PlayerDirection counts down.
 */
#include "fighter/Pied.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "fighter/PlayerDirection.h"

void Pied::start() { rgPied = getComponent<Rigidbody>(); }

void Pied::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject) return;
  bool ground = collision.gameObject->compareTag("sol");
  bool bouncy = collision.gameObject->compareTag("rebond");
  if (!ground && !bouncy) return;
  TimeControll = 0;
  jump.y = ground ? puissanceJump + 5.5f : 25;
  haut = true;
  if (DirectionJoueur) DirectionJoueur->ColTime = 100;
}

void Pied::onCollisionExit(const Collision& collision) {
  // The end of a contact with any object stops the hop; the tags matter only for the refill.
  haut = false;
  if (collision.gameObject && (collision.gameObject->compareTag("sol") || collision.gameObject->compareTag("rebond")))
    if (DirectionJoueur) DirectionJoueur->ColTime = 100;
}

void Pied::physicsStep() {
  if (haut && rg) rg->movePosition(rg->position() + jump * world().time().fixedDeltaTime);
  TimeControll += 1;
  if (TimeControll > 100) haut = false;
}

void Pied::onCloned(const CloneMap& map) {
  map.remap(rg);
  map.remap(rgPied);
  map.remap(DirectionJoueur);
}
