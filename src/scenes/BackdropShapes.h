#pragma once
// Backdrop art cut so that each pixel behind the fight is filled once: opaque pieces that
// never move hide what lies behind them, and a software renderer pays for every layer
// it fills, seen or not.
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"

using Box = std::pair<Vector2, Vector2>;  // min, max

// What is left of a box once the holes are cut out of it, as boxes that do not overlap.
std::vector<Box> boxWithoutHoles(Box box, const std::vector<Box>& holes);

// A row of discs on one line (each an x centre and a radius, in x order, each
// overlapping the next) added to art as the outline of their union: a box where the row
// is solid all along, strips for the rounded tops and bottoms, and nothing that lies
// wholly in one of the hidden boxes. Returns the solid box (nothing when the row is empty).
std::vector<Box> addDiscRow(Sprite& art, const std::vector<Vector2>& discs, float lineY, Color colour,
                            const std::vector<Box>& hidden);

// The same row as a sprite of its own, named `name`, with its solid box. Made once per
// process for each set of arguments and shared after that: arenas are built again for
// every fight, and a row is over a thousand shapes.
struct DiscRowArt {
  SpriteRef art;
  std::vector<Box> solid;
};
DiscRowArt discRowArt(const std::string& name, const std::vector<Vector2>& discs, float lineY, Color colour,
                      const std::vector<Box>& hidden);
