/*
 * Pulses between 1.1 and 1/1.1 times the start scale by 1/150 of it each step, shrinking first
 * because grow starts false.
 */
#include "fighter/makeview.h"

#include "engine/core/Transform.h"

void makeview::start() {
  taille = normaltaille = transform()->localScale().x;
  Maxtaille = 1.1f * taille;
  Mintaille = taille / 1.1f;
}

void makeview::physicsStep() {
  transform()->setLocalScale({taille, taille, taille});
  float step = normaltaille / 150;
  if (grow) {
    taille += step;
    if (taille > Maxtaille) grow = false;
  } else {
    taille -= step;
    if (taille < Mintaille) grow = true;
  }
}
