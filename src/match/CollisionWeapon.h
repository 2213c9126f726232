#pragma once
// On every weapon's striking part: pushes what it strikes, drains the opponent's bar by
// the body part struck and stuns the weapon's fighter when two weapons clash. A blade
// left resting on the opponent drains again each second it stays there.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/World.h"

#include <vector>

class GameObject;
class Rigidbody;
class SoundSource;
class barre;
class GameManager;

class CollisionWeapon : public ComponentOf<CollisionWeapon> {
 public:
  GameObject* collision = nullptr;  // hit effect, restarted at the contact point
  Rigidbody* rbAutreCollider = nullptr;
  Rigidbody* Membre = nullptr;  // own body, taken on enable
  float chocpowerWeapon = 1;
  float chocpowerTete = 1;
  float chocpowerMember = 1;
  float chocpowerSmallMember = 1;
  float TimeReCollision = 30;  // steps until the next push
  GameObject* PlayerBout = nullptr;  // steering stunned by a clash
  barre* AutreJoueur = nullptr;
  float DAMAGE = 0;
  int TimeCollision = 0;  // steps until damage may be dealt again
  SoundSource* source = nullptr;
  // The weapon family's own blow on a body; when unset, the game manager's three hits.
  ClipPtr bodyHit;
  GameManager* gManag = nullptr;
  bool OffObjectOnCollision = false;
  // Scene fields nothing reads.
  GameObject* CorpsDeAutreStick = nullptr;
  float attenuation = 0;
  GameObject* Manager = nullptr;
  GameObject* Camera = nullptr;

  CollisionWeapon();

  void onEnable() override;
  void start() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCollisionExit(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;

  void SetGameManager();

 private:
  // Takes the opponent's health a blow on a part with this tag takes.
  void drain(const std::string& tag);
  void restartEffect(Vector2 point, float b, float threshold, float strength);
  void playOneOf(const ClipPtr& a, const ClipPtr& b, const ClipPtr& c, float volume = 1, const ClipPtr& instead = nullptr);
  // The spark effect's own sizes, before a blow's strength scales them.
  bool sparkBaseTaken_ = false;
  float sparkSize_ = 0, sparkSpeedMin_ = 0, sparkSpeedMax_ = 0;
  // The opponent's parts the blade touches now, and the steps each has been touched since
  // it last drained: damage came only when a contact began, so two fighters whose blades
  // rested on each other's legs fought on for minutes without a point lost.
  struct Resting {
    ObjectRef part;
    int steps = 0;
  };
  std::vector<Resting> resting_;
};
