/*
 * Draws the gadget weapons, their projectiles and their menu icons from plain shapes, in
 * coordinates around each sprite's origin. Every function hands keptArt a lambda that paints a
 * sprite, followed by the arguments the picture depends on, so a new parameter must be added to
 * that list too. Shapes are painted in call order, which is why dark outlines come before the
 * lighter fills laid over them. The lambdas capture by reference and are valid only while the call
 * that made them is running.
 */
#include "scenes/GadgetArt.h"

#include <cmath>
#include <memory>

#include "scenes/KeptArt.h"

namespace {
// Moves the finished sprite into shared, read-only storage, so no holder can alter a drawing that
// others may be using.
SpriteRef share(Sprite&& s) { return std::make_shared<const Sprite>(std::move(s)); }

const Color kWood = Color::hex(0xc8843a), kWoodDark = Color::hex(0x6b3d12);
const Color kIron = Color::hex(0x2a2d34), kSteel = Color::hex(0xb9c2cf), kSteelDark = Color::hex(0x4a5160);
const Color kBombBlack = Color::hex(0x1d1f26), kShine = Color::hex(0x8a90a0);
const Color kFuse = Color::hex(0xd9b26f), kSpark = Color::hex(0xffd23f);

// Shared by the fuse bomb, the needle bomb and the bomb icon. Positions and radii scale with r, so
// the second disc leaves a dark rim of 12% of r; the cap's corner radius stays at 0.04. The cap
// spans 0.8r to 1.1r above the centre and so overlaps the rim without a gap.
void bombBody(Sprite& s, Vector2 at, float r) {
  s.circle(at, r, Color::hex(0x05060a));
  s.circle(at, r * 0.88f, kBombBlack);
  s.circle(at + Vector2(-r * 0.35f, r * 0.35f), r * 0.22f, kShine);
  s.roundedRect(at + Vector2(-r * 0.3f, r * 0.8f), at + Vector2(r * 0.3f, r * 1.1f), 0.04f, kSteelDark);
}
}  // namespace

namespace Art {

SpriteRef boomerangArm(float length, Color tip) {
  return keptArt([&] {
    Sprite s("boomerang-arm");
    s.capsule({0, 0}, {0, length}, 0.22f, kWoodDark);
    s.capsule({0, 0}, {0, length}, 0.16f, kWood);
    // The coloured tip covers the last 28% of the arm: with length 1 it starts at 0.72. It is
    // thinner than the wood, which stays visible along its edges.
    s.capsule({0, length * 0.72f}, {0, length}, 0.12f, tip);
    return share(std::move(s));
  }, length, tip);
}

SpriteRef grappleGun() {
  return keptArt([&] {
    Sprite s("grapple-gun");
    s.roundedRect({-0.12f, -0.25f}, {0.12f, 0.35f}, 0.05f, kWoodDark);
    s.roundedRect({-0.2f, 0.3f}, {0.2f, 1.1f}, 0.08f, kSteelDark);
    s.roundedRect({-0.14f, 0.36f}, {0.14f, 1.04f}, 0.06f, kSteel);
    // Draws four grooves, at 0.45, 0.59, 0.73 and 0.87; the next would be at 1.01, past the limit,
    // so they all stay within the steel plate that ends at 1.04.
    for (float y = 0.45f; y < 1.0f; y += 0.14f) s.line({-0.14f, y}, {0.14f, y}, 0.03f, kSteelDark);
    return share(std::move(s));
  });
}

SpriteRef hookHead(bool open) {
  return keptArt([&] {
    Sprite s(open ? "hook-open" : "hook-closed");
    s.capsule({0, -0.15f}, {0, 0.35f}, 0.09f, kSteelDark);
    // Spread sets the elbow's distance from the centre, and the tip bends back to 55% of it. Open
    // gives elbows at 0.42 and tips at 0.231; closed gives 0.2 and 0.11.
    float spread = open ? 0.42f : 0.2f;
    for (float side : {-1.0f, 1.0f}) {
      Vector2 elbow{side * spread, 0.3f}, tip{side * spread * 0.55f, 0.58f};
      // Each claw is stroked twice, first dark and then in steel at half the width, which leaves
      // an outline on both sides.
      s.line({0, 0.3f}, elbow, 0.1f, kSteelDark).line(elbow, tip, 0.08f, kSteelDark);
      s.line({0, 0.3f}, elbow, 0.05f, kSteel).line(elbow, tip, 0.04f, kSteel);
    }
    s.line({0, 0.3f}, {0, 0.62f}, 0.08f, kSteel);
    return share(std::move(s));
  }, open);
}

SpriteRef yoyo(Color side) {
  return keptArt([&] {
    Sprite s("yoyo");
    s.circle({0, 0}, 0.42f, Color::hex(0x101218));
    s.circle({0, 0}, 0.36f, side);
    // The ring is partly transparent, so the side colour shows through it.
    s.ring({0, 0}, 0.24f, 0.05f, Color(1, 1, 1, 0.7f));
    s.circle({0, 0}, 0.08f, Color::hex(0x101218));
    return share(std::move(s));
  }, side);
}

SpriteRef bombInHand() {
  return keptArt([&] {
    Sprite s("bomb-thrower");
    s.capsule({0, -0.1f}, {0, 0.3f}, 0.1f, Color::hex(0xd0d4dc));
    // The ball's lower edge is at 0.8 - 0.5 = 0.3, exactly where the handle ends, so the two meet.
    s.circle({0, 0.8f}, 0.5f, Color::hex(0x9aa0ac));
    s.circle({0, 0.8f}, 0.44f, Color::hex(0xe8ebf0));
    s.circle({-0.16f, 0.96f}, 0.1f, Color::white());
    s.line({0.2f, 1.22f}, {0.38f, 1.45f}, 0.07f, Color::hex(0xb0b4bc));
    return share(std::move(s));
  });
}

SpriteRef fuseBomb(float radius) {
  return keptArt([&] {
    Sprite s("bomb");
    bombBody(s, {0, 0}, radius);
    // The fuse starts at 1.05 radii, just inside the cap's top at 1.1, so no gap opens at any
    // size. Its width does not scale.
    s.line({0, radius * 1.05f}, {radius * 0.35f, radius * 1.5f}, 0.06f, kFuse);
    return share(std::move(s));
  }, radius);
}

SpriteRef timeBomb() {
  return keptArt([&] {
    Sprite s("time-bomb");
    s.roundedRect({-0.55f, -0.4f}, {0.55f, 0.4f}, 0.1f, Color::hex(0x05060a));
    // Inset by 0.06 on each side, which leaves the dark box below showing as an even border.
    s.roundedRect({-0.49f, -0.34f}, {0.49f, 0.34f}, 0.08f, Color::hex(0x8b1e1e));
    // The screen the count is written on.
    s.roundedRect({-0.32f, -0.2f}, {0.32f, 0.22f}, 0.05f, Color::hex(0x0d120d));
    s.line({-0.55f, 0.3f}, {-0.2f, 0.55f}, 0.05f, Color::hex(0xf2b705));
    s.line({0.55f, 0.3f}, {0.2f, 0.55f}, 0.05f, Color::hex(0x2d7ff9));
    return share(std::move(s));
  });
}

SpriteRef needleBomb(float radius) {
  return keptArt([&] {
    Sprite s("needle-bomb");
    bombBody(s, {0, 0}, radius);
    // The ring follows the radius but keeps a fixed width, so it looks heavier on a small bomb.
    s.ring({0, 0}, radius * 0.55f, 0.05f, Color::hex(0xff4d4d, 0.8f));
    return share(std::move(s));
  }, radius);
}

SpriteRef needle() {
  return keptArt([&] {
    Sprite s("needle");
    // The stroke starts at the origin, so turning the object swings the glowing tip around that
    // point.
    s.line({0, 0}, {0.12f, 0.35f}, 0.06f, kFuse);
    s.circle({0.12f, 0.38f}, 0.09f, Color::hex(0xff6b00));
    s.circle({0.12f, 0.38f}, 0.05f, kSpark);
    return share(std::move(s));
  });
}

SpriteRef portalGun() {
  return keptArt([&] {
    Sprite s("portal-gun");
    s.roundedRect({-0.13f, -0.25f}, {0.13f, 0.3f}, 0.05f, Color::hex(0x3a3f4b));
    s.roundedRect({-0.28f, 0.25f}, {0.28f, 0.95f}, 0.14f, Color::hex(0xeef2f7));
    s.roundedRect({-0.18f, 0.9f}, {0.18f, 1.25f}, 0.06f, Color::hex(0x3a3f4b));
    // The blue and orange are the same two colours as the rings of portalGunIcon; change them
    // together.
    s.circle({0, 0.6f}, 0.16f, Color::hex(0x00b4ff));
    s.circle({0, 0.6f}, 0.08f, Color::hex(0xff8c1a));
    return share(std::move(s));
  });
}

SpriteRef portal(Color rim, Color inside) {
  return keptArt([&] {
    Sprite s("portal");
    // An upright oval built from rings squeezed by the object's scale would blur the rim:
    // drawn as a polygon instead.
    std::vector<Vector2> outer, inner;
    // Takes 32 points at steps of 11.25 degrees and does not repeat the first one at the end. At i
    // = 8 the angle is a quarter turn, giving the outer point (0, 1.35) and the inner (0, 1.12).
    for (int i = 0; i < 32; ++i) {
      float a = static_cast<float>(i) / 32 * 2 * 3.14159265f;
      outer.push_back({std::cos(a) * 0.75f, std::sin(a) * 1.35f});
      inner.push_back({std::cos(a) * 0.55f, std::sin(a) * 1.12f});
    }
    s.polygon(outer, rim);
    // Painted over the outer oval, leaving a rim 0.20 wide at the sides and 0.23 at the top. A
    // see-through inside colour would let the rim colour show.
    s.polygon(inner, inside);
    return share(std::move(s));
  }, rim, inside);
}

SpriteRef closedSign() {
  return keptArt([&] {
    Sprite s("portal-closed");
    s.circle({0, 0}, 0.42f, Color::hex(0x1d1f26, 0.9f));
    // The strokes end about 0.31 from the centre, well within the disc's radius of 0.42.
    s.line({-0.22f, -0.22f}, {0.22f, 0.22f}, 0.12f, Color::white());
    s.line({-0.22f, 0.22f}, {0.22f, -0.22f}, 0.12f, Color::white());
    return share(std::move(s));
  });
}

// The icons are laid out around the origin, not upward from a grip. Here both arms share the point
// (0.05, 0.3), which forms the elbow.
SpriteRef boomerangIcon() {
  return keptArt([&] {
    Sprite s("icon-boomerang");
    s.capsule({-0.32f, -0.3f}, {0.05f, 0.3f}, 0.12f, kWood);
    s.capsule({0.05f, 0.3f}, {0.38f, -0.22f}, 0.12f, kWood);
    return share(std::move(s));
  });
}

SpriteRef hookIcon() {
  return keptArt([&] {
    Sprite s("icon-hook");
    s.line({-0.4f, -0.4f}, {0.05f, 0.05f}, 0.05f, kFuse);
    s.line({0.05f, 0.05f}, {0.3f, 0.3f}, 0.1f, kSteel);
    s.line({0.3f, 0.3f}, {0.1f, 0.45f}, 0.08f, kSteel);
    s.line({0.3f, 0.3f}, {0.45f, 0.1f}, 0.08f, kSteel);
    return share(std::move(s));
  });
}

SpriteRef yoyoIcon() {
  return keptArt([&] {
    Sprite s("icon-yoyo");
    // The string runs down to 0.05, below the disc's top edge at 0.18, so the disc painted next
    // hides its end.
    s.line({0, 0.48f}, {0, 0.05f}, 0.04f, Color::white());
    s.circle({0, -0.12f}, 0.3f, Color::hex(0x00d4ff));
    s.circle({0, -0.12f}, 0.08f, Color::hex(0x101218));
    return share(std::move(s));
  });
}

SpriteRef bombIcon() {
  return keptArt([&] {
    Sprite s("icon-bomb");
    // The body sits a little left and low, which leaves the upper right for the fuse and spark.
    bombBody(s, {-0.05f, -0.08f}, 0.32f);
    s.line({0, 0.3f}, {0.2f, 0.42f}, 0.05f, kFuse);
    s.circle({0.24f, 0.45f}, 0.07f, kSpark);
    return share(std::move(s));
  });
}

SpriteRef portalGunIcon() {
  return keptArt([&] {
    Sprite s("icon-portal-gun");
    s.ring({-0.18f, 0}, 0.22f, 0.09f, Color::hex(0x00b4ff));
    // The rings overlap slightly around the middle, and the orange one, painted second, lies on
    // top.
    s.ring({0.2f, 0}, 0.22f, 0.09f, Color::hex(0xff8c1a));
    return share(std::move(s));
  });
}

}  // namespace Art
