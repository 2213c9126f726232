#pragma once
// The map chooser's pictures: picture 0 stands for a random arena, picture k for arena k,
// each a small drawing of the arena's own template (its art, cut to the fight's frame,
// with the two start marks).
#include <vector>

#include "engine/render/Sprite.h"

class World;

// Built once per process from templates made (and destroyed again) in this world.
const std::vector<SpriteRef>& mapPictures(World& world);
