#pragma once
// A fuse bomb: its life timer (DestroyInTime on the same object) switches it off, and it
// goes off there with its explosion. Every bump into anything but the ground triples the
// time already burnt, so a few quick bumps end the fuse.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class GameObject;
class SoundSource;

class BombExplosion : public ComponentOf<BombExplosion> {
 public:
  GameObject* Explosion = nullptr;  // switched on where the bomb goes off
  SoundSource* source = nullptr;
  ClipPtr PowerAbilityEXPLOSE;

  void start() override;
  void onCollisionEnter(const Collision& collision) override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;
};
