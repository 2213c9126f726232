#include "scenes/ArenaPictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "arenas/MapController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/Arenas.h"
#include "scenes/SpriteStamp.h"

namespace {

// The part of an arena a picture shows, in world units: the floor and the air above it.
constexpr Vector2 kFrameMin{-24, kArenaGroundTop - 4};
// With kFrameMin this makes a frame of 48 by 27 units, a 16:9 shape.
constexpr Vector2 kFrameMax{24, kArenaGroundTop + 23};

// Drawn in the fight: every object up to the template is shown there, the backdrop
// included (the template and its backdrop are switched on when the arena is copied).
bool shownInFight(GameObject* object, GameObject* root) {
  // The walk stops short of the root, whose own switch is off in a template. A switched-off parent
  // hides everything below it: the quarry's mound is left out, while the stone that raises it is
  // drawn.
  for (GameObject* o = object; o && o != root; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
    const bool backdrop = o->name() == "bg" && o->transform()->parent() == root->transform();
    if (!o->activeSelf() && !backdrop) return false;
  }
  return true;
}

// A renderer's way into the world, each level's turn worked out once: a picture sends
// thousands of points through the same few levels. The steps are transformPoint's own.
class Placement {
 public:
  explicit Placement(const Transform* t) {
    for (; t; t = t->parent()) {
      const float r = t->localRotation() * kDegToRad;
      levels_.push_back({t->localScale().xy(), t->localPosition().xy(), std::cos(r), std::sin(r)});
    }
  }
  Vector2 operator()(Vector2 p) const {
    for (const Level& l : levels_) {
      const Vector2 scaled{p.x * l.scale.x, p.y * l.scale.y};
      p = {scaled.x * l.c - scaled.y * l.s + l.at.x, scaled.x * l.s + scaled.y * l.c + l.at.y};
    }
    return p;
  }

 private:
  struct Level {
    Vector2 scale, at;
    float c, s;
  };
  std::vector<Level> levels_;
};

SpriteRef picture(GameObject* arena) {
  std::vector<SpriteRenderer*> renderers;
  for (SpriteRenderer* r : arena->getComponentsInChildren<SpriteRenderer>(true))
    if (r->sprite && shownInFight(r->gameObject(), arena)) renderers.push_back(r);
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  Sprite s("map-" + arena->name());
  s.rect(kFrameMin, kFrameMax, Color::hex(0x0d1117));
  for (SpriteRenderer* r : renderers) {
    Transform* t = r->transform();
    const float flip = r->flipX ? -1.0f : 1.0f;
    const float scale = std::abs(t->lossyScale().x);
    stampSpriteClipped(s, *r->sprite, {[at = Placement(t), flip](Vector2 p) { return at({p.x * flip, p.y}); }, scale},
                       kFrameMin, kFrameMax);
  }
  // Where the two fighters start.
  if (auto* start = arena->getComponent<MapController>()) {
    const Transform* marks[2] = {start->StartingplayerPos, start->StartingEnemyPos};
    const Color sides[2] = {Color::hex(0x2d7ff9), Color::hex(0xf0433a)};
    for (int i = 0; i < 2; ++i) {
      if (!marks[i]) continue;
      const Vector3 at = marks[i]->position();
      s.capsule({at.x, at.y - 1.2f}, {at.x, at.y + 0.6f}, 0.55f, Color::hex(0x0d1117));
      s.capsule({at.x, at.y - 1.2f}, {at.x, at.y + 0.6f}, 0.4f, sides[i]);
      s.circle({at.x, at.y + 1.5f}, 0.6f, sides[i]);
    }
  }
  return std::make_shared<const Sprite>(std::move(s));
}

SpriteRef randomPicture() {
  Sprite s("map-random");
  // Half the arena frame, 24 by 13.5, so this picture has the same size as the others but is
  // centred on the origin.
  const float w = (kFrameMax.x - kFrameMin.x) / 2, h = (kFrameMax.y - kFrameMin.y) / 2;
  s.rect({-w, -h}, {w, h}, Color::hex(0x1b2433));
  // Two dice.
  for (int d = 0; d < 2; ++d) {
    const Vector2 c{d == 0 ? -6.5f : 6.5f, d == 0 ? 1.5f : -1.5f};
    s.roundedRect({c.x - 5, c.y - 5}, {c.x + 5, c.y + 5}, 1.4f, Color::hex(0xffd23f));
    const int pips = d == 0 ? 5 : 3;
    // The order matters: the die with three pips takes the first three entries, two opposite
    // corners and the centre, which form a diagonal.
    const Vector2 at5[] = {{-2.6f, -2.6f}, {2.6f, 2.6f}, {0, 0}, {-2.6f, 2.6f}, {2.6f, -2.6f}};
    for (int i = 0; i < pips; ++i) s.circle({c.x + at5[i].x, c.y + at5[i].y}, 0.95f, Color::hex(0x0d1117));
  }
  return std::make_shared<const Sprite>(std::move(s));
}

}  // namespace

const std::vector<SpriteRef>& mapPictures(World& world) {
  static const std::vector<SpriteRef> pictures = [&world] {
    std::vector<SpriteRef> all{randomPicture()};
    // Empty links are enough, as picture reads only the art, the transforms and the start marks.
    for (GameObject* arena : buildArenaTemplates(world, {})) {
      all.push_back(picture(arena));
      world.destroy(arena);
    }
    return all;
  }();
  return pictures;
}
