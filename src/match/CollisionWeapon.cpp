/*
 * Turns a weapon's contacts into lost health, pushes, sparks and sounds. onCollisionEnter handles
 * the moment of contact and records body parts in resting_; physicsStep runs both timers down and
 * drains again for parts still recorded, until onCollisionExit takes them off. Both paths take
 * health through drain and share TimeCollision, while TimeReCollision holds back pushes, sparks
 * and sounds. The game manager, the sound source and the opponent's bar may be null, so they are
 * tested before use.
 */
#include "match/CollisionWeapon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"
#include "match/HitFeedback.h"
#include "match/barre.h"

namespace {
// Cooling after a hit that got past the push timer, in steps.
constexpr float kPushCooldown = 10;
// In steps. Damage needs the timer below zero, so a value of 5 blocks it until the sixth step.
constexpr int kDamageCooldown = 5;
// Steps a blade rests on a part before that part is drained again.
constexpr int kRestingRearm = 50;

bool isBodyPart(const std::string& tag) { return tag == "pointfaible" || tag == "membre" || tag == "Allfaces"; }
}  // namespace

CollisionWeapon::CollisionWeapon() { bindMethod("SetGameManager", &CollisionWeapon::SetGameManager); }

void CollisionWeapon::onEnable() {
  Membre = getComponent<Rigidbody>();
  // Both timers start below zero, so the first contact after enabling counts at once.
  TimeReCollision = -1;
  TimeCollision = -1;
  // Contacts that ended while the weapon was off were never reported to it.
  resting_.clear();
}

void CollisionWeapon::start() {
  if (!source) source = getComponent<SoundSource>();
  if (!source && AllFindGameObjects::instance && AllFindGameObjects::instance->GamplayCamera)
    source = AllFindGameObjects::instance->GamplayCamera->getComponent<SoundSource>();
  // Until this runs gManag may still be null, and hits then play no sound.
  invoke("SetGameManager", 1);
}

void CollisionWeapon::SetGameManager() {
  AllFindGameObjects* registry = AllFindGameObjects::instance;
  if (registry && registry->GameManager) gManag = registry->GameManager->getComponent<GameManager>();
}

void CollisionWeapon::physicsStep() {
  if (gManag && source) source->volume = gManag->Volume;
  TimeReCollision -= 1;
  TimeCollision -= 1;
  // The index moves on only when nothing was erased, because erasing shifts the next part into the
  // same place.
  for (std::size_t i = 0; i < resting_.size();) {
    GameObject* part = resting_[i].part.get();
    if (!part || !part->activeInHierarchy()) {
      resting_.erase(resting_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The count keeps rising while the damage timer blocks, so a part that is due drains as soon
    // as the timer allows. When two parts fall due together, the first restarts the timer and the
    // second waits six steps.
    if (++resting_[i].steps >= kRestingRearm && TimeCollision < 0 && AutreJoueur) {
      drain(part->tag());
      resting_[i].steps = 0;
      TimeCollision = kDamageCooldown;
    }
    ++i;
  }
}

// Callers must have checked AutreJoueur and pass only body tags, since any other tag would count
// as the head. With DAMAGE 6, "pointfaible" takes 4, "membre" 3 and the head 5.
void CollisionWeapon::drain(const std::string& tag) {
  if (tag == "pointfaible")
    AutreJoueur->damage(DAMAGE / 1.5f);
  else if (tag == "membre")
    AutreJoueur->damage(DAMAGE * 0.5f);
  else
    AutreJoueur->damage(DAMAGE / 1.2f);
}

void CollisionWeapon::onCollisionExit(const Collision& hit) {
  for (auto it = resting_.begin(); it != resting_.end(); ++it)
    if (it->part.get() == hit.gameObject) {
      // A part is recorded once for each contact that began, so one exit removes one entry.
      resting_.erase(it);
      return;
    }
}

void CollisionWeapon::restartEffect(Vector2 point, float b, float threshold, float strength) {
  // While the effect is still on, later contacts neither move nor restart it.
  if (b <= threshold || !collision || collision->activeSelf()) return;
  // Harder blows throw bigger, faster sparks. Only sizes and speeds change, never the
  // count, so the sparks take as many random draws as before.
  if (auto* sparks = collision->getComponentInChildren<ParticleSystem>(true)) {
    // The base values are read once; scaling the already scaled ones would compound from blow to
    // blow.
    if (!sparkBaseTaken_) {
      sparkBaseTaken_ = true;
      sparkSize_ = sparks->startSize;
      sparkSpeedMin_ = sparks->startSpeedMin;
      sparkSpeedMax_ = sparks->startSpeedMax;
    }
    // Strength 0 gives 0.6 of the base values and strength 1 gives 1.5.
    const float k = 0.6f + 0.9f * strength;
    sparks->startSize = sparkSize_ * k;
    sparks->startSpeedMin = sparkSpeedMin_ * k;
    sparks->startSpeedMax = sparkSpeedMax_ * k;
  }
  collision->setActive(false);
  collision->setActive(true);
  collision->transform()->setPosition({point.x, point.y, 0});
}

void CollisionWeapon::playOneOf(const ClipPtr& a, const ClipPtr& b, const ClipPtr& c, float volume, const ClipPtr& instead) {
  if (!source) return;
  const ClipPtr* clips[] = {&a, &b, &c};
  // This draw is part of every recorded fight, so it stays even when the weapon's own
  // blow plays instead (its variety comes from the sound's own random source).
  const ClipPtr& pick = *clips[Random::range(0, 3)];
  if (instead)
    source->playOneShot(instead, volume);
  else if (pick)
    source->playOneShot(pick, volume);
}

void CollisionWeapon::onCollisionEnter(const Collision& hit) {
  float v = Membre ? Membre->velocity().length() : 0.0f;
  float b = std::min(10 * v, 200.0f);
  GameObject* other = hit.gameObject;
  const std::string& tag = other->tag();

  const bool body = isBodyPart(tag);
  // Recorded before any timer is looked at, so a contact too early to drain now can still drain by
  // resting.
  if (body) resting_.push_back({other, 0});
  bool tookHealth = false;
  // Tested ahead of the push timer, so a blow can take health without pushing.
  if (TimeCollision < 0 && AutreJoueur && body) {
    drain(tag);
    tookHealth = DAMAGE > 0;
  }
  // What the player sees and hears of the blow; it changes nothing that plays.
  const float strength = HitFeedback::strengthOf(v, tookHealth) + (tag == "Allfaces" && tookHealth ? 0.15f : 0.0f);
  HitFeedback* feedback = HitFeedback::instance;
  // front() below needs at least one contact point, hence the test for an empty list.
  const bool felt = !hit.contacts.empty() && ((tag == "arme" && TimeReCollision < 0) || (body && (tookHealth || TimeReCollision < 0)));
  if (feedback && felt) feedback->hit(other, hit.contacts.front(), strength, tag == "arme");
  // A blow stopped here may already have drained and been felt, but it leaves both timers as they
  // are.
  if (TimeReCollision >= 0) return;

  Vector2 here = transform()->position().xy();
  auto push = [&](Vector2 force) {
    rbAutreCollider = hit.rigidbody;
    if (rbAutreCollider) rbAutreCollider->addForce(force);
  };
  GameManager* m = gManag;

  if (tag == "arme") {
    for (Vector2 p : hit.contacts) {
      if (PlayerBout)
        if (auto* steering = PlayerBout->getComponent<PlayerDirection>()) steering->stunBras = b / 2;
      // b carries over from one contact to the next, and the stun uses it before it is raised.
      // Starting at 20, the first contact stuns for 10 and raises b to 50; the second stuns for 25
      // and raises it to 80.
      b = std::min(b + 30, 80.0f);
      restartEffect(p, b, 15, strength);
      push((p - here).normalized() * b * chocpowerWeapon);
      if (m) playOneOf(m->CoupArme, m->CoupArme2, m->CoupArme3);
    }
    if (OffObjectOnCollision) other->setActive(false);
  } else if (body) {
    bool head = tag == "Allfaces";
    float factor = head ? chocpowerTete : tag == "membre" ? chocpowerMember : chocpowerSmallMember;
    for (Vector2 p : hit.contacts) {
      if (m) playOneOf(m->CoupStickman1, m->CoupStickman2, m->CoupStickman3, 0.6f + 0.4f * std::min(strength, 1.0f), bodyHit);
      // Each contact reworks b, which evens out slow and fast blows: for the head, 0 becomes 50
      // and 200 becomes about 117. A "membre" never gets more than 40.
      if (tag == "pointfaible")
        b = (b + 125) / 3;
      else if (tag == "membre")
        b = std::min((b + 30) / 3, 40.0f);
      else
        b = (b + 150) / 3;
      restartEffect(p, b, 5, strength);
      // Not normalised: a contact far from the blade's origin pushes harder.
      push((p - here) * b * factor);
      if (head && OffObjectOnCollision) other->setActive(false);
    }
    if (!head && OffObjectOnCollision) other->setActive(false);
  }

  // Contacts with tags that are neither weapon nor body part also reach this point and restart
  // both timers.
  TimeReCollision = kPushCooldown;
  TimeCollision = kDamageCooldown;
}

void CollisionWeapon::onCloned(const CloneMap& map) {
  resting_.clear();  // the copy touches nothing yet
  map.remap(collision);
  map.remap(rbAutreCollider);
  map.remap(Membre);
  map.remap(PlayerBout);
  map.remap(AutreJoueur);
  map.remap(source);
  map.remap(gManag);
  map.remap(CorpsDeAutreStick);
  map.remap(Manager);
  map.remap(Camera);
}
