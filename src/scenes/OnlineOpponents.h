#pragma once
// The online mode's pretend opponents: a dozen names and pictures drawn from shapes.
// The menu's search and the fight scene take the same lists, so that an index means
// the same opponent in both.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

struct OnlineOpponents {
  std::vector<std::string> names;
  std::vector<SpriteRef> pictures;
};

const OnlineOpponents& onlineOpponents();
