#pragma once
// What each item costs in the shop, in coins (docs/prices.md gives the reasons); 0 is free
// from the start.
#include <array>

#include "keys/WeaponSlot.h"

// By weapon slot.
inline constexpr std::array<int, kWeaponSlotCount> kWeaponPrices = {
    0,    300, 450, 600, 750, 450, 600, 300,  // sword hammer hook gun wand yo-yo bow boot
    300,  150, 150, 0,   450, 0,   900, 1200,  // punch ice-cream shoe knife guitar katana bomb portal-gun
    600,  750, 900, 900, 750,                  // lance scythe double-sword fire-glove boomerang
};

// By skin (the skin table's order; docs/prices.md). Unlocks, like the weapons', belong to
// one side's list.
inline constexpr int kSkinCount = 15;
inline constexpr std::array<int, kSkinCount> kSkinPrices = {
    0,   0,   100, 150, 250,  // classic cap scarf shades top-hat
    300, 400, 400, 500, 500,  // ninja robot skeleton spartan samurai
    350, 450, 600, 600, 750,  // pumpkin alien knight viking king
};
