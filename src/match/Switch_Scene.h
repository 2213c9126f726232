#pragma once
// Loads the scene Name after Delay seconds of game time (a pause holds it).
#include <string>

#include "engine/core/Component.h"

class Switch_Scene : public ComponentOf<Switch_Scene> {
 public:
  float Delay = 0;
  std::string Name;

  Switch_Scene();

  void start() override;
  void LoadScene();
};
