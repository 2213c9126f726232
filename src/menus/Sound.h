#pragma once
// The fight scene's side of the sound and music switches: at start, the stored states
// switch the scene's effect sources and its music source on or off. Every effect source
// of the scene follows the sound switch (the one named here, the match manager's and
// the rest the scene holds, templates included), so "off" silences the whole fight.
#include <vector>

#include "engine/core/Component.h"

class GameManager;
class GameObject;
class SoundSource;

class Sound : public ComponentOf<Sound> {
 public:
  SoundSource* source = nullptr;    // the shared effect source
  SoundSource* BgSource = nullptr;  // the fight's music
  bool val = true;
  bool MusicVal = true;

  void start() override;
  void onCloned(const CloneMap& map) override;

 private:
  GameObject* managerObject_ = nullptr;
  GameManager* manager_ = nullptr;
};
