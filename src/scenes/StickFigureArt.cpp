/*
 * Draws the fighters' parts, weapons, plain shapes and button icons out of circles, capsules,
 * lines and polygons. Most functions hand keptArt a lambda that builds the sprite, followed by the
 * values that lambda reads, and return the shared read-only result. Later shapes cover earlier
 * ones, so a dark shape with a smaller bright one after it reads as an outline. Stickers take
 * another path: they start from finished art and are built anew on each call.
 */
#include "scenes/StickFigureArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "scenes/KeptArt.h"

namespace {
SpriteRef share(Sprite&& s) { return std::make_shared<const Sprite>(std::move(s)); }
}  // namespace

FighterPalette bluePalette() { return {Color::hex(0x2d7ff9), Color::hex(0x0b1f44), Color::hex(0xe8f1ff)}; }
FighterPalette redPalette() { return {Color::hex(0xf0433a), Color::hex(0x3d0b09), Color::hex(0xffece9)}; }

namespace Art {

SpriteRef limb(float length, float thickness, Color fill, Color outline) {
  return keptArt([&] {
    float half = length * 0.5f;
    float r = thickness * 0.5f;
    // Pulling the ends in by the radius makes the length run from tip to tip: length 1 and
    // thickness 0.2 put them at -0.4 and 0.4, and the caps reach 0.5. The length must be at least
    // the thickness, or the ends cross over and the limb comes out longer than asked.
    Sprite s("limb");
    s.capsule({0, -half + r}, {0, half - r}, r, outline);
    s.capsule({0, -half + r}, {0, half - r}, r * 0.62f, fill);
    return share(std::move(s));
  }, length, thickness, fill, outline);
}

SpriteRef head(float radius, Color fill, Color outline) {
  return keptArt([&] {
    Sprite s("head");
    s.circle({0, 0}, radius, outline).circle({0, 0}, radius * 0.86f, fill);
    // Eyes and a determined brow, looking right.
    Color eye = Color::hex(0x15171c);
    s.circle({radius * 0.28f, radius * 0.12f}, radius * 0.13f, eye);
    // The farther eye is slightly smaller, which turns the face to the side. Sizes are fractions
    // of the radius, so the face keeps its proportions at any size.
    s.circle({radius * 0.62f, radius * 0.12f}, radius * 0.11f, eye);
    s.line({radius * 0.12f, radius * 0.42f}, {radius * 0.5f, radius * 0.32f}, radius * 0.09f, eye);
    s.line({radius * 0.35f, -radius * 0.38f}, {radius * 0.66f, -radius * 0.3f}, radius * 0.07f, eye);
    return share(std::move(s));
  }, radius, fill, outline);
}

SpriteRef deadEyesHead(float radius, Color fill, Color outline) {
  return keptArt([&] {
    Sprite s("head-dead");
    s.circle({0, 0}, radius, outline).circle({0, 0}, radius * 0.86f, fill);
    Color eye = Color::hex(0x15171c);
    // The crosses sit on the same centres as the eyes in head(), so swapping the two sprites at
    // equal radius leaves the gaze in place.
    for (float cx : {radius * 0.28f, radius * 0.62f}) {
      float d = radius * 0.12f;
      s.line({cx - d, radius * 0.12f - d}, {cx + d, radius * 0.12f + d}, radius * 0.06f, eye);
      s.line({cx - d, radius * 0.12f + d}, {cx + d, radius * 0.12f - d}, radius * 0.06f, eye);
    }
    return share(std::move(s));
  }, radius, fill, outline);
}

// The fill ratio matches limb(), so a joint whose radius is half a limb's thickness has a rim of
// the same width.
SpriteRef joint(float radius, Color fill, Color outline) {
  return keptArt([&] {
    Sprite s("joint");
    s.circle({0, 0}, radius, outline).circle({0, 0}, radius * 0.62f, fill);
    return share(std::move(s));
  }, radius, fill, outline);
}

// The origin lies in the grip and the tip at y = length; only the blade stretches. The length must
// be above 1, or the centre line from 0.6 to length - 0.4 has no room.
SpriteRef sword(float length) {
  return keptArt([&] {
    Sprite s("sword");
    Color steel = Color::hex(0xd7dde8), edge = Color::hex(0x59606e), gold = Color::hex(0xf2b705);
    Color grip = Color::hex(0x5b3a1e);
    s.capsule({0, -0.1f}, {0, 0.35f}, 0.09f, grip);
    s.roundedRect({-0.38f, 0.38f}, {0.38f, 0.52f}, 0.06f, gold);
    s.polygon({{-0.16f, 0.52f}, {0.16f, 0.52f}, {0.13f, length - 0.35f}, {0, length}, {-0.13f, length - 0.35f}}, edge);
    s.polygon({{-0.1f, 0.56f}, {0.1f, 0.56f}, {0.08f, length - 0.38f}, {0, length - 0.08f}, {-0.08f, length - 0.38f}},
              steel);
    s.line({0, 0.6f}, {0, length - 0.4f}, 0.03f, edge);
    s.circle({0, -0.14f}, 0.11f, gold);
    return share(std::move(s));
  }, length);
}

SpriteRef katana(float length) {
  return keptArt([&] {
    Sprite s("katana");
    Color steel = Color::hex(0xeef2f7), edge = Color::hex(0x4a5160), wrap = Color::hex(0x1f1f2e);
    Color guard = Color::hex(0x2b2b2b);
    s.capsule({0, -0.15f}, {0, 0.55f}, 0.075f, wrap);
    // Four slanted wraps, starting at -0.05, 0.11, 0.27 and 0.43. The last one ends at 0.51, still
    // on the grip.
    for (float y = -0.05f; y < 0.55f; y += 0.16f) s.line({-0.07f, y}, {0.07f, y + 0.08f}, 0.03f, Color::hex(0xc9a227));
    s.circle({0, 0.62f}, 0.2f, guard);
    // A gently curved single-edged blade.
    s.polygon({{-0.08f, 0.66f}, {0.09f, 0.66f}, {0.16f, length * 0.55f}, {0.14f, length - 0.3f}, {0.02f, length},
               {-0.04f, length - 0.3f}, {-0.02f, length * 0.55f}},
              edge);
    // The bow sits at 55% of the length, while the tip's shoulders stay a fixed distance from the
    // end. At length 2 these are 1.1 and 1.68; below about 1.3 the bow would fall under the
    // blade's base at 0.7 and fold the outline.
    s.polygon({{-0.04f, 0.7f}, {0.06f, 0.7f}, {0.12f, length * 0.55f}, {0.1f, length - 0.32f}, {0.02f, length - 0.08f},
               {0.0f, length - 0.32f}, {0.02f, length * 0.55f}},
              steel);
    return share(std::move(s));
  }, length);
}

SpriteRef disc(float radius, Color fill) {
  return keptArt([&] {
    Sprite s("disc");
    s.circle({0, 0}, radius, fill);
    return share(std::move(s));
  }, radius, fill);
}

SpriteRef ring(float radius, float thickness, Color color) {
  return keptArt([&] {
    Sprite s("ring");
    s.ring({0, 0}, radius, thickness, color);
    return share(std::move(s));
  }, radius, thickness, color);
}

SpriteRef box(Vector2 size, Color fill, Color edge, float corner) {
  return keptArt([&] {
    Vector2 h = size * 0.5f;
    Vector2 inset{0.08f, 0.08f};
    Sprite s("box");
    // The fill loses 0.08 on each side, so a 1 by 0.5 box gets a 0.84 by 0.34 face; both sides
    // must exceed 0.16. The clamp keeps a corner under 0.04 from turning negative.
    s.roundedRect(-h, h, corner, edge).roundedRect(-h + inset, h - inset, std::max(0.0f, corner - 0.04f), fill);
    return share(std::move(s));
  }, size, fill, edge, corner);
}

SpriteRef arrowDown(float size, Color fill) {
  return keptArt([&] {
    Sprite s("arrow");
    s.polygon({{-size * 0.5f, size * 0.5f}, {size * 0.5f, size * 0.5f}, {0, -size * 0.5f}}, fill);
    return share(std::move(s));
  }, size, fill);
}

SpriteRef flame(float size) {
  return keptArt([&] {
    Sprite s("flame");
    // The layers are translucent and shine through each other, growing more opaque towards the
    // small, raised core.
    s.circle({0, 0}, size * 0.5f, Color::hex(0xff6b00, 0.55f));
    s.circle({0, size * 0.1f}, size * 0.32f, Color::hex(0xffb703, 0.8f));
    s.circle({0, size * 0.18f}, size * 0.16f, Color::hex(0xfff3b0, 0.9f));
    return share(std::move(s));
  }, size);
}

// Icons lie on the diagonal: the longest line a square tile has, so a blade reads
// at a thumb's width.
namespace {
constexpr float kIconTurn = -40;
// Lets icons be written upright and turned clockwise point by point: a tip at (0, 0.53) lands near
// (0.34, 0.41), up and to the right.
Vector2 d(float x, float y) { return Vector2{x, y}.rotated(kIconTurn); }
std::vector<Vector2> d(std::initializer_list<Vector2> points) {
  std::vector<Vector2> out;
  for (Vector2 p : points) out.push_back(p.rotated(kIconTurn));
  return out;
}
// A thick arc from one angle to another (degrees, anticlockwise) as one outline.
std::vector<Vector2> arcBand(Vector2 centre, float radius, float thickness, float from, float to) {
  std::vector<Vector2> outer, inner;
  // One step per ten degrees, at least six. The replay arc from 50 to 320 takes 27 steps, so 28
  // points on each edge.
  const int steps = std::max(6, static_cast<int>(std::fabs(to - from) / 10));
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    const Vector2 u = Vector2{1, 0}.rotated(a);
    outer.push_back(centre + u * (radius + thickness * 0.5f));
    inner.push_back(centre + u * (radius - thickness * 0.5f));
  }
  // The inner edge is added in reverse, so the outline goes out along one side and back along the
  // other without crossing itself.
  outer.insert(outer.end(), inner.rbegin(), inner.rend());
  return outer;
}
}  // namespace

SpriteRef swordIcon() {
  return keptArt([&] {
    Sprite s("icon-sword");
    const Color steel = Color::hex(0xeef2f7), fuller = Color::hex(0x9aa4b5), gold = Color::hex(0xf2b705);
    // Unlike sword(), the icon is centred on the origin, from 0.53 at the tip to about -0.515 at
    // the pommel, so the turn keeps it in the middle of its tile.
    s.polygon(d({{-0.08f, -0.12f}, {0.08f, -0.12f}, {0.08f, 0.4f}, {0, 0.53f}, {-0.08f, 0.4f}}), steel);
    s.line(d(0, -0.08f), d(0, 0.4f), 0.03f, fuller);
    s.line(d(-0.21f, -0.15f), d(0.21f, -0.15f), 0.09f, gold);
    s.line(d(0, -0.19f), d(0, -0.4f), 0.1f, Color::hex(0x8a5a2b));
    s.circle(d(0, -0.44f), 0.075f, gold);
    return share(std::move(s));
  });
}

SpriteRef katanaIcon() {
  return keptArt([&] {
    Sprite s("icon-katana");
    const Color steel = Color::hex(0xeef2f7), temper = Color::hex(0xb8c4d6);
    // A long single edge that bows gently back towards its tip.
    s.polygon(d({{-0.05f, -0.12f}, {0.06f, -0.12f}, {0.09f, 0.2f}, {0.08f, 0.42f}, {0.02f, 0.55f}, {-0.01f, 0.42f},
                 {0.0f, 0.2f}}),
              steel);
    s.line(d(0.045f, -0.08f), d(0.055f, 0.4f), 0.025f, temper);
    // The round guard and the wrapped grip.
    s.circle(d(0.005f, -0.15f), 0.11f, Color::hex(0xc9a227)).circle(d(0.005f, -0.15f), 0.075f, Color::hex(0x2b2b2b));
    s.line(d(0.005f, -0.22f), d(0.005f, -0.48f), 0.1f, Color::hex(0x26263a));
    // Three wraps, at -0.26, -0.33 and -0.40; the last ends at -0.44, short of the grip's end.
    for (float y = -0.26f; y > -0.46f; y -= 0.07f)
      s.line(d(-0.04f, y), d(0.05f, y - 0.04f), 0.025f, Color::hex(0xc9a227));
    return share(std::move(s));
  });
}

SpriteRef coin(float radius) {
  return keptArt([&] {
    Sprite s("coin");
    s.circle({0, 0}, radius, Color::hex(0xb8860b)).circle({0, 0}, radius * 0.8f, Color::hex(0xffd23f));
    s.rect({-radius * 0.12f, -radius * 0.45f}, {radius * 0.12f, radius * 0.45f}, Color::hex(0xb8860b));
    return share(std::move(s));
  }, radius);
}

SpriteRef homeIcon() {
  return keptArt([&] {
    Sprite s("icon-home");
    const Color c = Color::white();
    s.rect({0.17f, 0.14f}, {0.3f, 0.42f}, c);  // chimney
    s.polygon({{-0.48f, 0.04f}, {0, 0.46f}, {0.48f, 0.04f}}, c);
    // The walls rise 0.02 above the roof's base, so no seam shows between the two white shapes.
    s.rect({-0.32f, -0.42f}, {0.32f, 0.06f}, c);
    s.roundedRect({-0.1f, -0.42f}, {0.1f, -0.1f}, 0.04f, Color::hex(0x1b2a41));
    return share(std::move(s));
  });
}

SpriteRef replayIcon() {
  return keptArt([&] {
    // A round arrow going back to its start: one thick arc and a clear head.
    Sprite s("icon-replay");
    const Color c = Color::white();
    // The arc leaves a quarter circle open, from 320 round to 50, for the arrowhead.
    const float r = 0.3f, from = 50, to = 320;
    s.polygon(arcBand({0, 0}, r, 0.12f, from, to), c);
    const Vector2 at = Vector2{1, 0}.rotated(from) * r;
    // The head's base lies across the band and its tip points clockwise into the gap. At 0.34 wide
    // against the band's 0.12, it stands out clearly.
    const Vector2 out = Vector2{1, 0}.rotated(from), along = Vector2{1, 0}.rotated(from - 90);
    s.polygon({at + out * 0.17f, at + along * 0.2f, at - out * 0.17f}, c);
    return share(std::move(s));
  });
}

SpriteRef pauseIcon() {
  return keptArt([&] {
    Sprite s("icon-pause");
    s.roundedRect({-0.27f, -0.32f}, {-0.07f, 0.32f}, 0.05f, Color::white());
    s.roundedRect({0.07f, -0.32f}, {0.27f, 0.32f}, 0.05f, Color::white());
    return share(std::move(s));
  });
}

SpriteRef soundIcon() {
  return keptArt([&] {
    Sprite s("icon-sound");
    const Color c = Color::white();
    s.rect({-0.42f, -0.13f}, {-0.2f, 0.13f}, c);
    s.polygon({{-0.22f, -0.13f}, {0.04f, -0.36f}, {0.04f, 0.36f}, {-0.22f, 0.13f}}, c);
    // Both waves are centred on the cone's mouth at x = 0.04, so they spread evenly from it.
    s.polygon(arcBand({0.04f, 0}, 0.2f, 0.07f, -45, 45), c);
    s.polygon(arcBand({0.04f, 0}, 0.36f, 0.07f, -45, 45), c);
    return share(std::move(s));
  });
}

SpriteRef musicIcon() {
  return keptArt([&] {
    Sprite s("icon-music");
    const Color c = Color::white();
    s.circle({-0.22f, -0.3f}, 0.13f, c).circle({0.26f, -0.2f}, 0.13f, c);
    s.rect({-0.13f, -0.3f}, {-0.06f, 0.36f}, c);
    s.rect({0.35f, -0.2f}, {0.42f, 0.46f}, c);
    // The beam climbs 0.1 from left to right, as the second note sits 0.1 higher, and it covers
    // both stem tops by 0.02.
    s.polygon({{-0.13f, 0.26f}, {0.42f, 0.36f}, {0.42f, 0.48f}, {-0.13f, 0.38f}}, c);
    return share(std::move(s));
  });
}

SpriteRef adBadge() {
  return keptArt([&] {
    // A play mark and "AD" would be text; the mark alone is the video.
    Sprite s("icon-ad");
    s.roundedRect({-0.5f, -0.34f}, {0.5f, 0.34f}, 0.12f, Color::hex(0x0d1117));
    s.roundedRect({-0.45f, -0.29f}, {0.45f, 0.29f}, 0.09f, Color::hex(0x38b000));
    // The triangle reaches further right than left because its weight lies near the flat side; its
    // centroid falls almost on the origin.
    s.polygon({{-0.12f, -0.17f}, {0.2f, 0}, {-0.12f, 0.17f}}, Color::white());
    return share(std::move(s));
  });
}

SpriteRef sticker(const SpriteRef& art, float width) {
  // Missing art passes through as null, so the outline is only asked of a real sprite.
  if (!art) return art;
  return share(art->withOutline(width, Color(0.93f, 0.95f, 1, 0.92f)));
}

}  // namespace Art
