#pragma once
// The skin table shared by the menu figures and the fighters: for every skin, one sprite
// per body-part type (type 0 is the head), the matching outline sprites, and where the
// head sprite sits on a menu figure and on a fighter. The skin index is the position in
// these arrays, the same as the skin button's position on the selection panels.
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"

struct PlayerOutfits {
  std::vector<SpriteRef> _playerBodyparts;  // by body-part type
};

struct PlaySkin {
  std::vector<PlayerOutfits> playerOutfits;
  std::vector<PlayerOutfits> playerOutfitsOutline;
  std::vector<Vector3> positons;          // head sprite on the menu figures
  std::vector<Vector3> _facePosGameplay;  // head sprite on the fighters
  // Skins whose body (not the head) is drawn in the side's colour, blue or red.
  std::vector<bool> sideColoured;
  // What the player calls each skin: on the name card under the figure wearing it.
  std::vector<std::string> names;

  int count() const { return static_cast<int>(playerOutfits.size()); }
  // The skin's name, or an empty one for an index the table does not hold.
  std::string nameOf(int skin) const {
    return skin >= 0 && skin < static_cast<int>(names.size()) ? names[skin] : std::string();
  }
  bool has(int skin, int partType) const {
    return skin >= 0 && skin < count() && partType >= 0 &&
           partType < static_cast<int>(playerOutfits[skin]._playerBodyparts.size());
  }
};
