/*
 * Handles what happens when one body part of a fighter is struck. Repeated contact with fighter
 * layers heats the part until it passes through others for a while, and a weapon stuns the balance
 * of its own torso. On a computer fighter's part, a hard enough weapon blow also switches off the
 * movement components and starts the countdown that removes the body, while a touch from the first
 * fighter's layer drains a health bar and may set off a knock-back burst. physicsStep runs both
 * countdowns, and onDisable readies a pooled fighter for reuse.
 */
#include "match/skinad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "fighter/Equilibre.h"
#include "fighter/Jambe.h"
#include "fighter/Pied.h"
#include "fighter/PlayerDirection.h"
#include "match/barre.h"
#include "match/explsionActiveKnockBack.h"

namespace {
constexpr int kFirstFighterLayer = 8;
constexpr int kSecondFighterLayer = 11;
constexpr int kPassThroughLayer = 20;
// Each contact adds this to invincib and each physics step takes 1 away. From the resting -1, four
// contacts in one step give 19, 39, 59 and 79, and the fourth passes kPassThroughHeat.
constexpr int kContactHeat = 20;
constexpr int kPassThroughHeat = 70;
constexpr float kTouchDrain = 0.014f;  // health a live computer fighter takes per touch
constexpr int kKnockOutSteps = 100;

void switchOn(Component* c, bool enabled) {
  if (c) c->setEnabled(enabled);
}
}  // namespace

void skinad::start() {
  if (!source) source = getComponent<SoundSource>();
  if (!source)
    if (GameObject* camera = world().find("Main Camera")) source = camera->getComponent<SoundSource>();
  // Kept so that physicsStep can give the layer back after a pass-through.
  layer = gameObject()->layer();
  // The torso of this part's own fighter: in survival many fighters share the names, and
  // any other's may be gone before this one.
  auto torso = [this](const char* name) -> GameObject* {
    if (Transform* root = transform()->parent())
      for (Transform* sibling : root->children())
        if (sibling->gameObject()->name() == name) return sibling->gameObject();
    return world().find(name);
  };
  Corps1 = torso(Player1 ? "Corps d" : "Corps");
  Corps2 = torso(Player1 ? "Corps 2 d" : "Corps 2");
}

void skinad::onEnable() {
  if (!AiPart) return;
  // onDisable puts the part back at this height, since the fight may have moved it.
  hauteur = transform()->localPosition().y;
  if (AIParent)
    for (Transform* child : AIParent->transform()->children()) child->gameObject()->setLayerRecursively(kSecondFighterLayer);
}

void skinad::onDisable() {
  if (!AiPart) return;
  // Ready for the pooled fighter's next use.
  Desactive = -5;
  // Zero or less means no countdown, so a knock-out still running is dropped here.
  restIfIdle();
  switchOn(FollowPlayer1, true);
  switchOn(corpsCode1, true);
  switchOn(corpsCode2, true);
  switchOn(PiedCode1, true);
  switchOn(PiedCode2, true);
  switchOn(JambeCode1, true);
  switchOn(JambeCode2, true);
  transform()->setLocalPosition({0, hauteur, 0});
  transform()->setLocalRotation(0);
  if (BoutAi) {
    BoutAi->transform()->setLocalPosition({0, 1.5f, 0});
    BoutAi->transform()->setLocalRotation(0);
  }
}

void skinad::physicsStep() {
  if (invincib >= 0) {
    invincib -= 1;
    // The layer comes back at 0, but the count goes on to -1, which is its resting value.
    if (invincib == 0) gameObject()->setLayer(layer);
  }
  if (Desactive > 0) {
    Desactive -= 1;
    if (Desactive == 0 && AIAllBody) AIAllBody->setActive(false);
  }
  restIfIdle();
}

// An idle part gets no countdown, so whatever raises invincib or Desactive must call this
// afterwards or the count may stand still.
void skinad::restIfIdle() { setPhysicsStepIdle(invincib < 0 && Desactive <= 0); }

void skinad::onCollisionEnter(const Collision& hit) {
  GameObject* other = hit.gameObject;
  int otherLayer = other->layer();
  if (otherLayer == kFirstFighterLayer || otherLayer == kSecondFighterLayer) {
    invincib += kContactHeat;
    restIfIdle();
    if (invincib >= kPassThroughHeat) gameObject()->setLayer(kPassThroughLayer);
  }

  if (other->compareTag("arme")) {
    float speed = hit.relativeVelocity.length();
    for (GameObject* torso : {Corps1, Corps2}) {
      if (!torso) continue;
      if (auto* balance = torso->getComponent<Equilibre>()) {
        // Stun adds up over blows and grows with speed: a hit at speed 10 adds 130 to each torso
        // half.
        balance->stun += 3 * speed + 100;
        equil = balance;
      }
    }
    // An enabled FollowPlayer1 marks a fighter not yet knocked out, so a second blow neither
    // restarts the countdown nor scores again.
    if (AiPart && speed > ImpactPower && FollowPlayer1 && FollowPlayer1->enabled()) {
      switchOn(FollowPlayer1, false);
      switchOn(corpsCode1, false);
      switchOn(corpsCode2, false);
      switchOn(PiedCode1, false);
      switchOn(PiedCode2, false);
      switchOn(JambeCode1, false);
      switchOn(JambeCode2, false);
      Desactive = kKnockOutSteps;
      restIfIdle();
      // The knock-out count lives on the bar, which compares it with the stored high score when it
      // empties in survival.
      if (JoueurVIe && JoueurVIe->Hp > 0) JoueurVIe->TimeRecord += 1;
    }
  }

  // Tested after the weapon block on purpose of order: a blow that has just knocked this fighter
  // out has disabled FollowPlayer1, so the same hit drains nothing.
  if (otherLayer == kFirstFighterLayer && other->name() != "Slice Teleportation" && AiPart && FollowPlayer1 &&
      FollowPlayer1->enabled()) {
    Transform* parent = other->transform()->parent();
    const std::string parentName = parent ? parent->gameObject()->name() : "";
    if (parentName == "Perso" && JoueurVIe) JoueurVIe->damage(kTouchDrain);
    if (world().find("Perso 2") && parentName == "Perso 2" && JoueurVIe2) JoueurVIe2->damage(kTouchDrain);
    randomFrappe = Random::range(0, 4);
    // The draw gives 0 to 3, so about one touch in four bursts.
    if (randomFrappe == 2) knockBack(hit);
  }
}

void skinad::knockBack(const Collision& hit) {
  for (Vector2 p : hit.contacts) {
    for (explsionActiveKnockBack* burst : world().findObjectsOfType<explsionActiveKnockBack>(true)) {
      GameObject* object = burst->gameObject();
      Log::info(object->name());
      if (object->name() == "explosion (2)") {
        // Off and on again, so that a burst already showing restarts and its onEnable runs once
        // more.
        object->setActive(false);
        object->setActive(true);
        if (GameObject* field = world().find("RedKnockback2"))
          if (auto* effector = field->getComponent<PointEffector>()) effector->forceMagnitude = 1000;
        // With several contact points the burst ends up at the last one.
        object->transform()->setPosition({p.x, p.y, 0});
      }
      if (source) {
        const ClipPtr* clips[] = {&CoupStickman1, &CoupStickman2, &CoupStickman3};
        if (const ClipPtr& clip = *clips[Random::range(0, 3)]) source->playOneShot(clip);
      }
    }
  }
}

void skinad::onCloned(const CloneMap& map) {
  map.remap(equil);
  map.remap(Corps1);
  map.remap(Corps2);
  map.remap(FollowPlayer1);
  map.remap(AIParent);
  map.remap(corpsCode1);
  map.remap(corpsCode2);
  map.remap(PiedCode1);
  map.remap(PiedCode2);
  map.remap(JambeCode1);
  map.remap(JambeCode2);
  map.remap(AIAllBody);
  map.remap(BoutAi);
  map.remap(JoueurVIe);
  map.remap(JoueurVIe2);
  // start keeps a source that is already set, so a copy's pointer has to be remapped here.
  map.remap(source);
}
