#pragma once
// The art of the returning, tethered, bomb and portal weapons, drawn from shapes. Held
// weapons lie along +y from their grip at the origin, as the blades do.
#include "engine/render/Sprite.h"

namespace Art {
SpriteRef boomerangArm(float length, Color tip);  // one arm of the boomerang, from the elbow
SpriteRef grappleGun();                           // the launcher the hook sits on
SpriteRef hookHead(bool open);                    // at rest (closed claws) or flying (open)
SpriteRef yoyo(Color side);
SpriteRef bombInHand();  // the thrower: drawn light, tinted black or white by the behaviour
SpriteRef fuseBomb(float radius);
SpriteRef timeBomb();
SpriteRef needleBomb(float radius);
SpriteRef needle();
SpriteRef portalGun();
SpriteRef portal(Color rim, Color inside);
SpriteRef closedSign();
SpriteRef boomerangIcon();
SpriteRef hookIcon();
SpriteRef yoyoIcon();
SpriteRef bombIcon();
SpriteRef portalGunIcon();
}  // namespace Art
