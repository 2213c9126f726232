#pragma once
// On every fighter body part: the struck side's reaction. Weapon hits knock the
// balance out, over-touched parts pass through for a moment, and a computer
// fighter's parts are knocked out by hard hits and drain the person they touch.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GameObject;
class SoundSource;
class PlayerDirection;
class Equilibre;
class Pied;
class Jambe;
class barre;

class skinad : public ComponentOf<skinad> {
 public:
  bool Player1 = false;  // a part of the second fighter
  int layer = 0;
  // invincib and Desactive: change them only in this class, followed by restIfIdle(),
  // which lets the world skip the step while both are spent.
  int invincib = 0;  // contact heat: +20 per fighter contact, -1 per step
  Equilibre* equil = nullptr;
  GameObject* Corps1 = nullptr;
  GameObject* Corps2 = nullptr;
  PlayerDirection* FollowPlayer1 = nullptr;
  bool AiPart = false;
  GameObject* AIParent = nullptr;
  Equilibre* corpsCode1 = nullptr;
  Equilibre* corpsCode2 = nullptr;
  Pied* PiedCode1 = nullptr;
  Pied* PiedCode2 = nullptr;
  Jambe* JambeCode1 = nullptr;
  Jambe* JambeCode2 = nullptr;
  int Desactive = -5;  // steps until a knocked-out computer fighter goes; negative = idle
  GameObject* AIAllBody = nullptr;
  GameObject* BoutAi = nullptr;
  float hauteur = 0;
  barre* JoueurVIe = nullptr;
  barre* JoueurVIe2 = nullptr;
  float ImpactPower = 10;
  SoundSource* source = nullptr;
  ClipPtr CoupStickman1, CoupStickman2, CoupStickman3;
  int randomFrappe = 0;

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void physicsStep() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCloned(const CloneMap& map) override;

 private:
  void restIfIdle();
  void knockBack(const Collision& collision);
};
