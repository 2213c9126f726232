#pragma once
// What every stick-steered weapon holds the same way: which fighter's it is, the stick
// and the pilot it reads, the power-hit state the stick drives, and the match's sound
// source it plays through. A weapon holds one and keeps the rest its own.
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRef.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "weapons/WeaponControl.h"

class CloneMap;
class JoyStick;
class PlayerDirection;
class SoundSource;
class World;

struct WeaponHandling {
  bool PlayerOneOrTwo = false;  // true: the second fighter's weapon
  JoyStick* joyStick = nullptr;
  Vector2 direction;
  Vector2 Power;  // the last non-zero aim, for the weapons that keep one
  int timeFirsAtt = 0;
  int Cooldown = 0;
  bool PowerhitReady = false;
  bool directionChosen = false;
  bool JoystickOnZero = false;  // a finger is on the stick
  PlayerDirection* DirPlayer = nullptr;
  float maniment = 0;  // the force the stick steers with
  SoundSource* source = nullptr;
  SpriteRef WeaponIcon;  // shown on the special-effect button

  // Start wiring through the registry: the shared sound source when the scene left none,
  // and the steering of the weapon's own fighter.
  void startFromRegistry();
  // The older start wiring by object names: the sound source from "SoundEffect"; with
  // takePilot the second fighter's weapon takes its steering from "bout2".
  void startByName(World& world, bool takePilot);
  void onCloned(const CloneMap& map);

  // Puts the weapon's PlayEffect on the special-effect button (see WeaponControl::offerAbility).
  template <class Weapon>
  void offerAbility(Weapon* weapon) {
    ComponentRef<Weapon> self(weapon);
    WeaponControl::offerAbility(
        DirPlayer,
        [self] {
          if (self) self->PlayEffect();
        },
        WeaponIcon);
  }

  WeaponControl::Trigger trigger() { return {PowerhitReady, directionChosen}; }
  // This step's raw steering vector (refreshes JoystickOnZero).
  Vector2 readSteering() { return WeaponControl::readSteering(PlayerOneOrTwo, DirPlayer, joyStick, JoystickOnZero); }
  // This step's aim from the steering; a non-zero aim is kept as Power.
  void aim() {
    direction = readSteering().normalized();
    if (direction != Vector2{}) Power = direction;
  }
  // Arms or releases the power hit on this step's normalised aim.
  void arm(Vector2 normalisedDirection) {
    WeaponControl::arm(trigger(), normalisedDirection, timeFirsAtt, JoystickOnZero);
  }
};
