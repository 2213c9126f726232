#include "scenes/Arenas.h"

#include <algorithm>
#include <memory>
#include <string>

#include "arenas/BoatController.h"
#include "arenas/CopieSprite.h"
#include "arenas/Createrrain.h"
#include "arenas/GareManager.h"
#include "arenas/MapController.h"
#include "arenas/Montagne.h"
#include "arenas/MontagneApp.h"
#include "arenas/MovibleObject.h"
#include "arenas/MovingObjects.h"
#include "arenas/Parallax.h"
#include "arenas/Parralax.h"
#include "arenas/Rotate.h"
#include "arenas/TrackPeices.h"
#include "arenas/Train.h"
#include "arenas/blockrepul.h"
#include "arenas/chutebloc.h"
#include "arenas/electricity.h"
#include "arenas/roundGo.h"
#include "arenas/suiveur.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "match/SurvivalFallZone.h"
#include "match/endgame.h"
#include "scenes/BackdropShapes.h"
#include "scenes/FighterPrefab.h"
#include "scenes/StickFigureArt.h"

namespace {

constexpr float kTop = kArenaGroundTop;
// Ground pieces are drawn over the fighters' weapons: blades pass through the ground,
// and the part of a blade below the surface is hidden, as if it were stuck in it.
constexpr int kGroundOrder = 9;
constexpr float kWallWidth = 1.6f;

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
    // First in the backdrop; drawn once the arena is done and all that hides it is known.
    sky_ = world.createObject("sky", bg_);
    paint(sky_, SpriteRef{}, -100);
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
    // Opaque soil over the backdrop (the ground does not move): the sky and the hills
    // leave it out.
    grounds_.push_back({{slab.from, slab.top - 18}, {slab.to, slab.top}});
    hidden_.push_back(grounds_.back());
    art.rect({-h.x, h.y - 0.5f}, {h.x, h.y}, Color::hex(look_.grass));
    art.rect({-h.x, h.y - 0.62f}, {h.x, h.y - 0.5f}, Color::hex(look_.edge));
    for (float x = -h.x + 0.8f; x < h.x - 1.6f; x += 3.1f)
      art.rect({x, h.y - 2.6f}, {x + 1.3f, h.y - 2.1f}, Color::hex(look_.edge, 0.45f));
    paint(sol, std::move(art), kGroundOrder);
    return *this;
  }

  ArenaBuilder& wall(float x, float height, float groundTop = kTop) {
    Vector2 size{kWallWidth, height};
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

  // Planks over a drop: each falls 2 s after a fighter lands on it, unless the fighter
  // has stepped off again.
  ArenaBuilder& track(float from, float to, int pieces, float top = kTop) {
    float w = (to - from) / pieces;
    for (int i = 0; i < pieces; ++i) {
      Vector2 size{w - 0.12f, 0.5f};
      auto* o = body("track", "sol", kGroundLayer, {from + w * (i + 0.5f), top - 0.25f}, size);
      auto* rb = o->addComponent<Rigidbody>();
      rb->setBodyType(BodyType::Kinematic);
      o->getComponent<Collider>()->setFriction(0.8f);
      o->addComponent<TrackPeices>()->Collisonname = "membre";
      Sprite art("plank");
      art.rect({-size.x * 0.5f, -0.25f}, {size.x * 0.5f, 0.25f}, Color::hex(look_.wall));
      art.rect({-size.x * 0.5f, 0.12f}, {size.x * 0.5f, 0.25f}, Color::hex(look_.wallEdge));
      art.rect({-0.08f, -0.25f}, {0.08f, 0.25f}, Color::hex(look_.wallEdge));
      paint(o, std::move(art), kGroundOrder);
    }
    return *this;
  }

  // A block that shrinks away once touched: 0.4 units square at scale 1, it stands at
  // its touched scale (7.06 by 2.39), a platform 2.8 units wide.
  GameObject* shrinkingBlock(GameObject* parent, Vector2 at) {
    auto* o = world_.createObject("bloc", parent);
    o->setTag("sol");
    o->setLayer(kGroundLayer);
    o->transform()->setLocalPosition(at);
    o->transform()->setLocalScale({7.0592f, 7.0592f / 2.96f, 1});
    o->addComponent<BoxCollider>()->setSize({0.4f, 0.4f});
    o->getComponent<Collider>()->setFriction(0.8f);
    Sprite art("bloc");
    art.rect({-0.2f, -0.2f}, {0.2f, 0.2f}, Color::hex(look_.wallEdge));
    art.rect({-0.18f, -0.17f}, {0.18f, 0.18f}, Color::hex(look_.pad));
    art.rect({-0.18f, 0.1f}, {0.18f, 0.18f}, Color::hex(look_.padLight));
    paint(o, std::move(art), kGroundOrder);
    o->addComponent<chutebloc>();
    return o;
  }

  // Drops a shrinking block somewhere over the range every few seconds, from a pool of three.
  ArenaBuilder& blockSpawner(float minX, float maxX, float minY, float maxY, float every) {
    auto* o = world_.createObject("Createrrain", root_);
    GameObject* block = shrinkingBlock(o, {0, 0});
    block->setActive(false);
    auto* spawner = o->addComponent<Createrrain>();
    spawner->bloc = block;
    spawner->MinPosition = minX;
    spawner->MaxPosition = maxX;
    spawner->hauteurObjectmin = minY;
    spawner->hauteurObjectmax = maxY;
    spawner->fireTime = every;
    return *this;
  }

  ArenaBuilder& shrinkBlock(Vector2 at) {
    shrinkingBlock(root_, at);
    return *this;
  }

  // A stone in the ground: the first touch raises a mound there, and its shadow.
  ArenaBuilder& mound(float x, float maxSize) {
    auto* hill = world_.createObject("Montagne", root_);
    hill->setTag("sol");
    hill->setLayer(kGroundLayer);
    hill->transform()->setLocalPosition({x, kTop});
    std::vector<Vector2> shape = {{-1, 0}, {1, 0}, {0.35f, 0.8f}, {-0.35f, 0.8f}};
    hill->addComponent<PolygonCollider>()->setPoints(shape);
    hill->getComponent<Collider>()->setFriction(0.8f);
    Sprite art("mound");
    art.polygon(shape, Color::hex(look_.soil));
    art.polygon({{-0.7f, 0.2f}, {0.7f, 0.2f}, {0.28f, 0.76f}, {-0.28f, 0.76f}}, Color::hex(look_.grass));
    paint(hill, std::move(art), kGroundOrder);
    auto* grow = hill->addComponent<Montagne>();
    grow->Maxtaille = maxSize;
    hill->setActive(false);

    auto* dust = world_.createObject("MontagneCollision", root_);
    Sprite crack("crack");
    crack.polygon({{-1.6f, -0.05f}, {1.6f, -0.05f}, {1.1f, 0.25f}, {-1.1f, 0.25f}}, Color::hex(look_.edge, 0.7f));
    paint(dust, std::move(crack), kGroundOrder + 1);
    dust->setActive(false);

    auto* stone = body("MontagneApp", "sol", kGroundLayer, {x, kTop + 0.15f}, {1.2f, 0.3f});
    Sprite rock("stone");
    rock.roundedRect({-0.6f, -0.15f}, {0.6f, 0.15f}, 0.12f, Color::hex(look_.wallEdge));
    rock.circle({0, 0}, 0.09f, Color::hex(look_.padLight));
    paint(stone, std::move(rock), kGroundOrder);
    auto* app = stone->addComponent<MontagneApp>();
    app->Montagne = hill;
    app->MontagneCollision = dust;

    // A glow at its foot shows exactly while the mound does.
    auto* glow = world_.createObject("mound glow", root_);
    glow->transform()->setLocalPosition({x, kTop + 0.1f});
    Sprite g("mound-glow");
    g.circle({0, 0}, 1.4f, Color::hex(look_.padLight, 0.25f));
    paint(glow, std::move(g), -4);
    glow->addComponent<CopieSprite>()->SpriteCopie = hill->getComponent<SpriteRenderer>();
    return *this;
  }

  // A bouncy block that flashes green when it throws a fighter back.
  ArenaBuilder& repulsor(Vector2 centre, Vector2 size) {
    auto* o = body("blockrepul", "mur", kGroundLayer, centre, size);
    o->getComponent<Collider>()->setBounciness(1.0f);
    Sprite art("repulsor");
    art.roundedRect({-size.x * 0.5f, -size.y * 0.5f}, {size.x * 0.5f, size.y * 0.5f}, 0.2f, Color::white());
    art.roundedRect({-size.x * 0.5f + 0.15f, -size.y * 0.5f + 0.15f}, {size.x * 0.5f - 0.15f, size.y * 0.5f - 0.15f},
                    0.12f, Color(0.55f, 0.55f, 0.55f, 1));
    paint(o, std::move(art), kGroundOrder);
    o->getComponent<SpriteRenderer>()->color = Color(0, 0.1f, 0, 1);
    o->addComponent<blockrepul>();
    return *this;
  }

  // A live floor: whatever touches it loses its footing and drops through.
  ArenaBuilder& electricZone(float from, float to, float top) {
    auto* o = world_.createObject("electricity", root_);
    o->transform()->setLocalPosition({(from + to) * 0.5f, top - 0.3f});
    auto* box = o->addComponent<BoxCollider>();
    box->setSize({to - from, 0.6f});
    box->setIsTrigger(true);
    o->addComponent<electricity>()->source = o->addComponent<SoundSource>();
    Sprite art("sparks");
    float w = to - from;
    art.rect({-w * 0.5f, -0.3f}, {w * 0.5f, 0.3f}, Color::hex(0x0b1a3a));
    for (float x = -w * 0.5f; x < w * 0.5f - 0.6f; x += 0.6f) {
      art.line({x, -0.2f}, {x + 0.3f, 0.2f}, 0.08f, Color::hex(0x7df9ff));
      art.line({x + 0.3f, 0.2f}, {x + 0.6f, -0.2f}, 0.08f, Color::hex(0x7df9ff));
    }
    paint(o, std::move(art), kGroundOrder);
    return *this;
  }

  // A platform that waits, slides one way, then back.
  ArenaBuilder& shuttle(Vector2 centre, float width, Vector2 velocity, int stepsEachWay, int pauseSteps) {
    auto* o = body("MovibleObject", "sol", kGroundLayer, centre, {width, 0.5f});
    o->addComponent<Rigidbody>()->setBodyType(BodyType::Kinematic);
    o->getComponent<Collider>()->setFriction(1.0f);
    paint(o, boxArt({width, 0.5f}, look_.pad, look_.padLight), kGroundOrder);
    auto* m = o->addComponent<MovibleObject>();
    m->Moove1 = velocity;
    m->Moove2 = velocity * -1.0f;
    m->time1Max = m->time2Max = stepsEachWay;
    m->timePauseMax = pauseSteps;
    return *this;
  }

  // A platform that glides to a point and back, easing in and out.
  ArenaBuilder& glider(Vector2 from, Vector2 to, float width, float seconds, float pause) {
    auto* o = body("MovingObjects", "sol", kGroundLayer, from, {width, 0.5f});
    o->addComponent<Rigidbody>()->setBodyType(BodyType::Kinematic);
    o->getComponent<Collider>()->setFriction(1.0f);
    paint(o, boxArt({width, 0.5f}, look_.pad, look_.padLight), kGroundOrder);
    auto* m = o->addComponent<MovingObjects>();
    m->WhereToMove = to;
    m->Time = seconds;
    m->StartDelay = 3;
    m->LoopDelay = pause;
    m->EaseType = Ease::SineInOut;
    return *this;
  }

  // Water with a boat that floats on it and tips under the fighters' weight.
  // A basin of water with its bed `depth` below the surface: whoever falls in wades out.
  ArenaBuilder& water(float from, float to, float level, float depth) {
    ground({from, to, level - depth});
    Sprite art("water");
    art.rect({from, level - depth}, {to, level}, Color::hex(0x1d4e89, 0.85f));
    for (float x = from; x < to - 1; x += 2.0f) art.rect({x + 0.3f, level - 0.12f}, {x + 1.3f, level}, Color::hex(0x9ad1d4));
    auto* o = world_.createObject("water", root_);
    paint(o, std::move(art), kGroundOrder + 2);
    return *this;
  }

  ArenaBuilder& boat(float x, float level, float width) {
    auto* o = world_.createObject("boat", root_);
    o->setTag("sol");
    o->setLayer(kGroundLayer);
    o->transform()->setLocalPosition({x, level + 0.1f});
    std::vector<Vector2> hull = {{-width * 0.5f, 0.35f}, {width * 0.5f, 0.35f}, {width * 0.5f - 0.7f, -0.45f},
                                 {-width * 0.5f + 0.7f, -0.45f}};
    auto* shape = o->addComponent<PolygonCollider>();
    shape->setPoints(hull);
    shape->setFriction(1.0f);
    auto* rb = o->addComponent<Rigidbody>();
    rb->setMass(4);
    rb->setAngularDrag(3);
    rb->setLinearDrag(1.5f);
    Sprite art("boat");
    art.polygon(hull, Color::hex(look_.wall));
    art.rect({-width * 0.5f, 0.2f}, {width * 0.5f, 0.35f}, Color::hex(look_.wallEdge));
    paint(o, std::move(art), kGroundOrder + 1);
    auto* floater = o->addComponent<BoatController>();
    floater->waterLevel = level;
    floater->floatHeight = 1.2f;
    floater->waterDensity = 40;
    floater->bounceDamp = 0.4f;
    // Pinned at its middle, it rocks up to 12 degrees each way and stays in its basin:
    // loose, a boat was knocked over, wedged in a fighter's limbs and carried off, and
    // the fighter, touching ground all the while, could steer upwards for ever and
    // climbed out of everyone's reach. Tipped 25 degrees, its low end sank two units
    // below the bank beside it and its deck ran down into the bank's face: a pair of
    // fighters locked blade on blade slid into that corner and stayed pressed there,
    // neither able to draw back and swing, for nine minutes.
    auto* pin = o->addComponent<HingeJoint>();
    pin->setAnchor({0, 0});
    pin->setUseLimits(true);
    pin->setLimits(-12, 12);
    return *this;
  }

  // Two train lines across the whole arena: the lower one on the floor, the upper one
  // high over it. Each train throws whoever is in its band ahead of it and passes
  // everyone else by; the mast's upper and lower lamps turn red while their train is near.
  ArenaBuilder& railway(float lowBottom, float highBottom, float mastX) {
    const Vector2 size{18, 1.6f};
    GameObject* trains[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
      auto* o = world_.createObject(i == 0 ? "Train1" : "Train2", root_);
      o->setTag("mur");
      o->setLayer(kGroundLayer);
      // The upper train sets off at once from the left, the lower one later from the right.
      o->transform()->setLocalPosition({i == 0 ? -110.0f : 110.0f, (i == 0 ? highBottom : lowBottom) + size.y * 0.5f});
      o->addComponent<Rigidbody>()->setBodyType(BodyType::Kinematic);
      auto* shape = o->addComponent<BoxCollider>();
      shape->setSize(size);
      shape->setIsTrigger(true);
      Sprite art("train");
      art.roundedRect({-9, -0.8f}, {9, 0.8f}, 0.35f, Color::hex(i == 0 ? 0xd62828 : 0x003049));
      for (float wx = -8; wx < 8; wx += 2.2f) art.rect({wx, 0}, {wx + 1.4f, 0.5f}, Color::hex(0xfcbf49));
      art.rect({-9, -0.8f}, {9, -0.6f}, Color::hex(0x222222));
      paint(o, std::move(art), -2);
      auto* run = o->addComponent<Train>();
      run->direction = i == 0 ? 1.0f : -1.0f;
      run->waitSeconds = i == 0 ? 8.0f : 12.0f;
      run->knock = {8, 6};
      trains[i] = o;
    }
    auto* gare = world_.createObject("GareManager", root_);
    auto* station = gare->addComponent<GareManager>();
    station->Train1 = trains[0];
    station->Train2 = trains[1];
    auto* mast = world_.createObject("mast", gare);
    Sprite m("mast");
    m.rect({mastX - 0.12f, lowBottom}, {mastX + 0.12f, highBottom - 0.6f}, Color::hex(look_.wallEdge));
    paint(mast, std::move(m), -6);
    GameObject* lamps[2];
    for (int i = 0; i < 2; ++i) {
      auto* lamp = world_.createObject(i == 0 ? "AlarmeHaut" : "AlarmeBas", gare);
      lamp->transform()->setLocalPosition({mastX, i == 0 ? highBottom - 1.2f : lowBottom + size.y + 1.4f});
      Sprite art("lamp");
      art.circle({0, 0}, 0.6f, Color::white()).circle({0, 0}, 1.6f, Color(1, 1, 1, 0.35f));
      paint(lamp, std::move(art), -4);
      lamps[i] = lamp;
    }
    station->AlarmeHaut = lamps[0];
    station->AlarmeBas = lamps[1];
    return *this;
  }

  // The lower line's bed beyond the arena's ends, where the trains wait: seen, not solid.
  ArenaBuilder& embankment(float halfWidth, float lineBottom) {
    Sprite art("embankment");
    for (float side : {-1.0f, 1.0f}) {
      float a = side * halfWidth, b = side * 130;
      art.rect({std::min(a, b), kTop - 4}, {std::max(a, b), lineBottom}, Color::hex(look_.soil));
      art.rect({std::min(a, b), lineBottom - 0.15f}, {std::max(a, b), lineBottom}, Color::hex(look_.edge));
    }
    decor(std::move(art), -8);
    return *this;
  }

  // Backdrop layers that follow the camera by a share of its moves.
  ArenaBuilder& parallaxLayer(Sprite&& art, float share, int order) {
    return parallaxLayer(std::make_shared<const Sprite>(std::move(art)), share, order);
  }
  ArenaBuilder& parallaxLayer(SpriteRef art, float share, int order) {
    auto* o = world_.createObject(art->name(), bg_);
    paint(o, std::move(art), order);
    auto* p = o->addComponent<Parallax>();
    p->cam = links_.camera ? links_.camera->gameObject() : nullptr;
    p->parallaxEffect = share;
    return *this;
  }

  // Clouds drifting against the camera's moves.
  ArenaBuilder& clouds(unsigned colour, float speed) {
    Sprite art("clouds");
    for (int i = -4; i <= 4; ++i)
      art.circle({i * 9.0f, 9.0f + (i % 2)}, 1.6f, Color::hex(colour)).circle({i * 9.0f + 1.5f, 9.3f + (i % 2)}, 1.2f, Color::hex(colour));
    auto* o = world_.createObject("clouds", bg_);
    paint(o, std::move(art), -88);
    o->addComponent<Parralax>()->Speed = speed;
    return *this;
  }

  // A bird that trails the first fighter's head.
  ArenaBuilder& gull() {
    auto* o = world_.createObject("suiveur", bg_);
    o->transform()->setLocalPosition({-10, 6});
    Sprite art("gull");
    art.line({-0.6f, 0.2f}, {0, 0}, 0.1f, Color::white()).line({0, 0}, {0.6f, 0.2f}, 0.1f, Color::white());
    paint(o, std::move(art), 40);
    auto* follow = o->addComponent<suiveur>();
    follow->delay = 2.5f;
    follow->speed = 0.8f;
    return *this;
  }

  // A sign turning on its post.
  ArenaBuilder& sign(Vector2 at, unsigned colour) {
    auto* post = world_.createObject("signpost", bg_);
    Sprite p("signpost");
    p.rect({at.x - 0.1f, kTop}, {at.x + 0.1f, at.y}, Color::hex(look_.wallEdge));
    paint(post, std::move(p), -70);
    auto* o = world_.createObject("Rotate", bg_);
    o->transform()->setLocalPosition(at);
    Sprite art("sign");
    art.roundedRect({-1.2f, -0.6f}, {1.2f, 0.6f}, 0.2f, Color::hex(colour));
    art.circle({0, 0}, 0.35f, Color::white());
    paint(o, std::move(art), -69);
    o->addComponent<Rotate>();
    return *this;
  }

  // Out-of-arena zones below the ground and beyond both sides.
  // The side zones start one unit past the ground's ends, right behind the end walls: a
  // fighter thrown over a wall and pinned against its outer face by its own steering
  // hung there out of reach and the match never ended. They stop at the floor's level:
  // a fighter is out once it has dropped past the floor off an end, not while it stands
  // on an end wall leaning over or is flung over one and may still steer back (reaching
  // up to the sky, they ended 8 of 20 knife mirrors on the forest with the loser
  // still standing). The zone below reaches 60 past each end, so that a fighter flung
  // far out over a side zone still comes down into it.
  ArenaBuilder& zones(float halfWidth) {
    constexpr float kDepth = 4, kGap = 1, kSideHeight = 30, kBelowReach = 60;
    const float side = halfWidth + kGap + kDepth * 0.5f;
    zone("endgame below", {0, kTop - 16}, {(halfWidth + kBelowReach) * 2, kDepth});
    zone("endgame left", {-side, kTop - kSideHeight * 0.5f}, {kDepth, kSideHeight});
    zone("endgame right", {side, kTop - kSideHeight * 0.5f}, {kDepth, kSideHeight});
    return *this;
  }

  // Survival's zones: below the floor and beyond both walls, up to far above the arena
  // (a fighter thrown high comes down outside the walls), wide enough that a fast part
  // cannot cross one between two steps. Beyond the walls they start one unit behind
  // them, and they reach in over the walls' tops to just under them: no foe can climb a
  // wall, so a person standing on a top or hanging off one was out of reach for good, the
  // foes alive held the waves back and the run never ended. A wall's top is out too.
  ArenaBuilder& survivalZones(float halfWidth, float wallWidth, float wallHeight) {
    constexpr float kGap = 1, kDepth = 10, kHeight = 240, kUnderTop = 0.5f, kInside = 1;
    const float bottom = kTop - 14, top = bottom + kHeight;
    const float overFrom = halfWidth - wallWidth - kInside, overBottom = kTop + wallHeight - kUnderTop;
    const float overWidth = halfWidth + kGap - overFrom;
    survivalZone("out below", {0, kTop - 12}, {halfWidth * 2 + 60, 8});
    for (float side : {-1.0f, 1.0f}) {
      const char* name = side < 0 ? "out left" : "out right";
      survivalZone(name, {side * (halfWidth + kGap + kDepth * 0.5f), (bottom + top) * 0.5f}, {kDepth, kHeight});
      survivalZone(std::string(name) + " over the wall", {side * (overFrom + overWidth * 0.5f), (overBottom + top) * 0.5f},
                   {overWidth, top - overBottom});
    }
    return *this;
  }

  // Backdrop pieces, drawn far behind the fight.
  // A row of round hills, drawn as the row's outline rather than disc over disc, and
  // the sky left out where the row is solid.
  ArenaBuilder& hills(float baseY, unsigned colour, float size, float spacing) {
    std::vector<Vector2> discs;  // x centre, radius
    for (int i = -7; i <= 7; ++i) discs.push_back({i * spacing, size + 1.3f * ((i + 8) % 3)});
    // Only the ground lies over the hills: another row's solid part may lie under them.
    DiscRowArt row = discRowArt("hills", discs, baseY, Color::hex(colour), grounds_);
    for (const Box& solid : row.solid) hidden_.push_back(solid);
    decor(std::move(row.art), -90);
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
    sky_->getComponent<SpriteRenderer>()->sprite = skyArt();
    bg_->setActive(false);
    root_->setActive(false);
    return root_;
  }

 private:
  // The sky's bands, but for what opaque pieces that never move hide wholly (hidden_,
  // boxes in the arena's frame, the sky's too).
  SpriteRef skyArt() const {
    Sprite art("sky");
    Color top = Color::hex(look_.skyTop), bottom = Color::hex(look_.skyBottom);
    auto band = [&](Vector2 lo, Vector2 hi, Color colour) {
      for (auto [a, b] : boxWithoutHoles({lo, hi}, hidden_)) art.rect(a, b, colour);
    };
    for (int i = 0; i < 8; ++i) {
      float y0 = -30.0f + i * 8.0f;
      band({-80, y0}, {80, y0 + 8.0f}, Color::lerp(bottom, top, i / 7.0f));
    }
    band({-80, 34}, {80, 70}, top);
    return std::make_shared<const Sprite>(std::move(art));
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

  void decor(Sprite&& art, int order) { decor(std::make_shared<const Sprite>(std::move(art)), order); }
  void decor(SpriteRef art, int order) {
    auto* o = world_.createObject(art->name(), bg_);
    paint(o, std::move(art), order);
  }

  World& world_;
  ArenaLinks links_;
  Look look_;
  GameObject* root_ = nullptr;
  GameObject* bg_ = nullptr;
  GameObject* sky_ = nullptr;
  std::vector<Box> hidden_;   // wholly hidden parts of the sky
  std::vector<Box> grounds_;  // the grounds' soil, over every backdrop piece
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
  // Plain walls at both ends, as on the roofs; the pads give the bounce. The start marks
  // stand 14 apart like the other arenas': at 12 the lances met couched before the
  // fighters had any speed and held them at bay.
  return ArenaBuilder(world, "Map 4", links, look)
      .starts(-7, 7)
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
  const float half = 24, wallHeight = 22;
  ArenaBuilder arena(world, "Survival Map", links, look);
  arena.starts(0, 12).ground({-half, half}).wall(-half + 0.8f, wallHeight).wall(half - 0.8f, wallHeight);
  arena.survivalZones(half, kWallWidth, wallHeight);
  for (float x : {-19.0f, -13.0f, -7.0f, 7.0f, 13.0f, 19.0f})
    arena.point("InstaiaionPos", {x, kArenaGroundTop + 9}, spawnPoints);
  return arena.hills(kTop - 2, 0x3c096c, 6.5f, 7.5f).done();
}

// A quarry: planks bridge a drop between the start marks and fall away under a fighter
// who stays on them; blocks that shrink once touched appear over the drop as stepping
// stones, and a stone on each side raises a mound when first stepped on.
GameObject* quarry(World& world, const ArenaLinks& links) {
  Look look{0x2b2d42, 0xd9a066, 0x8d6e63, 0xa1887f, 0xc2b280, 0x6d4c41, 0x8d6e63, 0x5d4037, 0x3e2723, 0xffb703, 0xffe8a3};
  ArenaBuilder b(world, "Map 5", links, look);
  b.starts(-7, 7)
      .ground({-20, -1.6f})
      .track(-1.6f, 1.6f, 2)
      .ground({1.6f, 20})
      .wall(-19.2f, 6)
      .wall(19.2f, 6)
      .blockSpawner(-2, 2, kTop + 2.5f, kTop + 4, 9)
      .shrinkBlock({0, kTop + 5})
      .mound(-11, 0.15f)
      .mound(11, 0.15f)
      .zones(20);
  Sprite far("quarry-far");
  for (int i = -6; i <= 6; ++i)
    far.polygon({{i * 8.0f - 5, kTop}, {i * 8.0f + 5, kTop}, {i * 8.0f + 1.5f, kTop + 9 + (i + 6) % 3 * 2.0f}},
                Color::hex(0x8d6e63));
  b.parallaxLayer(std::move(far), 0.7f, -90);
  Sprite near("quarry-near");
  for (int i = -5; i <= 5; ++i)
    near.rect({i * 7.0f - 1.5f, kTop}, {i * 7.0f + 1.5f, kTop + 3 + (i + 5) % 2 * 1.5f}, Color::hex(0xa1887f));
  b.parallaxLayer(std::move(near), 0.35f, -80);
  b.sun({-12, 9}, 2.2f, 0xffd166);
  return b.done();
}

// A power plant: a narrow pit with a live floor between the start marks, bouncy blocks
// the height of the end walls that throw a fighter back towards the pit (no shelf on
// top to rest on), a platform shuttling overhead and a turning sign.
GameObject* powerPlant(World& world, const ArenaLinks& links) {
  Look look{0x0d1b2a, 0x415a77, 0x1b263b, 0x2b3a55, 0x778da9, 0x1b263b, 0xe0e1dd, 0x415a77, 0x0d1b2a, 0x3a86ff, 0x8ecae6};
  ArenaBuilder b(world, "Map 6", links, look);
  b.starts(-7, 7)
      .ground({-20, -1.5f})
      .ground({1.5f, 20})
      .wall(-19.2f, 7)
      .wall(19.2f, 7)
      .ground({-1.5f, 1.5f, kTop - 5})
      .electricZone(-1.5f, 1.5f, kTop - 4.6f)
      .repulsor({-17.6f, kTop + 3.5f}, {1.6f, 7})
      .repulsor({17.6f, kTop + 3.5f}, {1.6f, 7})
      .shuttle({-3, kTop + 4.5f}, 3.5f, {3, 0}, 100, 100)
      .sign({-12, kTop + 6}, 0xffbe0b)
      .zones(20);
  Sprite far("plant-far");
  for (int i = -5; i <= 5; ++i) {
    float x = i * 10.0f;
    far.rect({x - 1.2f, kTop}, {x + 1.2f, kTop + 12}, Color::hex(0x1b263b));
    far.circle({x, kTop + 12}, 1.2f, Color::hex(0x1b263b));
  }
  b.parallaxLayer(std::move(far), 0.75f, -90);
  return b.done();
}

// A harbour: a quay between two basins of water, each with a boat that rocks under
// whoever stands on it, and a pier beyond; a crane's platform glides from boat to boat
// over the quay, high enough to clear a standing fighter's head (lower, it swept both
// fighters off their feet on each pass, and an idle player's flung blade beat the
// computer fighter on 7% of seeds). A gull follows blue. The start marks stand as far
// apart as on the other arenas: closer, the fighters met blade to blade before they had
// any speed and stayed at weapon's length, mirrors lasting two to four times as long.
GameObject* harbour(World& world, const ArenaLinks& links) {
  Look look{0x023e8a, 0x90e0ef, 0x0077b6, 0x48cae4, 0xcaf0f8, 0x5e503f, 0x8d99ae, 0x6c584c, 0x3d3027, 0xf77f00, 0xfcbf49};
  const float level = kTop - 1.2f;
  ArenaBuilder b(world, "Map 7", links, look);
  b.starts(-7, 7)
      .ground({-21, -16})
      .ground({-10, 10})
      .ground({16, 21})
      .wall(-20.2f, 6)
      .wall(20.2f, 6)
      .water(-16, -10, level, 1.8f)
      .water(10, 16, level, 1.8f)
      .boat(-13, level, 5.6f)
      .boat(13, level, 5.6f)
      .glider({-13, kTop + 4.5f}, {13, kTop + 4.5f}, 3.5f, 6, 1.5f)
      .gull()
      .zones(21);
  // The far shore as its outline, not disc over disc; it moves with the view, so nothing
  // in front of it is known to hide it.
  std::vector<Vector2> shore;  // x centre, radius
  for (int i = -6; i <= 6; ++i) shore.push_back({i * 9.0f, 5 + (i + 6) % 3 * 1.5f});
  b.parallaxLayer(discRowArt("harbour-far", shore, kTop - 2, Color::hex(0x0077b6), {}).art, 0.8f, -90);
  b.sun({12, 8}, 2.5f, 0xffd166);
  return b.done();
}

// A station: a train line runs along the floor and a second one high over it; each
// train throws whoever is in its way. Two raised platforms are out of the lower
// train's way, and the mast's lamps turn red while a train is near: time enough to
// climb or come down. Clouds drift.
GameObject* station(World& world, const ArenaLinks& links) {
  Look look{0x3c096c, 0xff9e00, 0x5a189a, 0x7b2cbf, 0xadb5bd, 0x495057, 0x343a40, 0x6c757d, 0x212529, 0x06d6a0, 0x8ff7d7};
  ArenaBuilder b(world, "Map 8", links, look);
  b.starts(-7, 7)
      .ground({-20, 20})
      .ledge({-11, kTop + 4.8f}, {5, 0.7f})
      .ledge({11, kTop + 4.8f}, {5, 0.7f})
      .wall(-19.2f, 6)
      .wall(19.2f, 6)
      .railway(kTop, kTop + 10.5f, 0)
      .embankment(20, kTop)
      .clouds(0xffffff, 0.6f)
      .zones(20);
  b.skyline(0x240046);
  return b.done();
}

}  // namespace

GameObject* buildSurvivalArenaTemplate(World& world, const ArenaLinks& links, std::vector<Transform*>& spawnPoints) {
  return survivalArena(world, links, spawnPoints);
}

const std::vector<ArenaEntry>& arenaTable() {
  static const std::vector<ArenaEntry> table = {
      {"STADIUM", nightStadium}, {"ROOFTOPS", sunsetRooftops}, {"CAVE", crystalCave},  {"FOREST", pineForest},
      {"QUARRY", quarry},        {"POWER PLANT", powerPlant},  {"HARBOUR", harbour},   {"STATION", station},
  };
  return table;
}

std::vector<GameObject*> buildArenaTemplates(World& world, const ArenaLinks& links) {
  std::vector<GameObject*> maps;
  for (const ArenaEntry& entry : arenaTable()) maps.push_back(entry.build(world, links));
  return maps;
}
