#include "scenes/Arenas.h"

#include <memory>
#include <string>

#include "arenas/MapController.h"
#include "arenas/roundGo.h"
#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"
#include "match/SurvivalFallZone.h"
#include "match/endgame.h"
#include "scenes/FighterPrefab.h"
#include "scenes/StickFigureArt.h"

namespace {

constexpr float kTop = kArenaGroundTop;
// Ground pieces are drawn over the fighters' weapons: blades pass through the ground,
// and the part of a blade below the surface is hidden, as if it were stuck in it.
constexpr int kGroundOrder = 9;

struct Look {
  unsigned skyTop, skyBottom;
  unsigned far, near;         // backdrop shapes
  unsigned grass, soil, edge;  // the ground
  unsigned wall, wallEdge;
  unsigned pad, padLight;     // bouncy pads
};

struct Slab {
  float from, to;  // x extent
  float top = kTop;
};

class ArenaBuilder {
 public:
  ArenaBuilder(World& world, const std::string& name, const ArenaLinks& links, Look look)
      : world_(world), links_(links), look_(look) {
    root_ = world.createObject(name);
    bg_ = world.createObject("bg", root_);
    auto* controller = root_->addComponent<MapController>();
    controller->StartingPlayer = links.player;
    controller->StartingEnemy = links.enemy;
    controller->CamTransform = links.camera;
    controller->bg = bg_;
    controller_ = controller;
    sky();
  }

  // Where the fighters' hips start.
  ArenaBuilder& starts(float playerX, float enemyX, float groundTop = kTop) {
    controller_->StartingplayerPos = marker("StartingplayerPos", {playerX, groundTop + 1.95f});
    controller_->StartingEnemyPos = marker("StartingEnemyPos", {enemyX, groundTop + 1.95f});
    return *this;
  }

  ArenaBuilder& ground(Slab slab) {
    float w = slab.to - slab.from;
    auto* sol = body("sol", "sol", kGroundLayer, {(slab.from + slab.to) * 0.5f, slab.top - 2}, {w, 4});
    sol->getComponent<Collider>()->setFriction(0.8f);
    Sprite art("ground");
    Vector2 h{w * 0.5f, 2};
    art.rect({-h.x, -h.y - 14}, {h.x, h.y}, Color::hex(look_.soil));
    art.rect({-h.x, h.y - 0.5f}, {h.x, h.y}, Color::hex(look_.grass));
    art.rect({-h.x, h.y - 0.62f}, {h.x, h.y - 0.5f}, Color::hex(look_.edge));
    for (float x = -h.x + 0.8f; x < h.x - 1.6f; x += 3.1f)
      art.rect({x, h.y - 2.6f}, {x + 1.3f, h.y - 2.1f}, Color::hex(look_.edge, 0.45f));
    paint(sol, std::move(art), kGroundOrder);
    return *this;
  }

  ArenaBuilder& wall(float x, float height, float groundTop = kTop) {
    Vector2 size{1.6f, height};
    auto* mur = body("mur", "mur", 0, {x, groundTop + height * 0.5f}, size);
    paint(mur, boxArt(size, look_.wall, look_.wallEdge), -5);
    return *this;
  }

  // A bouncy wedge leaning against a wall or a ledge; side -1 faces right, +1 faces left.
  ArenaBuilder& bumper(float x, float side, float size = 3.0f, float groundTop = kTop) {
    auto* pad = world_.createObject("rebond", root_);
    pad->setTag("rebond");
    pad->setLayer(kGroundLayer);
    pad->transform()->setLocalPosition({x, groundTop});
    std::vector<Vector2> wedge = {{0, 0}, {-side * size, 0}, {0, size}};
    auto* shape = pad->addComponent<PolygonCollider>();
    shape->setPoints(wedge);
    shape->setBounciness(0.8f);
    Sprite art("bumper");
    art.polygon(wedge, Color::hex(look_.pad));
    float inset = size * 0.11f;
    art.polygon({{-side * inset, inset}, {-side * (size - 2.4f * inset), inset}, {-side * inset, size - 2.4f * inset}},
                Color::hex(look_.padLight));
    paint(pad, std::move(art), kGroundOrder);
    return *this;
  }

  // A springy pad lying on the ground.
  ArenaBuilder& pad(float x, float width = 3.0f, float groundTop = kTop) {
    auto* o = body("rebond", "rebond", kGroundLayer, {x, groundTop + 0.2f}, {width, 0.4f});
    o->getComponent<Collider>()->setBounciness(0.9f);
    Sprite art("pad");
    art.roundedRect({-width * 0.5f, -0.2f}, {width * 0.5f, 0.2f}, 0.15f, Color::hex(look_.pad));
    art.roundedRect({-width * 0.5f + 0.15f, 0.0f}, {width * 0.5f - 0.15f, 0.15f}, 0.07f, Color::hex(look_.padLight));
    paint(o, std::move(art), kGroundOrder);
    return *this;
  }

  ArenaBuilder& ledge(Vector2 centre, Vector2 size) {
    auto* o = body("sol", "sol", kGroundLayer, centre, size);
    paint(o, boxArt(size, look_.grass, look_.edge), kGroundOrder);
    return *this;
  }

  // A prop that starts turning after three seconds; solid ones knock fighters about.
  ArenaBuilder& spinner(Vector2 centre, float length, float turnSpeed, bool solid) {
    auto* o = world_.createObject("roundGo", solid ? root_ : bg_);
    o->transform()->setLocalPosition(centre);
    o->addComponent<roundGo>()->turnSpeed = turnSpeed;
    Sprite art("spinner");
    art.roundedRect({-length * 0.5f, -0.22f}, {length * 0.5f, 0.22f}, 0.2f, Color::hex(solid ? look_.pad : look_.far));
    art.roundedRect({-0.22f, -length * 0.5f}, {0.22f, length * 0.5f}, 0.2f, Color::hex(solid ? look_.pad : look_.far));
    art.circle({0, 0}, 0.5f, Color::hex(look_.wallEdge)).circle({0, 0}, 0.3f, Color::hex(look_.padLight));
    if (solid) {
      o->setTag("mur");
      auto* rb = o->addComponent<Rigidbody>();
      rb->setBodyType(BodyType::Kinematic);
      o->addComponent<BoxCollider>()->setSize({length, 0.44f});
    }
    paint(o, std::move(art), solid ? -3 : -60);
    return *this;
  }

  // Out-of-arena zones below the ground and beyond both sides.
  ArenaBuilder& zones(float halfWidth) {
    zone("endgame below", {0, kTop - 16}, {halfWidth * 2 + 40, 4});
    zone("endgame left", {-halfWidth - 10, kTop + 8}, {4, 60});
    zone("endgame right", {halfWidth + 10, kTop + 8}, {4, 60});
    return *this;
  }

  // Survival's zones: below the floor and beyond both walls, up to far above the arena
  // (a fighter thrown high comes down outside the walls), wide enough that a fast part
  // cannot cross one between two steps.
  ArenaBuilder& survivalZones(float halfWidth) {
    const float height = 240, bottom = kTop - 14;
    survivalZone("out below", {0, kTop - 12}, {halfWidth * 2 + 60, 8});
    survivalZone("out left", {-halfWidth - 8, bottom + height * 0.5f}, {10, height});
    survivalZone("out right", {halfWidth + 8, bottom + height * 0.5f}, {10, height});
    return *this;
  }

  // Backdrop pieces, drawn far behind the fight.
  ArenaBuilder& hills(float baseY, unsigned colour, float size, float spacing) {
    Sprite art("hills");
    for (int i = -7; i <= 7; ++i) art.circle({i * spacing, baseY}, size + 1.3f * ((i + 8) % 3), Color::hex(colour));
    decor(std::move(art), -90);
    return *this;
  }

  ArenaBuilder& floodlights() {
    Sprite art("lights");
    for (int i = -3; i <= 3; ++i) {
      float x = i * 12.0f;
      art.rect({x - 0.12f, kTop}, {x + 0.12f, 14}, Color::hex(look_.far));
      art.roundedRect({x - 1.2f, 14}, {x + 1.2f, 15.2f}, 0.2f, Color::hex(look_.far));
      art.circle({x, 14.6f}, 0.45f, Color::hex(0xfff1c1, 0.9f));
      art.circle({x, 14.6f}, 1.3f, Color::hex(0xfff1c1, 0.12f));
    }
    decor(std::move(art), -80);
    return *this;
  }

  ArenaBuilder& sun(Vector2 at, float radius, unsigned colour) {
    Sprite art("sun");
    art.circle(at, radius * 1.6f, Color::hex(colour, 0.15f)).circle(at, radius, Color::hex(colour));
    decor(std::move(art), -95);
    return *this;
  }

  ArenaBuilder& skyline(unsigned colour) {
    Sprite art("skyline");
    float x = -40;
    int i = 0;
    while (x < 40) {
      float w = 3.0f + (i * 7 % 5);
      float h = 6.0f + (i * 13 % 11);
      art.rect({x, kTop}, {x + w, kTop + h}, Color::hex(colour));
      for (float wy = kTop + 1.5f; wy < kTop + h - 1; wy += 1.6f)
        for (float wx = x + 0.6f; wx < x + w - 0.6f; wx += 1.1f)
          if ((static_cast<int>(wx * 7 + wy * 3) % 3) == 0)
            art.rect({wx, wy}, {wx + 0.45f, wy + 0.7f}, Color::hex(0xffd28a, 0.6f));
      x += w + 0.4f;
      ++i;
    }
    decor(std::move(art), -85);
    return *this;
  }

  ArenaBuilder& crystals(unsigned colour) {
    Sprite art("crystals");
    for (int i = -6; i <= 6; ++i) {
      float x = i * 6.5f, h = 5.0f + 3.0f * ((i + 7) % 3);
      art.polygon({{x - 1.4f, kTop}, {x + 1.4f, kTop}, {x + 0.3f, kTop + h}, {x - 0.5f, kTop + h * 0.9f}},
                  Color::hex(colour));
      art.polygon({{x - 0.8f, 24}, {x + 0.9f, 24}, {x, 24 - h * 0.7f}}, Color::hex(colour));
    }
    decor(std::move(art), -85);
    return *this;
  }

  ArenaBuilder& trees(unsigned trunk, unsigned leaves) {
    Sprite art("trees");
    for (int i = -6; i <= 6; ++i) {
      float x = i * 7.0f + (i % 2) * 1.5f, h = 6.0f + 2.0f * ((i + 7) % 3);
      art.rect({x - 0.35f, kTop}, {x + 0.35f, kTop + h}, Color::hex(trunk));
      art.circle({x, kTop + h}, 2.6f, Color::hex(leaves)).circle({x - 1.5f, kTop + h - 1.2f}, 1.8f, Color::hex(leaves));
      art.circle({x + 1.6f, kTop + h - 1.0f}, 1.9f, Color::hex(leaves));
    }
    decor(std::move(art), -85);
    return *this;
  }

  // A named point in the arena (spawn points and the like).
  ArenaBuilder& point(const std::string& name, Vector2 at, std::vector<Transform*>& into) {
    into.push_back(marker(name, at));
    return *this;
  }

  GameObject* done() {
    bg_->setActive(false);
    root_->setActive(false);
    return root_;
  }

 private:
  void sky() {
    Sprite art("sky");
    Color top = Color::hex(look_.skyTop), bottom = Color::hex(look_.skyBottom);
    for (int i = 0; i < 8; ++i) {
      float y0 = -30.0f + i * 8.0f;
      art.rect({-80, y0}, {80, y0 + 8.0f}, Color::lerp(bottom, top, i / 7.0f));
    }
    art.rect({-80, 34}, {80, 70}, top);
    decor(std::move(art), -100);
  }

  Transform* marker(const std::string& name, Vector2 at) {
    auto* o = world_.createObject(name, root_);
    o->transform()->setLocalPosition(at);
    return o->transform();
  }

  GameObject* body(const std::string& name, const std::string& tag, int layer, Vector2 centre, Vector2 size) {
    auto* o = world_.createObject(name, root_);
    o->setTag(tag);
    o->setLayer(layer);
    o->transform()->setLocalPosition(centre);
    o->addComponent<BoxCollider>()->setSize(size);
    return o;
  }

  void zone(const std::string& name, Vector2 centre, Vector2 size) {
    auto* o = world_.createObject(name, root_);
    o->transform()->setLocalPosition(centre);
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(true);
    auto* end = o->addComponent<endgame>();
    end->rbjoueur1 = links_.playerBody;
    end->rbjoueur2 = links_.enemyBody;
  }

  void survivalZone(const std::string& name, Vector2 centre, Vector2 size) {
    auto* o = world_.createObject(name, root_);
    o->transform()->setLocalPosition(centre);
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(true);
    auto* zone = o->addComponent<SurvivalFallZone>();
    zone->person = links_.player;
    zone->personBody = links_.playerBody;
    zone->restart = controller_->StartingplayerPos;
  }

  static SpriteRef boxArt(Vector2 size, unsigned fill, unsigned edge) {
    return Art::box(size, Color::hex(fill), Color::hex(edge), 0.18f);
  }

  void paint(GameObject* o, Sprite&& art, int order) { paint(o, std::make_shared<Sprite>(std::move(art)), order); }
  void paint(GameObject* o, SpriteRef art, int order) {
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = std::move(art);
    r->sortingOrder = order;
  }

  void decor(Sprite&& art, int order) {
    auto* o = world_.createObject(art.name(), bg_);
    paint(o, std::move(art), order);
  }

  World& world_;
  ArenaLinks links_;
  Look look_;
  GameObject* root_ = nullptr;
  GameObject* bg_ = nullptr;
  MapController* controller_ = nullptr;
};

GameObject* nightStadium(World& world, const ArenaLinks& links) {
  Look look{0x0b1330, 0x364c77, 0x1a2238, 0x2a3b5c, 0x6a994e, 0x3b2f2f, 0x386641, 0x22283a, 0x0f1320, 0xff006e, 0xff5fa2};
  const float half = 22;
  return ArenaBuilder(world, "Map 1", links, look)
      .starts(-7, 7)
      .ground({-half, half})
      .wall(-half + 0.8f, 9)
      .wall(half - 0.8f, 9)
      .bumper(-half + 1.6f, 1)
      .bumper(half - 1.6f, -1)
      .zones(half)
      .hills(kTop - 2, 0x2a3b5c, 6.5f, 7.5f)
      .floodlights()
      .spinner({0, 11}, 5, 1.5f, false)
      .done();
}

GameObject* sunsetRooftops(World& world, const ArenaLinks& links) {
  Look look{0x3d1e6d, 0xff8c42, 0x6b2d5c, 0x8e3b5e, 0xc9ada7, 0x4a4e69, 0x22223b, 0x4a4e69, 0x22223b, 0x06d6a0, 0x8ff7d7};
  // Two roofs with a gap between them: fall in and the match is over. Plain walls end
  // the roofs: a wedge in a corner lifts a fighter pinned there, and its resting blade
  // keeps scoring. The pads lie beyond the start marks.
  return ArenaBuilder(world, "Map 2", links, look)
      .starts(-7, 7)
      .ground({-20, -1.45f})
      .ground({1.45f, 20})
      .wall(-19.2f, 5)
      .wall(19.2f, 5)
      .pad(-11, 2.4f)
      .pad(11, 2.4f)
      .zones(20)
      .sun({0, 4}, 5, 0xffd166)
      .skyline(0x3b1f3f)
      .done();
}

GameObject* crystalCave(World& world, const ArenaLinks& links) {
  Look look{0x061a40, 0x0353a4, 0x003559, 0x006daa, 0xb9e6ff, 0x1d3557, 0x5c7aff, 0x14213d, 0x0b0f1a, 0xffbe0b, 0xfff3b0};
  const float half = 18;
  // A plain wall closes the left end: no wedge to lift a fighter pinned in the corner.
  return ArenaBuilder(world, "Map 3", links, look)
      .starts(-7, 7)
      .ground({-half, half})
      .wall(-half + 0.8f, 12)
      .ledge({0, kTop + 5.5f}, {6, 0.8f})
      .spinner({0, kTop + 11}, 6, 2.0f, true)
      .pad(14.5f, 3)
      .zones(half)
      .crystals(0x0b3c6e)
      .done();
}

GameObject* pineForest(World& world, const ArenaLinks& links) {
  Look look{0x1b4332, 0x95d5b2, 0x2d6a4f, 0x40916c, 0x74c69d, 0x583e23, 0x2d6a4f, 0x6f4e37, 0x3e2723, 0xe76f51, 0xf4a261};
  // Plain walls at both ends, as on the roofs; the pads give the bounce.
  return ArenaBuilder(world, "Map 4", links, look)
      .starts(-6, 6)
      .ground({-16, 16})
      .wall(-15.2f, 4)
      .wall(15.2f, 4)
      .ledge({-8, kTop + 4.8f}, {5, 0.7f})
      .ledge({8, kTop + 4.8f}, {5, 0.7f})
      .pad(-11.5f, 2.5f)
      .pad(11.5f, 2.5f)
      .zones(16)
      .sun({14, 10}, 2.5f, 0xfff3b0)
      .trees(0x4e342e, 0x2d6a4f)
      .done();
}

// Survival: one wide floor between high walls; the computer fighters drop in at the
// points along the top, either side of the person. Whoever still gets out meets the
// survival zones.
GameObject* survivalArena(World& world, const ArenaLinks& links, std::vector<Transform*>& spawnPoints) {
  Look look{0x240046, 0x5a189a, 0x3c096c, 0x7b2cbf, 0xc77dff, 0x3c096c, 0x9d4edd, 0x10002b, 0x240046, 0xff9e00, 0xffd000};
  const float half = 24;
  ArenaBuilder arena(world, "Survival Map", links, look);
  arena.starts(0, 12).ground({-half, half}).wall(-half + 0.8f, 22).wall(half - 0.8f, 22).survivalZones(half);
  for (float x : {-19.0f, -13.0f, -7.0f, 7.0f, 13.0f, 19.0f})
    arena.point("InstaiaionPos", {x, kArenaGroundTop + 9}, spawnPoints);
  return arena.hills(kTop - 2, 0x3c096c, 6.5f, 7.5f).done();
}

}  // namespace

GameObject* buildSurvivalArenaTemplate(World& world, const ArenaLinks& links, std::vector<Transform*>& spawnPoints) {
  return survivalArena(world, links, spawnPoints);
}

std::vector<GameObject*> buildArenaTemplates(World& world, const ArenaLinks& links) {
  return {nightStadium(world, links), sunsetRooftops(world, links), crystalCave(world, links), pineForest(world, links)};
}
