/*
 * Grows an object by its scale, one physics step at a time, and resets it to nothing when
 * disabled. Each step shows the size worked out by the step before, then computes the next. The
 * optional sound plays on every enable, from a source looked up by name.
 */
#include "arenas/Montagne.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

SoundSource* Montagne::effectSource() const {
  GameObject* effects = world().find("SoundEffect");
  return effects ? effects->getComponent<SoundSource>() : nullptr;
}

void Montagne::start() {
  if (!HasSound) return;
  if (!source) source = effectSource();
}

void Montagne::onEnable() {
  if (!HasSound) return;
  source = effectSource();
  if (source) source->playOneShot(PowerAbility);
}

void Montagne::physicsStep() {
  Vector3 before = transform()->localScale();
  transform()->setLocalScale({taille * 0.5f, taille, taille});
  // The collider grows with the mound; once it has settled it is left alone.
  if (std::fabs(before.y - taille) > 1e-4f) {
    if (auto* box = getComponent<BoxCollider>()) box->setSize(box->size());
    if (auto* poly = getComponent<PolygonCollider>()) poly->setPoints(poly->points());
  }
  // Keeps nine tenths and adds Maxtaille: with 0.1 the sizes run 0, 0.1, 0.19, 0.271, towards 1.
  taille = taille + Maxtaille - taille / 10;
}

void Montagne::onDisable() {
  taille = 0;
  transform()->setLocalScale({0, 0, 0});
}

void Montagne::onCloned(const CloneMap& map) {
  map.remap(source);
}
