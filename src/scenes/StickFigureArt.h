#pragma once
// The game's art, drawn from shapes: fighters, weapons, arena pieces, HUD icons.
#include "engine/render/Sprite.h"

struct FighterPalette {
  Color body;     // limbs and torso
  Color outline;  // the dark rim around every part
  Color face;     // the head's fill
};

FighterPalette bluePalette();
FighterPalette redPalette();

namespace Art {
// A limb or torso segment of the given length and thickness, centred on its origin, vertical.
SpriteRef limb(float length, float thickness, Color fill, Color outline);
// A round head with eyes that look towards +x (the head mirrors itself to look left).
SpriteRef head(float radius, Color fill, Color outline);
SpriteRef deadEyesHead(float radius, Color fill, Color outline);
SpriteRef joint(float radius, Color fill, Color outline);
// Weapons lie along +y from their grip at the origin.
SpriteRef sword(float length);
SpriteRef katana(float length);
SpriteRef disc(float radius, Color fill);
SpriteRef ring(float radius, float thickness, Color color);
SpriteRef box(Vector2 size, Color fill, Color edge, float corner = 0.1f);
SpriteRef arrowDown(float size, Color fill);
SpriteRef flame(float size);
SpriteRef swordIcon();
SpriteRef katanaIcon();
SpriteRef coin(float radius);
SpriteRef homeIcon();
SpriteRef replayIcon();
SpriteRef pauseIcon();
SpriteRef soundIcon();
SpriteRef musicIcon();
// The video mark on anything an advert pays for.
SpriteRef adBadge();
// The art on a pale rim, so that dark weapons (the gun, the bomb, the boot) read on the
// dark tiles; width in the art's units.
SpriteRef sticker(const SpriteRef& art, float width = 0.04f);
}  // namespace Art
