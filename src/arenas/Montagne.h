#pragma once
// A mound that grows out of the ground each time it is switched on, fast at first and
// settling at ten times Maxtaille; switched off it is gone and starts again from 0.
#include <string>

#include "engine/core/Component.h"

class GameObject;
class SoundSource;

class Montagne : public ComponentOf<Montagne> {
 public:
  float taille = 0;
  float Maxtaille = 0.1f;
  bool HasSound = false;
  SoundSource* source = nullptr;
  std::string PowerAbility = "whoosh";  // clip name in the built-in bank

  void start() override;
  void onEnable() override;
  void physicsStep() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

 private:
  SoundSource* effectSource() const;
};
