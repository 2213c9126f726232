#pragma once
// The weapons' art, drawn from shapes: each weapon lies along +y from its grip at the
// origin (the hammer and the arrow say where they differ), and each has a square icon
// for the menu's picker and the special-effect button.
#include "engine/render/Sprite.h"

namespace Art {

SpriteRef knife();
SpriteRef knifeSlice(Color side);
SpriteRef lance();
SpriteRef scythe();
SpriteRef doubleSword();
// The hammer's handle runs along +x, so that its own up axis is the direction it swings.
SpriteRef hammer();
SpriteRef guitar();
SpriteRef guitarNote(Color colour);
// The wand points along (-1, -1), the way its spells leave.
SpriteRef wand();
SpriteRef spellBolt(Color colour);
SpriteRef shieldCrate();
SpriteRef iceCreamCone();
SpriteRef iceCreamScoop(float radius);
// Boots sit on the shin's lower end, toes towards +x; the glove's fingers point along +y.
SpriteRef boot(Color side);
SpriteRef trainer(Color side);
SpriteRef glove(Color side);
SpriteRef fist(Color side);
// The bow's limbs spread along x and bend forward to +y, where the arrow leaves.
SpriteRef bow();
// The arrow lies along +x, its flight direction.
SpriteRef arrowShaft();
SpriteRef pistol();
SpriteRef bullet(Color glow);
SpriteRef fireGlove();
SpriteRef fireBall(float radius);

SpriteRef knifeIcon();
SpriteRef lanceIcon();
SpriteRef scytheIcon();
SpriteRef doubleSwordIcon();
SpriteRef hammerIcon();
SpriteRef guitarIcon();
SpriteRef wandIcon();
SpriteRef iceCreamIcon();
SpriteRef bootIcon();
SpriteRef trainerIcon();
SpriteRef gloveIcon();
SpriteRef bowIcon();
SpriteRef pistolIcon();
SpriteRef fireGloveIcon();

}  // namespace Art
