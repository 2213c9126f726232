/*
 * Turns a fixed table of opponents into two parallel lists, one of names and one of pictures drawn
 * from shapes. The first call of onlineOpponents walks the table once, lets picture() draw each
 * row, and keeps the result for the rest of the run; later calls return the same lists. Both lists
 * follow the table's row order, which is what gives an index its meaning.
 */
#include "scenes/OnlineOpponents.h"

#include <memory>

namespace {

enum class Look { Cap, Crown, Glasses, Mohawk, Headband, Horns, Visor, Beard, Headphones, Mask, Bun };

struct Opponent {
  const char* name;
  unsigned backdrop, face, accent;
  Look look;
};

// Index 0 is ShadowFox and 11 is ZenPanda; a row inserted before the end moves the index of each
// one after it.
const Opponent kOpponents[] = {
    {"ShadowFox", 0x3a0ca3, 0xf1c27d, 0xff6d00, Look::Mask},
    {"NinjaKat", 0x1b263b, 0xe0ac69, 0xd00000, Look::Headband},
    {"Blaze_99", 0x9d0208, 0xffdbac, 0xffba08, Look::Mohawk},
    {"IronPixel", 0x2b2d42, 0xc68642, 0x8d99ae, Look::Visor},
    {"LunaStrike", 0x5a189a, 0xffe0bd, 0xe0aaff, Look::Bun},
    {"RoboRex", 0x006d77, 0xb8c0c8, 0xffd166, Look::Headphones},
    {"Viper_X", 0x004b23, 0x8d5524, 0x70e000, Look::Glasses},
    {"CaptainMoo", 0x0077b6, 0xf1c27d, 0xffffff, Look::Cap},
    {"StickKing", 0x6a040f, 0xe0ac69, 0xffd60a, Look::Crown},
    {"PixelQueen", 0xb5179e, 0xffdbac, 0x4cc9f0, Look::Glasses},
    {"ThunderBob", 0x3d405b, 0xc68642, 0x81b29a, Look::Beard},
    {"ZenPanda", 0x283618, 0xf5f5f5, 0x111111, Look::Horns},
};

Color hex(unsigned rgb, float a = 1) { return Color::hex(rgb, a); }

// Paints from back to front, since later shapes cover earlier ones: backdrop, shoulders, head and
// face, then the look's extras. The coordinates run from -0.5 to 0.5 across the backdrop.
SpriteRef picture(const Opponent& o) {
  Sprite s(std::string("opponent-") + o.name);
  const Color backdrop = hex(o.backdrop), face = hex(o.face), accent = hex(o.accent);
  const Color ink = hex(0x111111), white = Color::white();
  s.roundedRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.12f, backdrop);
  // Shoulders, then the head.
  s.roundedRect({-0.34f, -0.5f}, {0.34f, -0.26f}, 0.14f, accent);
  // The ink disc reaches 0.025 beyond the face disc, and that ring is the head's outline.
  s.circle({0, 0.02f}, 0.27f, ink).circle({0, 0.02f}, 0.245f, face);
  const Vector2 eyeL{-0.09f, 0.05f}, eyeR{0.09f, 0.05f};
  s.circle(eyeL, 0.035f, ink).circle(eyeR, 0.035f, ink);
  s.line({-0.07f, -0.1f}, {0.07f, -0.1f}, 0.03f, ink);
  switch (o.look) {
    case Look::Cap:
      s.roundedRect({-0.25f, 0.13f}, {0.25f, 0.3f}, 0.1f, accent).rect({0.0f, 0.12f}, {0.36f, 0.17f}, accent);
      break;
    case Look::Crown:
      s.polygon({{-0.22f, 0.18f}, {0.22f, 0.18f}, {0.24f, 0.42f}, {0.12f, 0.28f}, {0, 0.44f}, {-0.12f, 0.28f},
                 {-0.24f, 0.42f}},
                accent);
      break;
    case Look::Glasses:
      s.ring(eyeL, 0.075f, 0.025f, accent).ring(eyeR, 0.075f, 0.025f, accent);
      // The bridge spans just the gap between the rings: -0.09 + 0.075 = -0.015 on the left, and
      // 0.015 on the right.
      s.line({-0.015f, 0.05f}, {0.015f, 0.05f}, 0.025f, accent);
      break;
    case Look::Mohawk:
      s.polygon({{-0.06f, 0.22f}, {0.06f, 0.22f}, {0.03f, 0.46f}, {-0.03f, 0.46f}}, accent);
      break;
    case Look::Headband:
      s.rect({-0.25f, 0.12f}, {0.25f, 0.19f}, accent).polygon({{0.22f, 0.15f}, {0.4f, 0.05f}, {0.38f, 0.2f}}, accent);
      break;
    case Look::Horns:
      s.circle({-0.2f, 0.25f}, 0.09f, accent).circle({0.2f, 0.25f}, 0.09f, accent);
      // These patches cover the ink eyes drawn before the switch, so smaller white ones go on top.
      s.circle(eyeL, 0.065f, accent).circle(eyeR, 0.065f, accent);
      s.circle(eyeL, 0.03f, white).circle(eyeR, 0.03f, white);
      break;
    case Look::Visor:
      s.roundedRect({-0.22f, 0.0f}, {0.22f, 0.1f}, 0.04f, accent).rect({-0.18f, 0.04f}, {0.1f, 0.07f}, white);
      break;
    case Look::Beard:
      s.polygon({{-0.2f, -0.06f}, {0.2f, -0.06f}, {0.12f, -0.26f}, {0, -0.3f}, {-0.12f, -0.26f}}, accent);
      break;
    case Look::Headphones:
      s.ring({0, 0.04f}, 0.29f, 0.04f, accent).circle({-0.27f, 0.0f}, 0.07f, accent).circle({0.27f, 0.0f}, 0.07f,
                                                                                          accent);
      break;
    case Look::Mask:
      // The band from 0 to 0.1 hides the ink eyes, which reach from 0.015 to 0.085, so white eyes
      // follow it.
      s.rect({-0.24f, 0.0f}, {0.24f, 0.1f}, accent);
      s.circle(eyeL, 0.03f, white).circle(eyeR, 0.03f, white);
      break;
    case Look::Bun:
      s.circle({0, 0.3f}, 0.1f, accent).rect({-0.24f, 0.15f}, {0.24f, 0.2f}, accent);
      break;
  }
  return std::make_shared<const Sprite>(std::move(s));
}
}  // namespace

const OnlineOpponents& onlineOpponents() {
  static const OnlineOpponents opponents = [] {
    OnlineOpponents o;
    for (const Opponent& entry : kOpponents) {
      o.names.push_back(entry.name);
      o.pictures.push_back(picture(entry));
    }
    return o;
  }();
  return opponents;
}
