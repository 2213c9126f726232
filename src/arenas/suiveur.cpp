/*
 * Picks one of two heads from the shared registry at start, then drifts towards a point beside it.
 * Without a registry or head it stays still.
 */
#include "arenas/suiveur.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "match/AllFindGameObjects.h"

void suiveur::start() {
  if (auto* registry = AllFindGameObjects::instance)
    Joueur = Player1 ? registry->Tete3EnemyFaces : registry->TeteAllFaces;
}

void suiveur::physicsStep() {
  if (!Joueur) return;
  Vector3 head = Joueur->transform()->position(), own = transform()->position();
  // Speed scales with the gap to a point 2 units left of the head, so the approach slows as it
  // nears.
  xpos = speed * (head.x - 2 - own.x);
  ypos = speed * (delay + head.y - own.y);
  float dt = world().time().fixedDeltaTime;
  transform()->translate({xpos * dt, ypos * dt, 0});
}
