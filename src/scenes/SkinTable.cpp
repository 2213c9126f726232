/*
 * Draws every skin from shapes and dresses the fighters in them. Each row of kLooks describes one
 * skin; buildTable turns it into a sprite and a white rim for each part type, and the row's
 * position becomes the skin's index in all the table's lists. The table and the shop's button
 * pictures are each built once, on first use, the pictures from the table's own sprites.
 * addSkinLayer then hangs a rim and a skin renderer on a body part and tells its bodyPart
 * component which part type it is.
 */
#include "scenes/SkinTable.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "menus/PlaySkin.h"
#include "menus/bodyPart.h"
#include "scenes/FighterPrefab.h"
#include "scenes/ShopPrices.h"
#include "scenes/SpriteStamp.h"

namespace {

// Finished sprites become shared and constant here: one picture can serve many renderers, and none
// of them can alter it.
SpriteRef share(Sprite&& s) { return std::make_shared<const Sprite>(std::move(s)); }

constexpr float kPi = 3.14159265f;
constexpr float kHeadRadius = 0.45f;
// The outline rim beyond each part, in the side's colour: thick enough to tell blue from
// red on a phone when both wear the same skin.
constexpr float kRim = 0.06f;
// A part's fill inside its own dark edge, as a share of its radius.
constexpr float kFillShare = 0.62f;

// Each value stands for the whole face, not just the eyes: mouth, beard, pumpkin grin and steel
// helm are drawn with it.
enum class Eyes { Normal, Angry, Shades, Visor, BigEyes, Slit, Skull, Carved, Helmet, Beard };
enum class Hat { None, Cap, TopHat, Spartan, Samurai, Crown, Viking, Headband, Antennae, Stem, Plume };
// Applies to limbs and torso pieces; on round joints, Bands and Stripe both become a single dot,
// while Plain and Bone leave the joint bare.
enum class Pattern { Plain, Bands, Bone, Stripe };

// One skin, as its sprites are drawn. Side-coloured skins draw their body white and grey,
// and the part tints it blue or red.
struct SkinLook {
  const char* name;
  bool sideColoured;
  // Colours are plain 0xRRGGBB numbers here; c() turns them into a Color when the sprite is drawn.
  unsigned body, edge;          // limbs and torso: fill and dark edge
  unsigned face, faceEdge;
  Eyes eyes = Eyes::Normal;
  Hat hat = Hat::None;
  // hatDetail also lights the carved eyes and mouth, so on the pumpkin it recolours the face as
  // well as belonging to the hat.
  unsigned hatColour = 0, hatDetail = 0;
  bool scarf = false;
  // Read only when scarf is true; the other rows fill these with zeros just to reach the fields
  // behind them.
  unsigned scarfColour = 0, scarfStripe = 0;
  Pattern pattern = Pattern::Plain;
  unsigned detail = 0;
  float headScale = 1;  // heads drawn bigger sit higher, so they clear the shoulders
};

// White and grey so that the side's tint gives today's blue and red fighters.
constexpr unsigned kTintBody = 0xffffff, kTintEdge = 0x404448;
// The ink also draws the pupils, brows and mouths of several faces, whatever the skin's own edge
// colour is.
constexpr unsigned kPaleFace = 0xf4f6fa, kInk = 0x15171c;

// A row's position is the skin's index, shared with kSkinPrices, so new skins belong at the end:
// one put in the middle would give every later skin its neighbour's price. Rows are filled by
// position, which is why NINJA spells out "false, 0, 0" for a scarf it lacks before it can name
// its pattern.
const SkinLook kLooks[] = {
    {"CLASSIC", true, kTintBody, kTintEdge, kPaleFace, kInk},
    {"CAP", true, kTintBody, kTintEdge, kPaleFace, kInk, Eyes::Normal, Hat::Cap, 0xffd23f, 0xe09f3e},
    {"SCARF", true, kTintBody, kTintEdge, kPaleFace, kInk, Eyes::Normal, Hat::None, 0, 0, true, 0xf2e8cf, 0x38b000},
    {"SHADES", true, kTintBody, kTintEdge, kPaleFace, kInk, Eyes::Shades},
    {"TOP HAT", true, kTintBody, kTintEdge, kPaleFace, kInk, Eyes::Normal, Hat::TopHat, 0x1b1b1f, 0xffd23f},
    {"NINJA", false, 0x26262e, 0x050507, 0x26262e, 0x050507, Eyes::Slit, Hat::Headband, 0xe63946, 0xe63946, false, 0,
     0, Pattern::Stripe, 0xe63946},
    {"ROBOT", false, 0xa7b1bc, 0x2f3640, 0xc9d1da, 0x2f3640, Eyes::Visor, Hat::Antennae, 0x5c6773, 0xff006e, false, 0,
     0, Pattern::Bands, 0x5c6773},
    {"SKELETON", false, 0xf1ead8, 0x1b1b1f, 0xf1ead8, 0x1b1b1f, Eyes::Skull, Hat::None, 0, 0, false, 0, 0,
     Pattern::Bone, 0x8d8a80},
    {"SPARTAN", false, 0xc68642, 0x4a2c12, 0xf1c27d, 0x4a2c12, Eyes::Angry, Hat::Spartan, 0xc9a227, 0xc1121f, false,
     0, 0, Pattern::Plain, 0},
    {"SAMURAI", false, 0x283d6b, 0x0c1326, 0xf1d3b0, 0x0c1326, Eyes::Angry, Hat::Samurai, 0x1f2233, 0xf2b705, false,
     0, 0, Pattern::Bands, 0xf2b705},
    {"PUMPKIN", false, 0x2d6a4f, 0x0b2618, 0xf77f00, 0x6b3200, Eyes::Carved, Hat::Stem, 0x386641, 0xffd166, false, 0,
     0, Pattern::Plain, 0, 1.12f},
    {"ALIEN", false, 0x70e000, 0x1b4332, 0x9ef01a, 0x1b4332, Eyes::BigEyes, Hat::Antennae, 0x38b000, 0xfff3b0, false,
     0, 0, Pattern::Plain, 0, 1.15f},
    {"KNIGHT", false, 0xc0c7d1, 0x343a40, 0xd5dbe3, 0x343a40, Eyes::Helmet, Hat::Plume, 0xd5dbe3, 0xc1121f, false, 0,
     0, Pattern::Bands, 0x7d8597},
    {"VIKING", false, 0x8d5524, 0x3b1f0b, 0xf1c27d, 0x3b1f0b, Eyes::Beard, Hat::Viking, 0x8d99ae, 0xfff1d0, false, 0,
     0, Pattern::Stripe, 0x5e3a17},
    {"KING", false, 0x7b2cbf, 0x240046, 0xf1d3b0, 0x240046, Eyes::Normal, Hat::Crown, 0xffd23f, 0xe63946, true,
     0xe63946, 0xfff1d0, Pattern::Stripe, 0xffd23f},
};
// Compares the counts only. Two rows swapped in one table but not in the other would still
// compile, with the wrong prices.
static_assert(std::size(kLooks) == kSkinCount, "a price for every skin and a skin for every price");

Color c(unsigned rgb, float a = 1) { return Color::hex(rgb, a); }

// Points along an arc of a circle, from one angle to another in degrees.
std::vector<Vector2> arc(Vector2 centre, float radius, float fromDeg, float toDeg, int steps = 12) {
  // Both ends are included, so steps pieces give steps + 1 points: the default 12 over a dome from
  // -10 to 190 degrees makes 13 points about 16.7 degrees apart. Angles start at +x and turn
  // towards +y; steps must not be 0, since it divides.
  std::vector<Vector2> points;
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180;
    points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return points;
}

// The top of a head: a dome over the brow line at height y.
std::vector<Vector2> dome(float radius, float fromDeg = -10, float toDeg = 190) { return arc({0, 0}, radius, fromDeg, toDeg); }

// Draws the face over the head's disc. All positions and sizes are shares of r, so a bigger head
// gets a bigger face, and the features sit towards +x, the side the head looks to.
void eyes(Sprite& s, const SkinLook& k, float r) {
  const Color ink = c(kInk);
  switch (k.eyes) {
    case Eyes::Normal:
    case Eyes::Beard:
      s.circle({r * 0.28f, r * 0.12f}, r * 0.13f, ink).circle({r * 0.62f, r * 0.12f}, r * 0.11f, ink);
      s.line({r * 0.12f, r * 0.42f}, {r * 0.5f, r * 0.32f}, r * 0.09f, ink);
      s.line({r * 0.35f, -r * 0.38f}, {r * 0.66f, -r * 0.3f}, r * 0.07f, ink);
      // The beard covers the mouth drawn just above, so a brown one is drawn again on top of it.
      if (k.eyes == Eyes::Beard) {
        s.polygon({{-r * 0.2f, -r * 0.1f}, {r * 0.86f, -r * 0.12f}, {r * 0.7f, -r * 0.7f}, {r * 0.2f, -r * 1.15f},
                   {-r * 0.25f, -r * 0.6f}},
                  c(0xd9822b));
        s.line({r * 0.3f, -r * 0.32f}, {r * 0.7f, -r * 0.28f}, r * 0.08f, c(0x6b3200));
      }
      break;
    case Eyes::Angry:
      s.circle({r * 0.3f, r * 0.08f}, r * 0.12f, ink).circle({r * 0.64f, r * 0.08f}, r * 0.1f, ink);
      s.line({r * 0.1f, r * 0.4f}, {r * 0.42f, r * 0.22f}, r * 0.1f, ink);
      s.line({r * 0.56f, r * 0.22f}, {r * 0.8f, r * 0.36f}, r * 0.1f, ink);
      s.line({r * 0.38f, -r * 0.42f}, {r * 0.68f, -r * 0.42f}, r * 0.08f, ink);
      break;
    case Eyes::Shades:
      s.roundedRect({r * 0.02f, -r * 0.06f}, {r * 0.9f, r * 0.32f}, r * 0.1f, c(0x0b0c10));
      s.line({-r * 0.5f, r * 0.2f}, {r * 0.05f, r * 0.2f}, r * 0.08f, c(0x0b0c10));
      // The glint has to come after the lens, as it is a see-through white line laid over it.
      s.line({r * 0.18f, r * 0.22f}, {r * 0.38f, r * 0.06f}, r * 0.07f, c(0xffffff, 0.7f));
      s.line({r * 0.4f, -r * 0.4f}, {r * 0.68f, -r * 0.34f}, r * 0.07f, ink);
      break;
    case Eyes::Visor:
      s.roundedRect({-r * 0.1f, -r * 0.12f}, {r * 0.88f, r * 0.36f}, r * 0.12f, c(0x1b1f27));
      // The lit strip lies inside the dark frame drawn before it, which stays visible all round as
      // a border.
      s.roundedRect({r * 0.02f, r * 0.02f}, {r * 0.78f, r * 0.22f}, r * 0.08f, c(0x00f5d4));
      s.rect({r * 0.2f, -r * 0.52f}, {r * 0.7f, -r * 0.36f}, c(0x5c6773));
      break;
    case Eyes::BigEyes:
      s.circle({r * 0.2f, r * 0.1f}, r * 0.26f, c(0x0b0c10)).circle({r * 0.66f, r * 0.12f}, r * 0.22f, c(0x0b0c10));
      s.circle({r * 0.28f, r * 0.2f}, r * 0.08f, c(0xffffff)).circle({r * 0.72f, r * 0.2f}, r * 0.07f, c(0xffffff));
      s.line({r * 0.4f, -r * 0.45f}, {r * 0.6f, -r * 0.42f}, r * 0.06f, c(0x1b4332));
      break;
    case Eyes::Slit:
      // The ninja's face is as dark as his suit, so a skin-coloured strip is laid down first for
      // the eyes to show on.
      s.roundedRect({-r * 0.55f, -r * 0.04f}, {r * 0.84f, r * 0.34f}, r * 0.14f, c(0xf1d3b0));
      s.circle({r * 0.3f, r * 0.15f}, r * 0.1f, ink).circle({r * 0.62f, r * 0.15f}, r * 0.09f, ink);
      s.line({r * 0.14f, r * 0.3f}, {r * 0.44f, r * 0.24f}, r * 0.07f, ink);
      break;
    case Eyes::Skull:
      s.circle({r * 0.22f, r * 0.12f}, r * 0.2f, c(0x1b1b1f)).circle({r * 0.66f, r * 0.12f}, r * 0.17f, c(0x1b1b1f));
      s.polygon({{r * 0.42f, -r * 0.1f}, {r * 0.54f, -r * 0.1f}, {r * 0.48f, -r * 0.26f}}, c(0x1b1b1f));
      s.line({r * 0.16f, -r * 0.48f}, {r * 0.76f, -r * 0.42f}, r * 0.12f, c(0x1b1b1f));
      // The teeth are strokes in the skeleton's bone colour across the dark mouth. That colour is
      // written out here, so a change to the skin's face colour has to be repeated in this line.
      for (float x : {0.3f, 0.44f, 0.58f}) s.line({r * x, -r * 0.56f}, {r * x, -r * 0.36f}, r * 0.04f, c(0xf1ead8));
      break;
    // The braces give glow its own scope; without them the later case labels would jump past its
    // initialisation, which C++ does not allow.
    case Eyes::Carved: {
      const Color glow = c(k.hatDetail);
      s.polygon({{r * 0.08f, r * 0.02f}, {r * 0.42f, r * 0.02f}, {r * 0.25f, r * 0.36f}}, glow);
      s.polygon({{r * 0.5f, r * 0.02f}, {r * 0.8f, r * 0.02f}, {r * 0.66f, r * 0.32f}}, glow);
      // The points run along a jagged upper lip from left to right, then return below through two
      // corners to close the grin.
      s.polygon({{r * 0.0f, -r * 0.28f}, {r * 0.18f, -r * 0.38f}, {r * 0.3f, -r * 0.28f}, {r * 0.44f, -r * 0.4f},
                 {r * 0.58f, -r * 0.28f}, {r * 0.74f, -r * 0.36f}, {r * 0.82f, -r * 0.22f}, {r * 0.58f, -r * 0.6f},
                 {r * 0.2f, -r * 0.62f}},
                glow);
      // The pumpkin's ribs.
      for (float x : {-0.5f, -0.15f}) s.line({r * x, -r * 0.7f}, {r * x, r * 0.7f}, r * 0.05f, c(k.faceEdge, 0.6f));
      break;
    }
    case Eyes::Helmet:
      // A closed steel helm over the whole face: a visor slit and breathing holes.
      s.circle({0, 0}, r * 0.9f, c(k.hatColour));
      s.roundedRect({-r * 0.1f, r * 0.04f}, {r * 0.92f, r * 0.2f}, r * 0.06f, c(0x1b1f27));
      for (float y : {-0.25f, -0.45f}) s.circle({r * 0.6f, r * y}, r * 0.06f, c(0x1b1f27));
      s.line({-r * 0.05f, r * 0.86f}, {-r * 0.05f, -r * 0.86f}, r * 0.08f, c(0x9aa5b1));
      break;
  }
}

// Draws the headgear over the finished face. Most of it reaches beyond the head's radius r, the
// top hat as far as 1.95 r, so the sprite is taller than the head's disc.
void hat(Sprite& s, const SkinLook& k, float r) {
  const Color main = c(k.hatColour), detail = c(k.hatDetail);
  switch (k.hat) {
    case Hat::None:
      break;
    case Hat::Cap:
      s.polygon(dome(r * 1.02f, 5, 175), main);
      s.roundedRect({r * 0.2f, r * 0.04f}, {r * 1.45f, r * 0.22f}, r * 0.08f, detail);
      s.circle({0, r * 1.02f}, r * 0.1f, detail);
      break;
    case Hat::TopHat:
      s.roundedRect({-r * 1.0f, r * 0.62f}, {r * 1.1f, r * 0.82f}, r * 0.08f, main);
      // The crown starts at 0.8, just under the brim's top edge at 0.82, so no gap shows between
      // them.
      s.rect({-r * 0.62f, r * 0.8f}, {r * 0.72f, r * 1.95f}, main);
      s.rect({-r * 0.62f, r * 0.84f}, {r * 0.72f, r * 1.06f}, detail);
      break;
    case Hat::Spartan:
      s.polygon(dome(r * 1.06f, -30, 200), main);
      s.roundedRect({r * 0.55f, -r * 0.75f}, {r * 0.95f, r * 0.05f}, r * 0.12f, main);
      s.line({r * 0.05f, r * 0.05f}, {r * 0.95f, r * 0.05f}, r * 0.1f, c(0x7f5a10));
      // The crest, front to back over the crown.
      for (int i = 0; i <= 8; ++i) {
        // Nine discs go from 150 degrees down to 40, in steps of 13.75. Their centres are about
        // 0.27 r apart and each is 0.48 r wide, so they merge into one crest.
        const float a = (150 - 110.0f * i / 8) * kPi / 180;
        s.circle({r * 1.12f * std::cos(a) - r * 0.1f, r * 1.12f * std::sin(a) + r * 0.1f}, r * 0.24f, detail);
      }
      break;
    case Hat::Samurai:
      // The neck guard comes first, so that the helmet's bowl drawn next overlaps its front edge.
      s.polygon({{-r * 1.25f, r * 0.05f}, {-r * 0.9f, -r * 0.55f}, {-r * 0.55f, r * 0.1f}}, main);
      s.polygon(dome(r * 1.06f, -5, 185), main);
      s.rect({-r * 1.06f, r * 0.0f}, {r * 1.06f, r * 0.16f}, detail);
      s.line({r * 0.15f, r * 0.9f}, {-r * 0.45f, r * 1.75f}, r * 0.12f, detail);
      s.line({r * 0.35f, r * 0.9f}, {r * 0.95f, r * 1.75f}, r * 0.12f, detail);
      s.circle({r * 0.25f, r * 0.9f}, r * 0.14f, detail);
      break;
    case Hat::Crown:
      // The upper edge zigzags between three points, the middle one highest at 1.45 r, and two
      // dips at 0.95 r.
      s.polygon({{-r * 0.75f, r * 0.55f}, {r * 0.75f, r * 0.55f}, {r * 0.85f, r * 1.35f}, {r * 0.45f, r * 0.95f},
                 {r * 0.0f, r * 1.45f}, {-r * 0.45f, r * 0.95f}, {-r * 0.85f, r * 1.35f}},
                main);
      // Only the middle jewel takes hatDetail; the two beside it are a fixed blue.
      s.circle({0, r * 0.78f}, r * 0.11f, detail).circle({-r * 0.48f, r * 0.72f}, r * 0.08f, c(0x00bbf9));
      s.circle({r * 0.48f, r * 0.72f}, r * 0.08f, c(0x00bbf9));
      break;
    case Hat::Viking:
      s.polygon(dome(r * 1.05f, -5, 185), main);
      s.rect({-r * 1.05f, r * 0.0f}, {r * 1.05f, r * 0.14f}, c(0x5c6773));
      // The two horns are mirror images, with the same points and the sign of x turned round;
      // change both together.
      s.polygon({{-r * 0.8f, r * 0.55f}, {-r * 1.5f, r * 0.9f}, {-r * 1.55f, r * 1.6f}, {-r * 1.2f, r * 1.0f},
                 {-r * 0.6f, r * 0.85f}},
                detail);
      s.polygon({{r * 0.8f, r * 0.55f}, {r * 1.5f, r * 0.9f}, {r * 1.55f, r * 1.6f}, {r * 1.2f, r * 1.0f},
                 {r * 0.6f, r * 0.85f}},
                detail);
      break;
    case Hat::Headband:
      // The polygon closes with a straight line at 0.98 r × sin 18°, about 0.3 r high. Everything
      // above it is repainted in the face's colour, which trims the top of the eye strip and hides
      // the head's edge before the band goes on.
      s.polygon(arc({0, 0}, r * 0.98f, 18, 162), c(k.face));
      s.rect({-r * 0.94f, r * 0.36f}, {r * 0.94f, r * 0.58f}, main);
      s.line({-r * 0.9f, r * 0.46f}, {-r * 1.55f, r * 0.2f}, r * 0.14f, main);
      s.line({-r * 0.9f, r * 0.46f}, {-r * 1.45f, r * 0.7f}, r * 0.12f, main);
      break;
    case Hat::Antennae:
      s.line({-r * 0.3f, r * 0.8f}, {-r * 0.6f, r * 1.6f}, r * 0.09f, main);
      s.line({r * 0.3f, r * 0.8f}, {r * 0.55f, r * 1.6f}, r * 0.09f, main);
      s.circle({-r * 0.6f, r * 1.62f}, r * 0.16f, detail).circle({r * 0.55f, r * 1.62f}, r * 0.16f, detail);
      break;
    case Hat::Stem:
      s.polygon({{-r * 0.12f, r * 0.8f}, {r * 0.14f, r * 0.8f}, {r * 0.3f, r * 1.35f}, {r * 0.1f, r * 1.38f}}, main);
      s.polygon({{r * 0.1f, r * 1.0f}, {r * 0.7f, r * 1.25f}, {r * 0.3f, r * 0.95f}}, c(0x6a994e));
      break;
    case Hat::Plume:
      // The discs run backwards while their height rises and then falls: 1.0, 1.07, 1.04, 0.91 and
      // 0.68 r. The plume therefore arches over the helm and droops behind it.
      for (int i = 0; i < 5; ++i)
        s.circle({-r * 0.2f - r * 0.22f * i, r * 1.0f + r * 0.12f * i - r * 0.05f * i * i}, r * 0.22f, detail);
      break;
  }
}

// Called before the head is drawn, so the head's disc hides the upper middle of the band and the
// scarf seems to go round the neck. The loose end trails towards -x, behind the face.
void scarf(Sprite& s, const SkinLook& k, float r) {
  if (!k.scarf) return;
  const Color main = c(k.scarfColour), stripe = c(k.scarfStripe);
  s.polygon({{-r * 0.6f, -r * 0.85f}, {-r * 1.5f, -r * 1.0f}, {-r * 1.7f, -r * 1.35f}, {-r * 1.1f, -r * 1.32f},
             {-r * 0.5f, -r * 1.1f}},
            main);
  s.line({-r * 1.25f, -r * 0.98f}, {-r * 1.35f, -r * 1.3f}, r * 0.12f, stripe);
  s.roundedRect({-r * 0.8f, -r * 1.16f}, {r * 0.8f, -r * 0.78f}, r * 0.18f, main);
  for (float x : {-0.45f, 0.0f, 0.45f}) s.rect({r * (x - 0.08f), -r * 1.14f}, {r * (x + 0.08f), -r * 0.8f}, stripe);
}

// Paints from back to front: scarf, dark disc, face, features, hat. The order is what hides each
// layer's inner edges. headScale goes into r at the start, so hat, face and scarf all grow with
// the head.
SpriteRef headSprite(const SkinLook& k) {
  const float r = kHeadRadius * k.headScale;
  Sprite s(std::string("skin-head-") + k.name);
  scarf(s, k, r);
  // The face fills 0.86 of the radius, which leaves a dark ring 0.14 r wide as the outline.
  s.circle({0, 0}, r, c(k.faceEdge)).circle({0, 0}, r * 0.86f, c(k.face));
  eyes(s, k, r);
  hat(s, k, r);
  return share(std::move(s));
}

// A limb or torso piece along y, its edge, fill and the skin's pattern on top.
SpriteRef limbSprite(const SkinLook& k, float length, float thickness, const char* part) {
  // The end points are pulled in by the radius, so the round caps end exactly at the asked length:
  // an arm of 0.8 by 0.26 has r = 0.13 and its points at -0.27 and 0.27. This needs a length no
  // smaller than the thickness.
  const float half = length * 0.5f, r = thickness * 0.5f;
  const Vector2 a{0, -half + r}, b{0, half - r};
  Sprite s(std::string("skin-") + part + "-" + k.name);
  // Both capsules use the same end points and differ only in radius, so the dark edge is equally
  // wide along the sides and round the tips.
  s.capsule(a, b, r, c(k.edge)).capsule(a, b, r * kFillShare, c(k.body));
  const Color detail = c(k.detail);
  switch (k.pattern) {
    case Pattern::Plain:
      break;
    case Pattern::Bands:
      // The bands lie at 0.3 of the half length either side of the middle, ±0.12 on an arm, and
      // are only as wide as the fill, so the dark edge stays unbroken.
      for (float t : {-0.3f, 0.3f}) s.rect({-r * kFillShare, half * t - r * 0.12f}, {r * kFillShare, half * t + r * 0.12f}, detail);
      break;
    case Pattern::Bone:
      s.line(a, b, r * 0.18f, detail);
      // The knobs are drawn after the line, covering its ends, so the groove shows only along the
      // shaft.
      s.circle(a, r * 0.5f, c(k.body)).circle(b, r * 0.5f, c(k.body));
      break;
    case Pattern::Stripe:
      s.line(a, b, r * 0.22f, detail);
      break;
  }
  return share(std::move(s));
}

// For round parts: the same edge and fill as a limb, so that joints blend with the limbs they
// connect.
SpriteRef jointSprite(const SkinLook& k, float radius, const char* part) {
  Sprite s(std::string("skin-") + part + "-" + k.name);
  s.circle({0, 0}, radius, c(k.edge)).circle({0, 0}, radius * kFillShare, c(k.body));
  if (k.pattern == Pattern::Bands || k.pattern == Pattern::Stripe) s.circle({0, 0}, radius * 0.25f, c(k.detail));
  return share(std::move(s));
}

// Uses the same end points as limbSprite with kRim added to the radius, so it stands out 0.06 on
// every side; an arm's 0.13 becomes 0.19. It is white so that a tint gives it the side's colour
// unchanged.
SpriteRef limbRim(float length, float thickness) {
  const float half = length * 0.5f, r = thickness * 0.5f;
  Sprite s("skin-rim");
  s.capsule({0, -half + r}, {0, half - r}, r + kRim, Color::white());
  return share(std::move(s));
}

// Follows the bare disc only; on a head, the hat and the scarf get no rim of their own.
SpriteRef circleRim(float radius) {
  Sprite s("skin-rim");
  s.circle({0, 0}, radius + kRim, Color::white());
  return share(std::move(s));
}

// The sizes of every part type (the fighter prefab's and the menu figure's parts).
struct PartSize {
  // Round parts ignore length, which their rows leave at 0.
  bool round;
  float length, thickness;  // round parts: thickness is the radius
  const char* name;
};
// Rows are looked up by part type, so their order must match the kSkin… numbers. One row too many
// fails to compile, but a missing one is filled with zeros and gives an invisible part.
constexpr PartSize kPartSizes[kSkinPartTypes] = {
    {true, 0, kHeadRadius, "head"},    {true, 0, 0.26f, "chest"},       {false, 0.78f, 0.46f, "corps"},
    {false, 0.8f, 0.42f, "corps2"},    {false, 0.8f, 0.26f, "arm"},     {false, 0.75f, 0.26f, "forearm"},
    {false, 0.95f, 0.3f, "thigh"},     {false, 0.95f, 0.3f, "shin"},    {true, 0, 0.17f, "hand"},
    {false, 1.9f, 0.26f, "menu-leg"},  {false, 1.5f, 0.46f, "menu-torso"}, {false, 1.25f, 0.26f, "menu-arm"},
    {false, 1.05f, 0.26f, "menu-back-arm"},
};

// Every list in the table gets one entry per look, in kLooks order, so one skin index fits them
// all. Within an outfit the sprites follow the part types, and the rims are added in the same step
// to stay paired with them.
PlaySkin buildTable() {
  PlaySkin table;
  for (const SkinLook& k : kLooks) {
    PlayerOutfits outfit, rim;
    for (int type = 0; type < kSkinPartTypes; ++type) {
      const PartSize& p = kPartSizes[type];
      // The head is the one part whose size depends on the skin. It takes its radius from
      // headScale, so the head row's own size in kPartSizes is not used.
      if (type == kSkinHead) {
        outfit._playerBodyparts.push_back(headSprite(k));
        rim._playerBodyparts.push_back(circleRim(kHeadRadius * k.headScale));
      } else if (p.round) {
        outfit._playerBodyparts.push_back(jointSprite(k, p.thickness, p.name));
        rim._playerBodyparts.push_back(circleRim(p.thickness));
      } else {
        outfit._playerBodyparts.push_back(limbSprite(k, p.length, p.thickness, p.name));
        rim._playerBodyparts.push_back(limbRim(p.length, p.thickness));
      }
    }
    table.playerOutfits.push_back(std::move(outfit));
    table.playerOutfitsOutline.push_back(std::move(rim));
    // A bigger head is lifted by its extra radius on the menu figures, so it sits on the
    // shoulders; on a fighter only by half, so it stays over the head's collider.
    const float lift = (k.headScale - 1) * kHeadRadius;
    // The alien's scale of 1.15 gives a lift of 0.15 × 0.45 = 0.0675 in the menu and about 0.034
    // on a fighter; a head of normal size gives 0.
    table.positons.push_back({0, lift, 0});
    table._facePosGameplay.push_back({0, lift * 0.5f, 0});
    table.sideColoured.push_back(k.sideColoured);
    table.names.push_back(k.name);
  }
  return table;
}

// A piece of a skin stamped into a button's picture, moved and scaled.
void stamp(Sprite& into, const Sprite& from, Vector2 offset, float scale, Color tint) {
  // Each point is scaled about the piece's own origin and then moved: (0, 0.4) at scale 0.55 and
  // offset (-0.42, -0.55) lands on (-0.42, -0.33). The scale goes in twice, in the mapping and as
  // a number beside it, and the two must agree.
  stampSprite(into, from, {[=](Vector2 p) { return Vector2{offset.x + p.x * scale, offset.y + p.y * scale}; }, scale, tint});
}

std::vector<SpriteRef> buildPictures(const PlaySkin& table) {
  // Side-coloured skins show a neutral slate on their buttons: "your colour".
  const Color neutral = Color::hex(0x8d99ae);
  std::vector<SpriteRef> pictures;
  for (int skin = 0; skin < table.count(); ++skin) {
    const auto& parts = table.playerOutfits[skin]._playerBodyparts;
    const Color body = table.sideColoured[skin] ? neutral : Color::white();
    // The table was filled from kLooks in order, so the same index finds the skin's name here.
    Sprite s(std::string("skin-picture-") + kLooks[skin].name);
    // The pieces are stamped from back to front: both arms, then the torso over their inner edges,
    // then the head over the torso's top.
    stamp(s, *parts[kSkinMenuArm], {-0.42f, -0.55f}, 0.55f, body);
    stamp(s, *parts[kSkinMenuArm], {0.42f, -0.55f}, 0.55f, body);
    stamp(s, *parts[kSkinUpperTorso], {0, -0.62f}, 1.1f, body);
    // White leaves the head's colours as drawn, so even on a side-coloured skin only the body
    // turns slate.
    stamp(s, *parts[kSkinHead], {0, 0.12f}, 1.1f, Color::white());
    pictures.push_back(share(std::move(s)));
  }
  return pictures;
}

}  // namespace

const PlaySkin& skinTable() {
  // Built at the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const PlaySkin table = buildTable();
  return table;
}

const std::vector<SpriteRef>& skinPictures() {
  // Asking for the table here makes sure it is built before the pictures that are stamped from its
  // sprites.
  static const std::vector<SpriteRef> pictures = buildPictures(skinTable());
  return pictures;
}

// Gives "?" for an index outside the list, negative ones included, and reads the names straight
// from kLooks without drawing the table.
const char* skinName(int skin) {
  return skin >= 0 && skin < static_cast<int>(std::size(kLooks)) ? kLooks[skin].name : "?";
}

// Adds the two renderers a skin needs to one body part, and a bodyPart component that holds on to
// them. Neither renderer gets a sprite here; the component is given the part type to choose one
// by. It is returned so that a caller can set it up further.
bodyPart* addSkinLayer(World& world, GameObject* part, int type, bool inMenu, bool isAI, Color side) {
  auto* plain = part->getComponent<SpriteRenderer>();
  // A part with no picture of its own is allowed: its layers are then sorted at 0, and MainSprite
  // stays null.
  const int order = plain ? plain->sortingOrder : 0;
  // The rim first: at the same sorting order it is drawn before, so under, the skin.
  auto* outline = world.createObject("Outline", part);
  auto* rim = outline->addComponent<SpriteRenderer>();
  rim->sortingOrder = order;
  // The rim starts hidden; the component gets the whole object, not just its renderer, and so can
  // switch it on.
  outline->setActive(false);
  auto* skinObject = world.createObject("Skin", part);
  auto* skin = skinObject->addComponent<SpriteRenderer>();
  skin->sortingOrder = order;
  auto* dress = part->addComponent<bodyPart>();
  dress->InMenu = inMenu;
  dress->IsAI = isAI;
  dress->MyBodyPartType = type;
  dress->MainSprite = plain;
  dress->MyspriteRenderer = skin;
  dress->Outline = outline;
  dress->SideColor = side;
  return dress;
}

// Dresses a whole fighter, part by part, in its side's colour. The flag for the second side is
// also passed as isAI, so on these parts IsAI simply means the second side.
void addSkinLayers(World& world, const FighterParts& f, bool second) {
  const Color side = (second ? redPalette() : bluePalette()).body;
  auto dress = [&](GameObject* part, int type) { addSkinLayer(world, part, type, false, second, side); };
  dress(f.head, kSkinHead);
  dress(f.chest, kSkinChest);
  dress(f.corps, kSkinUpperTorso);
  dress(f.corps2, kSkinLowerTorso);
  // Left and right limbs share a part type, so each pair wears the same sprite.
  for (int i = 0; i < 2; ++i) {
    dress(f.armUpper[i], kSkinUpperArm);
    dress(f.armLower[i], kSkinForearm);
    dress(f.legUpper[i], kSkinThigh);
    dress(f.legLower[i], kSkinShin);
  }
  // A fighter has a single hand part to dress, so this stands outside the loop; the menu figure's
  // part types are not used here.
  dress(f.bout, kSkinHand);
}
