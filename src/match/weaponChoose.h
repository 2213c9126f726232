#pragma once
// Equips both fighters by weapon number (the match manager's weaponB / weaponR, 0 for a
// random weapon) and dresses them with the accessory numbers AccesorieB / AccesorieR.
// A weapon's number is its slot (WeaponSlot.h) plus one: 1 sword ... 16 portal gun.
// Accessories: 1 head, 2 hat, 3 scarf, 4 eyes, 5 spartan, 6 samurai.
#include "engine/core/Component.h"
#include "keys/WeaponSlot.h"

class GameObject;
class GameManager;

class weaponChoose : public ComponentOf<weaponChoose> {
 public:
  static constexpr int WeaponCount = kNumberedWeaponCount;
  static constexpr int AccessoryCount = 6;

  GameManager* SkinChoose = nullptr;  // found by the object name "GameManager"
  bool Player1 = false;               // unused
  // Random picks (weapon number minus one); 16 matches no weapon.
  int Choose1 = WeaponCount, Choose2 = WeaponCount;

  // Weapon parts; left names end in 1 or 11, right ones in 2 or 22.
  GameObject *Sword1 = nullptr, *Sword2 = nullptr;
  GameObject *Marteau11 = nullptr, *Marteau1 = nullptr, *Marteau22 = nullptr, *Marteau2 = nullptr;
  GameObject *Grappin1 = nullptr, *Grappin11 = nullptr, *Grappin2 = nullptr, *Grappin22 = nullptr;
  GameObject *Shoot1 = nullptr, *Shoot2 = nullptr;
  GameObject *Baguette11 = nullptr, *Baguette1 = nullptr, *Baguette22 = nullptr, *Baguette2 = nullptr;
  GameObject *Yoyo1 = nullptr, *Yoyo2 = nullptr;
  GameObject *Arc1 = nullptr, *Arc2 = nullptr;
  GameObject *Boot1 = nullptr, *Boot11 = nullptr, *Boot2 = nullptr, *Boot22 = nullptr;
  GameObject *Punch1 = nullptr, *Punch11 = nullptr, *Punch2 = nullptr, *Punch22 = nullptr;
  GameObject *IceCream1 = nullptr, *IceCream2 = nullptr;
  GameObject *Chaussure1 = nullptr, *Chaussure11 = nullptr, *Chaussure2 = nullptr, *Chaussure22 = nullptr;
  GameObject *Knife1 = nullptr, *Knife2 = nullptr;
  GameObject *Guitare1 = nullptr, *Guitare2 = nullptr;
  GameObject *Katana1 = nullptr, *Katana2 = nullptr;
  GameObject *Bomb1 = nullptr, *Bomb2 = nullptr;
  GameObject *PortalGun1 = nullptr, *PortalGun2 = nullptr;

  // Accessories of the left (Gauche) and the right (Droite) fighter.
  GameObject *TeteGauche = nullptr, *TeteDroite = nullptr;
  GameObject *ChapeauGauche = nullptr, *ChapeauDroite = nullptr;
  GameObject *EcharpeGauche = nullptr, *EcharpeDroite = nullptr;
  GameObject *YeuxGauche = nullptr, *YeuxDroite = nullptr;
  GameObject *SpartanGauche = nullptr, *SpartanDroite = nullptr;
  GameObject *SamuraiGauche = nullptr, *SamuraiDroite = nullptr;

  void start() override;
  void onCloned(const CloneMap& map) override;
};
