/*
 * Draws the weapons, what they launch and their small icons as sprites built from circles,
 * capsules, rectangles and polygons. Each Art function hands keptArt a lambda that lays shapes on
 * a local Sprite, and share() turns the finished Sprite into the SpriteRef that comes back. Shapes
 * go down from back to front, so the order of the calls is part of the picture: rims and halos
 * first, highlights last. Where a colour or a radius changes the drawing, it is also passed to
 * keptArt beside the lambda. The helpers at the top supply the curves and stars that the plain
 * shapes cannot make alone.
 */
#include "scenes/WeaponArt.h"

#include <cmath>

#include "scenes/KeptArt.h"

namespace {
// Takes the sprite by move, so the builder's local one must not be used afterwards. The result
// points to a const Sprite, so one holder of a picture cannot change it for the others.
SpriteRef share(Sprite&& s) { return std::make_shared<const Sprite>(std::move(s)); }

const Color kSteel = Color::hex(0xdfe4ec);
// The rim tone: the knife and the lance lay a larger shape in this colour under a smaller one in
// kSteel, and the uncovered margin reads as an outline.
const Color kSteelEdge = Color::hex(0x4f5766);
const Color kWood = Color::hex(0x8a5a2b);
const Color kDarkWood = Color::hex(0x5b3a1e);
const Color kGold = Color::hex(0xf2b705);
const Color kIron = Color::hex(0x3d4450);

// Points on a circle arc, for curved blades and bows.
void arc(std::vector<Vector2>& out, Vector2 centre, float radius, float from, float to, int n) {
  // Angles are in degrees, anticlockwise from +x. The loop includes both ends, so n pieces give n
  // + 1 points, added after whatever the vector already holds; n must be at least 1, as it
  // divides. From 20 to 160 with n = 12, the points stand about 11.7 degrees apart.
  for (int i = 0; i <= n; ++i) {
    float a = (from + (to - from) * i / n) * 3.14159265f / 180;
    out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
}
// A curved band drawn as a chain of capsules, round at both ends.
void band(Sprite& s, Vector2 centre, float radius, float from, float to, float width, Color colour, int n = 12) {
  std::vector<Vector2> p;
  arc(p, centre, radius, from, to, n);
  // Neighbouring capsules share an end point, so their round caps fill the corner that straight
  // pieces would leave open on the outside of the curve.
  for (size_t i = 1; i < p.size(); ++i) s.capsule(p[i - 1], p[i], width * 0.5f, colour);
}

// A band that tapers from `width` at its middle to a point at both ends.
void blade(Sprite& s, Vector2 centre, float radius, float from, float to, float width, Color colour, int n = 12) {
  std::vector<Vector2> p;
  arc(p, centre, radius, from, to, n);
  for (size_t i = 1; i < p.size(); ++i) {
    // The width is taken at the middle of each piece, which keeps the taper the same from both
    // ends. With n = 12 the first piece has t = 0.042 and about 0.35 of the full width, the sixth
    // t = 0.458 and about 0.99. The 0.25 floor keeps the tips from vanishing. Each piece has one
    // width, so a small n shows as steps.
    float t = (static_cast<float>(i) - 0.5f) / static_cast<float>(n);
    float w = width * (0.25f + 0.75f * std::sin(t * 3.14159265f));
    s.capsule(p[i - 1], p[i], w * 0.5f, colour);
  }
}
// A five-pointed star as convex pieces: the inner pentagon and a triangle per point.
void star(Sprite& s, Vector2 centre, float outer, float inner, Color colour) {
  // Ten directions 36 degrees apart, starting straight up: even numbers are the star's points, odd
  // ones the notches between them.
  auto at = [&](int i, float r) {
    float a = (90 + i * 36) * 3.14159265f / 180;
    return Vector2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
  };
  std::vector<Vector2> pentagon;
  for (int i = 1; i < 10; i += 2) pentagon.push_back(at(i, inner));
  s.polygon(pentagon, colour);
  // The first point asks for direction -1, which is 54 degrees, the same as direction 9 (414
  // degrees), so the ring closes without a special case. Each triangle stands on one side of the
  // pentagon.
  for (int i = 0; i < 10; i += 2) s.polygon({at(i - 1, inner), at(i, outer), at(i + 1, inner)}, colour);
}
}  // namespace

namespace Art {

SpriteRef knife() {
  return keptArt([&] {
    Sprite s("knife");
    s.capsule({0, -0.05f}, {0, 0.35f}, 0.08f, kDarkWood);
    s.rect({-0.18f, 0.38f}, {0.18f, 0.46f}, kIron);
    s.polygon({{-0.1f, 0.46f}, {0.12f, 0.46f}, {0.1f, 0.95f}, {-0.02f, 1.25f}, {-0.1f, 0.95f}}, kSteelEdge);
    // The same outline drawn in by 0.04 at the sides and 0.1 at the tip, so the dark rim is
    // thickest at the point. Both tips must stay at x = -0.02 for the rim to look even.
    s.polygon({{-0.06f, 0.5f}, {0.08f, 0.5f}, {0.06f, 0.93f}, {-0.02f, 1.15f}, {-0.06f, 0.93f}}, kSteel);
    return share(std::move(s));
  });
}

SpriteRef knifeSlice(Color side) {
  return keptArt([&] {
    // A thin crescent of light, the shape the slash leaves.
    Sprite s("knife-slice");
    // A copy, because the lambda holds side by reference: setting the alpha on side itself would
    // alter the parameter that is also passed to keptArt.
    Color glow = side;
    glow.a = 0.55f;
    blade(s, {0, -0.4f}, 0.9f, 20, 160, 0.34f, glow);
    // The white core follows the same circle, so it runs along the middle of the glow, and stops
    // 15 degrees short at each end to leave the tips in the side's colour.
    blade(s, {0, -0.4f}, 0.9f, 35, 145, 0.12f, Color(1, 1, 1, 0.9f));
    return share(std::move(s));
  }, side);
}

SpriteRef lance() {
  return keptArt([&] {
    Sprite s("lance");
    s.capsule({0, -0.6f}, {0, 3.0f}, 0.07f, kWood);
    // The slanted binding of the grip: six strokes, from y = -0.4 to 0.35, each rising 0.07 from
    // left to right.
    for (float y = -0.4f; y < 0.4f; y += 0.15f) s.line({-0.08f, y}, {0.08f, y + 0.07f}, 0.03f, kDarkWood);
    s.polygon({{-0.25f, 3.0f}, {0.25f, 3.0f}, {0, 3.7f}}, kSteelEdge);
    s.polygon({{-0.16f, 3.05f}, {0.16f, 3.05f}, {0, 3.58f}}, kSteel);
    s.polygon({{-0.12f, 2.95f}, {0.12f, 2.95f}, {0.0f, 2.7f}}, Color::hex(0xd62828));
    return share(std::move(s));
  });
}

SpriteRef scythe() {
  return keptArt([&] {
    Sprite s("scythe");
    s.capsule({0, -0.3f}, {0, 2.3f}, 0.07f, kDarkWood);
    s.capsule({-0.12f, 1.0f}, {0.18f, 1.0f}, 0.05f, kDarkWood);
    // The curved blade hangs off the top of the snath, sweeping to -x.
    blade(s, {-0.75f, 1.5f}, 0.85f, 15, 175, 0.3f, Color::hex(0xb8c0cc), 14);
    // A highlight towards the outer edge: the blade's middle line is at 0.85 and its thickest part
    // reaches about 1.0, so a thin band at 0.92 lies on the outer half. Both curves need the same
    // centre to stay parallel.
    band(s, {-0.75f, 1.5f}, 0.92f, 25, 170, 0.05f, Color::hex(0xeef2f7), 14);
    s.circle({0, 2.3f}, 0.1f, kIron);
    return share(std::move(s));
  });
}

SpriteRef doubleSword() {
  return keptArt([&] {
    // Two blades back to back from a central grip.
    Sprite s("double-sword");
    s.capsule({0, -0.3f}, {0, 0.3f}, 0.09f, Color::hex(0x3a0ca3));
    s.rect({-0.3f, 0.3f}, {0.3f, 0.42f}, kGold);
    s.rect({-0.3f, -0.42f}, {0.3f, -0.3f}, kGold);
    // The lower blade is the upper one with y negated, which also turns the order of its corners
    // from anticlockwise to clockwise. The polygon fill therefore has to accept both orders.
    for (float sign : {1.0f, -1.0f}) {
      s.polygon({{-0.13f, 0.42f * sign}, {0.13f, 0.42f * sign}, {0.1f, 1.7f * sign}, {0, 2.0f * sign},
                 {-0.1f, 1.7f * sign}},
                kSteelEdge);
      s.polygon({{-0.07f, 0.46f * sign}, {0.07f, 0.46f * sign}, {0.05f, 1.65f * sign}, {0, 1.9f * sign},
                 {-0.05f, 1.65f * sign}},
                Color::hex(0xc7f9ff));
    }
    return share(std::move(s));
  });
}

SpriteRef hammer() {
  return keptArt([&] {
    // The handle along +x, the head across it at the far end.
    Sprite s("hammer");
    s.capsule({-0.1f, 0}, {1.7f, 0}, 0.09f, kWood);
    // Drawn after the handle, whose end at 1.7 lies inside the head, so the wood seems to go into
    // the iron.
    s.roundedRect({1.55f, -0.55f}, {2.25f, 0.55f}, 0.1f, kIron);
    s.roundedRect({1.62f, -0.48f}, {2.18f, 0.48f}, 0.08f, Color::hex(0x6c7686));
    s.rect({1.55f, -0.12f}, {2.25f, 0.12f}, Color::hex(0x8d99ae));
    return share(std::move(s));
  });
}

SpriteRef guitar() {
  return keptArt([&] {
    Sprite s("guitar");
    Color body = Color::hex(0xd62828), dark = Color::hex(0x7a1010);
    // Both dark circles come before both red ones. Finishing one circle at a time would draw the
    // second one's rim across the first one's red, and the two would no longer read as a single
    // body.
    s.circle({0, 0.45f}, 0.62f, dark);
    s.circle({0, 1.2f}, 0.48f, dark);
    s.circle({0, 0.45f}, 0.55f, body);
    s.circle({0, 1.2f}, 0.41f, body);
    s.circle({0, 0.9f}, 0.16f, Color::hex(0x1b1b1b));
    s.rect({-0.07f, 1.3f}, {0.07f, 2.6f}, kDarkWood);
    s.roundedRect({-0.13f, 2.55f}, {0.13f, 2.9f}, 0.05f, Color::hex(0x1b1b1b));
    s.rect({-0.18f, 0.2f}, {0.18f, 0.28f}, Color::hex(0x1b1b1b));
    // The strings go last, over the sound hole and the neck, from the middle of the bridge at y =
    // 0.24 to just inside the headstock, which starts at 2.55.
    for (float x : {-0.04f, 0.0f, 0.04f}) s.line({x, 0.24f}, {x, 2.6f}, 0.012f, Color::hex(0xeeeeee));
    return share(std::move(s));
  });
}

SpriteRef guitarNote(Color colour) {
  return keptArt([&] {
    Sprite s("note");
    s.circle({-0.12f, -0.2f}, 0.2f, colour);
    s.rect({0.02f, -0.2f}, {0.1f, 0.45f}, colour);
    s.polygon({{0.02f, 0.45f}, {0.35f, 0.3f}, {0.35f, 0.18f}, {0.1f, 0.3f}}, colour);
    return share(std::move(s));
  }, colour);
}

SpriteRef wand() {
  return keptArt([&] {
    // Along (-1, -1): the way its spells leave.
    Sprite s("wand");
    // A unit vector, so the multiples below are distances along the wand: d * 1.6 is the rod's
    // end, near (-1.13, -1.13). The small negative start carries the butt a little behind the
    // grip.
    const Vector2 d{-0.7071f, -0.7071f};
    s.capsule(d * -0.1f, d * 1.6f, 0.06f, Color::hex(0x2b2d42));
    s.capsule(d * -0.1f, d * 0.35f, 0.08f, kGold);
    // A star at the tip.
    star(s, d * 1.75f, 0.34f, 0.14f, Color::hex(0xffd60a));
    return share(std::move(s));
  });
}

SpriteRef spellBolt(Color colour) {
  return keptArt([&] {
    Sprite s("spell");
    Color halo = colour;
    halo.a = 0.35f;
    // The faint halo has to be under the solid disc; on top it would tint the colour and the white
    // centre.
    s.circle({0, 0}, 0.42f, halo);
    s.circle({0, 0}, 0.26f, colour);
    s.circle({0, 0}, 0.12f, Color::white());
    return share(std::move(s));
  }, colour);
}

SpriteRef shieldCrate() {
  return keptArt([&] {
    Sprite s("crate");
    s.rect({-0.6f, -0.6f}, {0.6f, 0.6f}, Color::hex(0x6b4226));
    s.rect({-0.5f, -0.5f}, {0.5f, 0.5f}, Color::hex(0xb07d48));
    s.line({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.12f, Color::hex(0x6b4226));
    s.line({-0.5f, 0.5f}, {0.5f, -0.5f}, 0.12f, Color::hex(0x6b4226));
    return share(std::move(s));
  });
}

SpriteRef iceCreamCone() {
  return keptArt([&] {
    Sprite s("cone");
    s.polygon({{0, -0.1f}, {0.42f, 1.1f}, {-0.42f, 1.1f}}, Color::hex(0xd4a373));
    // The cone widens by 0.42 over a height of 1.2, which is 0.35 per unit, and the strokes use
    // the same slope to follow its sides. At y = 0.3 a stroke starts at x = -0.105, just inside
    // the side at -0.14.
    for (float y = 0.3f; y < 1.1f; y += 0.25f)
      s.line({-y * 0.35f, y}, {y * 0.35f, y + 0.15f}, 0.03f, Color::hex(0x9c6644));
    return share(std::move(s));
  });
}

SpriteRef iceCreamScoop(float radius) {
  return keptArt([&] {
    Sprite s("scoop");
    s.circle({0, 0}, radius, Color::hex(0xff8fab));
    s.circle({-radius * 0.3f, radius * 0.3f}, radius * 0.3f, Color::hex(0xffc2d1));
    // Every offset and size scales with the radius, and the details stay inside the main circle:
    // this one reaches about 0.96 of the radius from the centre. The radius asked for is thus the
    // full size of the picture.
    s.circle({radius * 0.2f, radius * 0.75f}, radius * 0.18f, Color::hex(0xd00000));
    return share(std::move(s));
  }, radius);
}

SpriteRef boot(Color side) {
  return keptArt([&] {
    Sprite s("boot");
    s.roundedRect({-0.28f, -0.35f}, {0.28f, 0.45f}, 0.1f, Color::hex(0x3a2618));
    s.roundedRect({-0.28f, -0.55f}, {0.65f, -0.2f}, 0.12f, Color::hex(0x3a2618));
    s.rect({-0.3f, -0.62f}, {0.68f, -0.5f}, Color::hex(0x111111));
    // The only part in the side's colour; the leather and the sole are the same for both fighters.
    s.rect({-0.3f, 0.25f}, {0.3f, 0.38f}, side);
    return share(std::move(s));
  }, side);
}

SpriteRef trainer(Color side) {
  return keptArt([&] {
    Sprite s("trainer");
    s.roundedRect({-0.25f, -0.3f}, {0.25f, 0.2f}, 0.1f, Color::white());
    s.roundedRect({-0.28f, -0.52f}, {0.62f, -0.18f}, 0.14f, side);
    s.rect({-0.3f, -0.6f}, {0.66f, -0.48f}, Color::white());
    s.line({-0.05f, -0.25f}, {0.35f, -0.3f}, 0.04f, Color::white());
    return share(std::move(s));
  }, side);
}

SpriteRef glove(Color side) {
  return keptArt([&] {
    Sprite s("glove");
    s.roundedRect({-0.3f, -0.25f}, {0.3f, 0.35f}, 0.16f, side);
    s.roundedRect({-0.26f, -0.45f}, {0.26f, -0.2f}, 0.06f, Color::white());
    // The thumb, which reaches x = 0.4 and so stands out 0.1 past the glove's edge.
    s.circle({0.28f, 0.05f}, 0.12f, side);
    return share(std::move(s));
  }, side);
}

SpriteRef fist(Color side) {
  return keptArt([&] {
    Sprite s("fist");
    Color glow = side;
    glow.a = 0.4f;
    s.circle({0, 0}, 0.55f, glow);
    s.roundedRect({-0.32f, -0.3f}, {0.32f, 0.32f}, 0.16f, side);
    // Translucent black rather than a fixed tone, so the knuckle line darkens whatever colour the
    // side has.
    s.line({-0.2f, 0.1f}, {0.2f, 0.1f}, 0.05f, Color(0, 0, 0, 0.4f));
    return share(std::move(s));
  }, side);
}

SpriteRef bow() {
  return keptArt([&] {
    // Light wood, so that the side's tint shows on it.
    Sprite s("bow");
    // The circle's centre is far below, so only a shallow arc shows: its top is at y = 0.05, under
    // the grip at the origin, and its ends are near x = 1.15 and -1.15, y = -0.46. No string is
    // part of this picture.
    blade(s, {0, -1.5f}, 1.55f, 42, 138, 0.2f, Color::hex(0xf4ead5), 14);
    s.roundedRect({-0.16f, -0.12f}, {0.16f, 0.14f}, 0.05f, Color::hex(0xd9c7a5));
    return share(std::move(s));
  });
}

SpriteRef arrowShaft() {
  return keptArt([&] {
    // Lies along +x, so that its rotation is its flight direction.
    Sprite s("arrow");
    s.line({-0.7f, 0}, {0.55f, 0}, 0.06f, kWood);
    s.polygon({{0.5f, -0.13f}, {0.85f, 0}, {0.5f, 0.13f}}, kIron);
    // The two feathers are separate polygons that meet on the shaft, since together they form a
    // notched shape that is not convex. They end at -0.85 and the head at 0.85, which puts the
    // origin at mid-length.
    s.polygon({{-0.75f, 0}, {-0.5f, 0}, {-0.62f, 0.18f}, {-0.85f, 0.18f}}, Color::hex(0xe63946));
    s.polygon({{-0.75f, 0}, {-0.5f, 0}, {-0.62f, -0.18f}, {-0.85f, -0.18f}}, Color::hex(0xe63946));
    return share(std::move(s));
  });
}

SpriteRef pistol() {
  return keptArt([&] {
    Sprite s("pistol");
    s.roundedRect({-0.2f, -0.3f}, {0.2f, 0.4f}, 0.07f, Color::hex(0x2b2b2b));
    s.roundedRect({-0.28f, 0.3f}, {0.28f, 1.7f}, 0.08f, Color::hex(0x8d99ae));
    s.roundedRect({-0.2f, 0.36f}, {0.2f, 1.62f}, 0.06f, Color::hex(0x5c677d));
    // The muzzle starts at 1.65, inside the barrel's end at 1.7, so no gap shows between them.
    s.rect({-0.11f, 1.65f}, {0.11f, 1.85f}, Color::hex(0x111111));
    s.circle({0, 0.6f}, 0.09f, Color::hex(0xffd60a));
    return share(std::move(s));
  });
}

SpriteRef bullet(Color glow) {
  return keptArt([&] {
    Sprite s("bullet");
    Color halo = glow;
    halo.a = 0.35f;
    s.circle({0, 0}, 0.3f, halo);
    s.capsule({0, -0.12f}, {0, 0.12f}, 0.12f, glow);
    s.circle({0, 0.05f}, 0.07f, Color::white());
    return share(std::move(s));
  }, glow);
}

SpriteRef fireGlove() {
  return keptArt([&] {
    Sprite s("fire-glove");
    s.roundedRect({-0.3f, -0.2f}, {0.3f, 0.5f}, 0.16f, Color::hex(0xae2012));
    s.roundedRect({-0.26f, -0.42f}, {0.26f, -0.15f}, 0.06f, Color::hex(0x3a0a05));
    // The flames start below the glove's top edge at 0.5 and are drawn over it, so they seem to
    // rise out of it.
    s.polygon({{-0.22f, 0.45f}, {0, 0.95f}, {0.22f, 0.45f}}, Color::hex(0xffb703));
    s.polygon({{-0.1f, 0.48f}, {0, 0.75f}, {0.1f, 0.48f}}, Color::hex(0xfff3b0));
    return share(std::move(s));
  });
}

SpriteRef fireBall(float radius) {
  return keptArt([&] {
    Sprite s("fire-ball");
    // The radius is that of the solid ball; the halo goes half as far again. A radius of 0.4 gives
    // a picture that reaches 0.6 from the centre.
    s.circle({0, 0}, radius * 1.5f, Color::hex(0xff4800, 0.35f));
    s.circle({0, 0}, radius, Color::hex(0xff6d00));
    s.circle({0, 0}, radius * 0.65f, Color::hex(0xffb703));
    s.circle({0, 0}, radius * 0.3f, Color::hex(0xfff3b0));
    return share(std::move(s));
  }, radius);
}

// The icons from here on are drawn again, simpler, instead of shrinking the weapons: each stays
// within about half a unit of the origin on both axes, whatever its weapon's size. They take no
// colour, so both sides get the same one.
SpriteRef knifeIcon() {
  return keptArt([&] {
    Sprite s("icon-knife");
    s.rect({-0.04f, -0.46f}, {0.04f, -0.15f}, kDarkWood);
    s.rect({-0.16f, -0.16f}, {0.16f, -0.1f}, kIron);
    s.polygon({{-0.08f, -0.1f}, {0.1f, -0.1f}, {0.08f, 0.25f}, {-0.02f, 0.46f}, {-0.08f, 0.25f}}, kSteel);
    return share(std::move(s));
  });
}

SpriteRef lanceIcon() {
  return keptArt([&] {
    Sprite s("icon-lance");
    s.line({-0.35f, -0.35f}, {0.2f, 0.2f}, 0.06f, kWood);
    // The base corners lie evenly on either side of (0.2, 0.2), where the shaft ends, so the head
    // sits square on the diagonal.
    s.polygon({{0.12f, 0.28f}, {0.28f, 0.12f}, {0.44f, 0.44f}}, kSteel);
    return share(std::move(s));
  });
}

SpriteRef scytheIcon() {
  return keptArt([&] {
    Sprite s("icon-scythe");
    s.line({0.1f, -0.46f}, {0.1f, 0.4f}, 0.06f, kDarkWood);
    // Eight pieces are enough for a curve this small. The start at 20 degrees puts the blade's
    // root near x = 0.14, against the shaft at 0.1.
    blade(s, {-0.16f, 0.14f}, 0.32f, 20, 175, 0.12f, Color::hex(0xb8c0cc), 8);
    return share(std::move(s));
  });
}

SpriteRef doubleSwordIcon() {
  return keptArt([&] {
    Sprite s("icon-double-sword");
    s.rect({-0.05f, -0.1f}, {0.05f, 0.1f}, Color::hex(0x3a0ca3));
    s.polygon({{-0.06f, 0.1f}, {0.06f, 0.1f}, {0, 0.48f}}, Color::hex(0xc7f9ff));
    s.polygon({{-0.06f, -0.1f}, {0.06f, -0.1f}, {0, -0.48f}}, Color::hex(0xc7f9ff));
    return share(std::move(s));
  });
}

SpriteRef hammerIcon() {
  return keptArt([&] {
    Sprite s("icon-hammer");
    s.rect({-0.04f, -0.46f}, {0.04f, 0.2f}, kWood);
    s.roundedRect({-0.3f, 0.15f}, {0.3f, 0.42f}, 0.05f, Color::hex(0x6c7686));
    return share(std::move(s));
  });
}

SpriteRef guitarIcon() {
  return keptArt([&] {
    Sprite s("icon-guitar");
    s.circle({0, -0.25f}, 0.2f, Color::hex(0xd62828));
    s.circle({0, -0.02f}, 0.15f, Color::hex(0xd62828));
    s.circle({0, -0.1f}, 0.05f, Color::hex(0x1b1b1b));
    s.rect({-0.03f, 0.05f}, {0.03f, 0.46f}, kDarkWood);
    return share(std::move(s));
  });
}

SpriteRef wandIcon() {
  return keptArt([&] {
    Sprite s("icon-wand");
    s.line({-0.35f, -0.4f}, {0.15f, 0.1f}, 0.06f, Color::hex(0x2b2d42));
    // The star is drawn after the rod and placed just past its end, so it hides the cut tip.
    star(s, {0.22f, 0.22f}, 0.2f, 0.08f, Color::hex(0xffd60a));
    return share(std::move(s));
  });
}

SpriteRef iceCreamIcon() {
  return keptArt([&] {
    Sprite s("icon-ice-cream");
    s.polygon({{0, -0.46f}, {0.2f, 0.05f}, {-0.2f, 0.05f}}, Color::hex(0xd4a373));
    s.circle({0, 0.2f}, 0.22f, Color::hex(0xff8fab));
    return share(std::move(s));
  });
}

SpriteRef bootIcon() {
  return keptArt([&] {
    Sprite s("icon-boot");
    s.rect({-0.2f, -0.1f}, {0.05f, 0.4f}, Color::hex(0x3a2618));
    s.roundedRect({-0.2f, -0.35f}, {0.35f, -0.05f}, 0.08f, Color::hex(0x3a2618));
    s.rect({-0.22f, -0.4f}, {0.37f, -0.32f}, Color::hex(0x111111));
    return share(std::move(s));
  });
}

SpriteRef trainerIcon() {
  return keptArt([&] {
    Sprite s("icon-trainer");
    s.roundedRect({-0.2f, -0.1f}, {0.05f, 0.2f}, 0.06f, Color::white());
    s.roundedRect({-0.22f, -0.3f}, {0.36f, -0.05f}, 0.1f, Color::hex(0x00bbf9));
    s.rect({-0.22f, -0.36f}, {0.38f, -0.28f}, Color::white());
    return share(std::move(s));
  });
}

SpriteRef gloveIcon() {
  return keptArt([&] {
    Sprite s("icon-glove");
    s.roundedRect({-0.25f, -0.15f}, {0.25f, 0.35f}, 0.14f, Color::hex(0xd62828));
    s.roundedRect({-0.2f, -0.4f}, {0.2f, -0.12f}, 0.05f, Color::white());
    return share(std::move(s));
  });
}

SpriteRef bowIcon() {
  return keptArt([&] {
    Sprite s("icon-bow");
    blade(s, {0.5f, 0}, 0.62f, 130, 230, 0.1f, kWood, 10);
    // The string sits where the bow ends: 0.5 + 0.62 * cos(130) is about 0.1, with the tips near y
    // = 0.47 and -0.47. A change to the arc's centre, radius or angles has to move this line too.
    s.line({0.1f, 0.46f}, {0.1f, -0.46f}, 0.02f, Color::white());
    s.line({-0.3f, 0}, {0.4f, 0}, 0.04f, kWood);
    s.polygon({{0.36f, -0.07f}, {0.48f, 0}, {0.36f, 0.07f}}, kIron);
    return share(std::move(s));
  });
}

SpriteRef pistolIcon() {
  return keptArt([&] {
    Sprite s("icon-pistol");
    s.roundedRect({-0.35f, 0.05f}, {0.4f, 0.25f}, 0.04f, Color::hex(0x44474f));
    s.roundedRect({-0.35f, -0.35f}, {-0.12f, 0.1f}, 0.04f, Color::hex(0x2b2b2b));
    return share(std::move(s));
  });
}

SpriteRef fireGloveIcon() {
  return keptArt([&] {
    Sprite s("icon-fire-glove");
    s.roundedRect({-0.22f, -0.3f}, {0.22f, 0.15f}, 0.12f, Color::hex(0xae2012));
    // The ball's lower edge is at y = 0.1, below the glove's top at 0.15, so the two overlap and
    // the fire seems to rest on the glove.
    s.circle({0, 0.28f}, 0.18f, Color::hex(0xff6d00));
    s.circle({0, 0.28f}, 0.09f, Color::hex(0xfff3b0));
    return share(std::move(s));
  });
}

}  // namespace Art
