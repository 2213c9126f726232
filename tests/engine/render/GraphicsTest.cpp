/*
 * Checks the way from cameras, sprites, lines, text and particles down to the triangles and
 * strings a DrawBackend receives. The fixture installs a RecordingBackend in a World; a test adds
 * objects, runs a frame and inspects that frame's calls in pixels, with y running up from the
 * bottom. Camera maths, shape building and sprite outlines are also tested directly, without a
 * frame. The SDL tests draw to a hidden window and read a screenshot back, and skip where no
 * renderer can be created. New objects are brought in by flushSpawns or by running a frame, so one
 * of these comes before the results are checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <filesystem>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/render/WorldText.h"

namespace {

// Keeps every call, so tests can see what was drawn and in which order.
class RecordingBackend : public DrawBackend {
 public:
  // Holds either a run of triangles, three vertices each, or one string; isText tells which, and
  // the other member stays empty.
  struct Call {
    bool isText = false;
    std::vector<Vertex> vertices;
    std::string text;
  };
  explicit RecordingBackend(Vector2 size) : size_(size) {}
  Vector2 size() const override { return size_; }
  void beginFrame(Color clearColor) override {
    // Drops the previous frame, so calls describes the latest one only. A test that compares two
    // frames has to copy the vertices before the second.
    calls.clear();
    lastClear = clearColor;
  }
  void drawTriangles(const std::vector<Vertex>& vertices) override { calls.push_back({false, vertices, {}}); }
  // Keeps the string alone. Position, height, colour and alignment are dropped, so tests on this
  // backend can't check them.
  void drawText(const std::string& text, Vector2, float, Color, TextAlign) override { calls.push_back({true, {}, text}); }
  // A made-up metric that needs no font: each byte is as wide as the text is high, so \"KO\" at
  // height 10 measures 20 by 10.
  Vector2 measureText(const std::string& text, float h) override { return {h * text.size(), h}; }
  void endFrame() override { ++frames_; }
  long framesDrawn() const override { return frames_; }

  std::vector<Call> calls;
  Color lastClear;
  // Public so that a test can resize the window between two calls.
  Vector2 size_;

 private:
  long frames_ = 0;
};

struct GraphicsFixture : ::testing::Test {
  World world;
  // The three pointers below are borrowed: the world owns the backend, the object and the camera.
  RecordingBackend* backend = nullptr;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;

  // 1000 x 1000 pixels over 10 x 10 world units centred on the origin: 100 px per unit.
  void SetUp() override {
    auto b = std::make_unique<RecordingBackend>(Vector2{1000, 1000});
    // The raw pointer is taken before the move, which leaves b empty.
    backend = b.get();
    world.graphics().setBackend(std::move(b));
    cameraObject = world.createObject("Camera");
    // Camera::main prefers the camera with this tag, so cameras that a test adds don't take over.
    cameraObject->setTag("MainCamera");
    camera = cameraObject->addComponent<Camera>();
    camera->orthographicSize = 5;
    world.flushSpawns();
  }

  // Without a sprite of its own the object gets a square of one unit centred on it, in the given
  // colour. With one, color is not used. The object is not flushed here, so it shows up with the
  // next frame.
  SpriteRenderer* addSprite(Vector2 at, Color color, SpriteRef sprite = nullptr) {
    GameObject* o = world.createObject("Sprite");
    o->transform()->setPosition(at);
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = sprite ? sprite : std::make_shared<Sprite>(Sprite{"square"}.rect({-0.5f, -0.5f}, {0.5f, 0.5f}, color));
    return r;
  }

  // The colour of each run of triangles in the order drawn (one entry per sprite).
  std::vector<Color> drawnColors() const {
    // Neighbouring vertices of one colour merge into one entry, so two sprites of the same colour
    // drawn in a row would count as one. Tests give each sprite a colour of its own.
    std::vector<Color> out;
    for (auto& call : backend->calls)
      for (auto& v : call.vertices)
        if (out.empty() || !(out.back() == v.color)) out.push_back(v.color);
    return out;
  }
};

void expectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(GraphicsCameraView, MapsWorldToScreenAndBack) {
  struct Case {
    const char* name;
    Vector2 cameraAt;
    float size;
    Vector2 screen;
    Vector2 world, pixel;
  };
  // Pixels per unit are the screen height over twice the size. 720 / 10 gives 72, so the right
  // edge lies 640 / 72 units from the centre and the top edge 5 above it. Size 10 halves the scale
  // to 36. The portrait screen has 1280 / 10 = 128, and its half width is 360 / 128, written as
  // 720 / 256.
  const Case cases[] = {
      {"centre", {2, 1}, 5, {1280, 720}, {2, 1}, {640, 360}},
      {"top right corner", {2, 1}, 5, {1280, 720}, {2 + 640.0f / 72, 6}, {1280, 720}},
      {"bottom left corner", {2, 1}, 5, {1280, 720}, {2 - 640.0f / 72, -4}, {0, 0}},
      {"larger size zooms out", {0, 0}, 10, {1280, 720}, {0, 10}, {640, 720}},
      {"portrait screen keeps height", {0, 0}, 5, {720, 1280}, {720.0f / 256, 5}, {720, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraView view;
    view.position = c.cameraAt;
    view.orthographicSize = c.size;
    view.screenSize = c.screen;
    // The tolerance in pixels is wider because an error in world units grows with the scale, here
    // up to 128 times.
    expectNear(view.worldToScreen(c.world), c.pixel, 1e-2f);
    expectNear(view.screenToWorld(c.pixel), c.world, 1e-4f);
    EXPECT_NEAR(view.worldSize().y, 2 * c.size, 1e-5f);
    EXPECT_NEAR(view.worldSize().x / view.worldSize().y, c.screen.x / c.screen.y, 1e-5f);
  }
}

TEST_F(GraphicsFixture, CameraFollowsBackendSizeAndRotation) {
  // With the camera at (1, 0), that point lands in the middle of the screen, and (2, 1) lies 100
  // pixels right of it and 100 above.
  cameraObject->transform()->setPosition({1, 0});
  expectNear(camera->worldToScreen({1, 0}), {500, 500});
  expectNear(camera->worldToScreen({2, 1}), {600, 600});
  backend->size_ = {2000, 1000};  // window made wider: same height in world units
  // The centre moves to x = 1000 while the scale stays at 100 pixels per unit, so one unit to the
  // right is 1100.
  expectNear(camera->worldToScreen({2, 1}), {1100, 600});
  EXPECT_NEAR(camera->viewSize().x, 20, 1e-4f);
  // A camera turned 90° counter-clockwise sees the world turned clockwise.
  cameraObject->transform()->setRotation(90);
  // The point is one unit above the camera in the world. After the turn the camera's right points
  // that way, so it appears 100 pixels right of the centre (1000, 500).
  expectNear(camera->worldToScreen({1, 1}), {1100, 500});
  expectNear(camera->screenToWorld({1100, 500}), {1, 1});
}

TEST_F(GraphicsFixture, MainCameraIsTheTaggedEnabledOne) {
  GameObject* other = world.createObject("Other");
  auto* untagged = other->addComponent<Camera>();
  untagged->backgroundColor = Color{0, 0, 1};
  camera->backgroundColor = Color{1, 0, 0};
  world.flushSpawns();
  EXPECT_EQ(Camera::main(world), camera);  // created after, but tagged
  world.runFrame(0.02f);
  EXPECT_EQ(backend->lastClear, (Color{1, 0, 0}));
  // With the tagged camera disabled, the untagged one takes over; once that object is inactive
  // too, there is no main camera and the result is null.
  camera->setEnabled(false);
  EXPECT_EQ(Camera::main(world), untagged);
  other->setActive(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(GraphicsFixture, RenderersDrawInLayerThenOrderThenCreationOrder) {
  const Color a{1, 0, 0}, b{0, 1, 0}, c{0, 0, 1}, d{1, 1, 0}, e{0, 1, 1}, hidden{1, 0, 1};
  addSprite({0, 0}, a)->sortingOrder = 2;
  addSprite({0, 0}, b)->sortingOrder = 0;
  auto* top = addSprite({0, 0}, c);
  // The layer is compared before the order, so this sprite is drawn last in spite of its order of
  // -5.
  top->sortingLayer = 1;
  top->sortingOrder = -5;
  addSprite({0, 0}, d)->sortingOrder = 0;  // ties with b: drawn after it
  addSprite({0, 0}, e)->sortingOrder = -1;
  // Two ways to hide a sprite: disabling the renderer and deactivating its object. Neither may be
  // drawn or counted, so the count below is 5 and not 7.
  addSprite({0, 0}, hidden)->setEnabled(false);
  addSprite({0, 0}, hidden)->gameObject()->setActive(false);
  world.runFrame(0.02f);

  std::vector<Color> expected{e, b, d, a, c};
  EXPECT_EQ(drawnColors(), expected);
  // Shapes go to the backend in one call.
  ASSERT_EQ(backend->calls.size(), 1u);
  EXPECT_EQ(world.graphics().lastDrawnCount(), 5);
}

TEST_F(GraphicsFixture, TextSplitsTheTriangleRunsAndOverlaysDrawOnTop) {
  addSprite({0, 0}, Color{1, 0, 0})->sortingOrder = 0;
  addSprite({0, 0}, Color{0, 1, 0})->sortingOrder = 2;
  // Order 1 puts the text between the two sprites. Their triangles can't share one call then, as
  // the green square has to cover the text: red, text, green makes three calls.
  auto* label = world.createObject("Label")->addComponent<WorldText>();
  label->text = "KO";
  label->sortingOrder = 1;
  std::vector<std::string> overlayOrder;
  // The second argument sorts the overlays, lowest first, so this one runs last although it was
  // added first. The two at 0 keep the order in which they were added.
  world.graphics().addOverlay([&](DrawBackend&) { overlayOrder.push_back("toast"); }, 10);
  int ui = world.graphics().addOverlay([&](DrawBackend&) { overlayOrder.push_back("ui"); }, 0);
  world.graphics().addOverlay([&](DrawBackend&) { overlayOrder.push_back("ui2"); }, 0);
  world.runFrame(0.02f);

  ASSERT_EQ(backend->calls.size(), 3u);
  EXPECT_FALSE(backend->calls[0].isText);
  EXPECT_EQ(backend->calls[1].text, "KO");
  EXPECT_FALSE(backend->calls[2].isText);
  EXPECT_EQ(overlayOrder, (std::vector<std::string>{"ui", "ui2", "toast"}));

  world.graphics().removeOverlay(ui);
  overlayOrder.clear();
  world.runFrame(0.02f);
  EXPECT_EQ(overlayOrder, (std::vector<std::string>{"ui2", "toast"}));
}

TEST_F(GraphicsFixture, FlipXMirrorsTheSpriteAboutItsObject) {
  // A right triangle pointing along +x, on an object stretched 2x horizontally.
  auto wedge = std::make_shared<Sprite>(Sprite{"wedge"}.polygon({{0, 0}, {1, 0}, {0, 1}}, Color::white()));
  SpriteRenderer* r = addSprite({1, 0}, Color::white(), wedge);
  r->transform()->setLocalScale({2, 1, 1});

  world.runFrame(0.02f);
  ASSERT_EQ(backend->calls.size(), 1u);
  // A copy and not a reference, because the next frame clears the recorded calls.
  std::vector<Vertex> plain = backend->calls[0].vertices;
  ASSERT_EQ(plain.size(), 3u);
  // Scale applies before position: the corner at 1 is stretched to 2 and moved by 1, so it stands
  // at x = 3, pixel 800.
  expectNear(plain[1].position, {800, 500});  // (1 + 2*1, 0) in world
  expectNear(plain[2].position, {600, 600});

  r->flipX = true;
  world.runFrame(0.02f);
  ASSERT_EQ(backend->calls.size(), 1u);
  const auto& flipped = backend->calls[0].vertices;
  ASSERT_EQ(flipped.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    // The object stands at pixel 600, so mirroring turns x into 1200 - x: 800 becomes 400, and 600
    // stays. Comparing index by index also requires that the vertex order is kept.
    EXPECT_NEAR(flipped[i].position.x, 2 * 600 - plain[i].position.x, 1e-3f);
    EXPECT_NEAR(flipped[i].position.y, plain[i].position.y, 1e-3f);
  }
}

TEST_F(GraphicsFixture, SpriteTintAndParentRotationReachTheVertices) {
  GameObject* parent = world.createObject("Parent");
  parent->transform()->setRotation(90);
  auto bar = std::make_shared<Sprite>(Sprite{"bar"}.rect({0, -0.1f}, {1, 0.1f}, Color{1, 1, 1, 0.5f}));
  SpriteRenderer* r = addSprite({0, 0}, Color::white(), bar);
  // The tint multiplies the shape's colour channel by channel, alpha included: 0.5 * 0.5 gives the
  // 0.25 expected below.
  r->color = Color{1, 0, 0, 0.5f};
  r->transform()->setParent(parent->transform(), false);
  r->transform()->setLocalPosition({1, 0});  // one unit up once the parent turns
  world.runFrame(0.02f);
  ASSERT_EQ(backend->calls.size(), 1u);
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (auto& v : backend->calls[0].vertices) {
    EXPECT_EQ(v.color, (Color{1, 0, 0, 0.25f}));
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  // The turned parent puts the object at (0, 1), pixel (500, 600). The bar's length of 1 now runs
  // up to 700 and its half height of 0.1 reaches 10 pixels to either side.
  expectNear(lo, {490, 600});
  expectNear(hi, {510, 700});
}

// How many drawn triangles hold a screen point (a bad fill covers it twice or outside).
int coverCount(const std::vector<RecordingBackend::Call>& calls, Vector2 q) {
  // Tells by its sign on which side of the line from a to b the point p lies, and gives 0 on the
  // line itself.
  auto side = [](Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  int count = 0;
  for (auto& call : calls)
    for (size_t i = 0; i + 2 < call.vertices.size(); i += 3) {
      Vector2 a = call.vertices[i].position, b = call.vertices[i + 1].position, c = call.vertices[i + 2].position;
      float s1 = side(a, b, q), s2 = side(b, c, q), s3 = side(c, a, q);
      // Accepts either winding. A point exactly on an edge counts for no triangle, so test points
      // must avoid edges, including the inner ones between triangles.
      if ((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0)) ++count;
    }
  return count;
}

TEST_F(GraphicsFixture, ConcaveOutlineFillsOnlyItsInsideBesideAChildLine) {
  // A U open at the top, with a string across its mouth as the bow has: the hollow
  // between them must stay empty, whichever way the outline winds.
  std::vector<Vector2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
    std::vector<Vector2> outline = u;
    // Reversing the points keeps the shape and turns its winding round, which a fill relying on
    // one direction would get wrong.
    if (reversed) std::reverse(outline.begin(), outline.end());
    // Moves the U by -1.5 on both axes, so its corner (0, 0) lands on pixel (350, 350) and its
    // open middle on the screen's centre column.
    SpriteRenderer* r = addSprite({-1.5f, -1.5f}, Color::white(),
                                  std::make_shared<Sprite>(Sprite{"u"}.polygon(outline, Color::white())));
    // The line's object is a child of the U's, so wrongly applying the parent's position to its
    // points would move the string away from the mouth.
    auto* string = world.createObject("String", r->gameObject())->addComponent<LineRenderer>();
    string->points = {{-0.5f, 1.5f}, {0.5f, 1.5f}};  // world space, across the mouth
    string->startWidth = string->endWidth = 0.05f;
    world.runFrame(0.02f);

    // World (x, y) is pixel (500 + 100x, 500 + 100y); the U spans -1.5..1.5.
    EXPECT_EQ(coverCount(backend->calls, {500, 600}), 0) << "the hollow";
    EXPECT_EQ(coverCount(backend->calls, {500, 500}), 0) << "the hollow, low";
    // One point in each arm, one in the base and one near the inner corner; each must be covered
    // once, as overlapping triangles would show in a translucent sprite.
    for (Vector2 in : {Vector2{400, 600}, Vector2{600, 600}, Vector2{500, 380}, Vector2{430, 420}})
      EXPECT_EQ(coverCount(backend->calls, in), 1) << in.x << "," << in.y;
    // World (-0.2, 1.5), on the string's centre line. The middle at x = 500 is avoided, because
    // the quad's two triangles meet there.
    EXPECT_EQ(coverCount(backend->calls, {480, 650}), 1) << "the string";
    // Takes this U and its child line out of the picture, so the second pass counts only its own
    // triangles.
    r->gameObject()->setActive(false);
  }
}

TEST_F(GraphicsFixture, LineRendererTapersAlongItsLength) {
  auto* line = world.createObject("Line")->addComponent<LineRenderer>();
  // Creates three points, so the valid indexes are 0 to 2 and setting number 7 has to change
  // nothing.
  line->setPositionCount(3);
  line->setPosition(0, {-2, 0});
  line->setPosition(1, {0, 0});
  line->setPosition(2, {2, 0});
  line->setPosition(7, {9, 9});  // ignored
  line->startWidth = 0.4f;
  line->endWidth = 0.0f;
  line->startColor = Color{1, 0, 0};
  line->endColor = Color{0, 0, 1};
  world.runFrame(0.02f);
  ASSERT_EQ(backend->calls.size(), 1u);
  const auto& v = backend->calls[0].vertices;
  // Three points make two segments, each with two triangles of three vertices.
  ASSERT_EQ(v.size(), 12u);  // two quads
  float startHalf = 0, midHalf = 0, endHalf = 0;
  for (auto& p : v) {
    // The line runs along y = 500, so the distance from there is half the width at that vertex; x
    // then tells the start, middle and end apart.
    float half = std::fabs(p.position.y - 500);
    if (std::fabs(p.position.x - 300) < 1e-3f) {
      startHalf = std::max(startHalf, half);
      EXPECT_EQ(p.color, (Color{1, 0, 0}));
    }
    if (std::fabs(p.position.x - 500) < 1e-3f) midHalf = std::max(midHalf, half);
    if (std::fabs(p.position.x - 700) < 1e-3f) {
      endHalf = std::max(endHalf, half);
      EXPECT_EQ(p.color, (Color{0, 0, 1}));
    }
  }
  // A width of 0.4 units is 40 pixels, so half is 20. Halfway along, the width has dropped to 0.2,
  // which gives 10, and at the end it is 0.
  EXPECT_NEAR(startHalf, 20, 1e-3f);
  EXPECT_NEAR(midHalf, 10, 1e-3f);
  EXPECT_NEAR(endHalf, 0, 1e-3f);
}

TEST_F(GraphicsFixture, ParticlesEmitAgeAndDieInGameTime) {
  GameObject* o = world.createObject("Sparks");
  o->transform()->setPosition({1, 1});
  auto* ps = o->addComponent<ParticleSystem>();
  ps->burstCount = 10;
  // Without a steady rate, the burst is the only source of particles and the count stays exact.
  ps->emissionRate = 0;
  ps->startLifetime = 0.5f;
  // Equal limits take the randomness out of the speed, so the position can be worked out: 2 units
  // per second.
  ps->startSpeedMin = ps->startSpeedMax = 2;
  ps->coneAngle = 0;  // straight up
  world.flushSpawns();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);  // the burst comes with the first update

  world.runFrame(0.1f);
  ASSERT_EQ(ps->particleCount(), 10);
  // The first frame emits the particles at age 0 and this one moves them: 0.1 s at speed 2 lifts
  // them from y = 1 to 1.2.
  world.runFrame(0.1f);
  for (auto& p : ps->particles()) {
    EXPECT_NEAR(p.age, 0.1f, 1e-5f);
    expectNear(p.position, {1, 1.2f});
  }
  EXPECT_FALSE(backend->calls.empty());  // drawn

  // With time scaled to 0, twenty frames must neither age nor remove a particle, although they
  // last far longer than the lifetime.
  world.time().timeScale = 0;
  for (int i = 0; i < 20; ++i) world.runFrame(0.1f);
  ASSERT_EQ(ps->particleCount(), 10);
  EXPECT_NEAR(ps->particles()[0].age, 0.1f, 1e-5f);

  world.time().timeScale = 1;
  for (int i = 0; i < 3; ++i) world.runFrame(0.1f);
  EXPECT_EQ(ps->particleCount(), 10);  // 0.4 s old
  for (int i = 0; i < 2; ++i) world.runFrame(0.1f);
  EXPECT_EQ(ps->particleCount(), 0);  // past the 0.5 s lifetime
  // Game time comes to about 1.1 s here, as the paused frames add nothing to it.
  for (int i = 0; i < 4; ++i) world.runFrame(0.1f);
  EXPECT_FALSE(ps->isPlaying());  // one-second cycle over
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(GraphicsFixture, ParticleRateLoopsAndRepeatsWithTheSameSeed) {
  // Seeds the generator and then runs a new system for one second in the shared world, which keeps
  // owning the returned system.
  auto run = [&](std::uint64_t seed) {
    Random::seed(seed);
    auto* ps = world.createObject("Dust")->addComponent<ParticleSystem>();
    ps->emissionRate = 20;
    ps->loop = true;
    // Half a second per cycle makes the one-second run cross a restart, where particles could be
    // lost or emitted twice.
    ps->duration = 0.5f;
    // Longer than the run, so no particle dies and the count equals the number emitted.
    ps->startLifetime = 10;
    ps->coneAngle = 120;
    ps->shapeRadius = 0.5f;
    world.flushSpawns();
    for (int i = 0; i < 10; ++i) world.runFrame(0.1f);
    return ps;
  };
  ParticleSystem* first = run(7);
  EXPECT_EQ(first->particleCount(), 20);  // 20 per second over one second, across two cycles
  EXPECT_TRUE(first->isPlaying());
  // Copied now, because the second run advances the same world.
  auto firstParticles = first->particles();
  first->gameObject()->setActive(false);  // so it draws no more random numbers

  ParticleSystem* second = run(7);
  ASSERT_EQ(second->particleCount(), 20);
  // The same seed must give the same random numbers in the same order, so the particles match one
  // by one and not just as a set.
  for (int i = 0; i < 20; ++i) expectNear(second->particles()[i].position, firstParticles[i].position, 1e-6f);
  second->stop();
  world.runFrame(0.1f);
  EXPECT_FALSE(second->isPlaying());
  EXPECT_EQ(second->particleCount(), 20);  // stopping keeps what is out
}

TEST(GraphicsShapeBatch, CirclesAndPieSlicesHaveTheExpectedTrianglesAndExtent) {
  const Vector2 centre{100, 100};
  ShapeBatch batch;
  const float radius = 50;
  // The number of segments grows with the radius: a small circle needs few, a large one would show
  // its corners.
  const int n = ShapeBatch::segmentsFor(radius);
  EXPECT_GT(ShapeBatch::segmentsFor(400), n);
  EXPECT_GT(n, ShapeBatch::segmentsFor(3));

  batch.circle(centre, radius, Color::white());
  // One triangle per segment, from the centre to two neighbouring points of the rim.
  ASSERT_EQ(batch.vertices().size(), 3u * n);
  float area = 0, farthest = 0;
  for (size_t i = 0; i < batch.vertices().size(); i += 3) {
    Vector2 a = batch.vertices()[i].position, b = batch.vertices()[i + 1].position, c = batch.vertices()[i + 2].position;
    // Half the cross product of two edges is the triangle's area; the absolute value makes the
    // winding irrelevant.
    area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    for (Vector2 p : {a, b, c}) farthest = std::max(farthest, Vector2::distance(p, centre));
  }
  EXPECT_NEAR(farthest, radius, 1e-3f);
  // A polygon with its corners on the circle is a little smaller than the circle. For equal
  // segments, one percent allows 26 or more; 25 would already miss it.
  EXPECT_NEAR(area, kPi * radius * radius, 0.01f * kPi * radius * radius);

  batch.clear();
  // An explicit count replaces the one derived from the radius: 6 triangles, 18 vertices.
  batch.circle(centre, radius, Color::white(), 6);
  EXPECT_EQ(batch.vertices().size(), 18u);

  struct Slice {
    float fraction;
    size_t triangles;
  };
  // A part of a segment counts as a whole one, so with n = 30 a quarter would take 8 triangles.
  // Fraction 0 draws nothing, and 3 is treated as a full circle.
  for (Slice s : {Slice{0, 0}, Slice{0.25f, size_t(std::ceil(n * 0.25f))}, Slice{1, size_t(n)}, Slice{3, size_t(n)}}) {
    SCOPED_TRACE(s.fraction);
    batch.clear();
    batch.radialFill(centre, radius, s.fraction, Color::white());
    EXPECT_EQ(batch.vertices().size(), 3 * s.triangles);
  }
  // A quarter from the top, clockwise, is the top-right quadrant.
  batch.clear();
  batch.radialFill(centre, radius, 0.25f, Color::white());
  for (auto& v : batch.vertices()) {
    EXPECT_GE(v.position.x, centre.x - 1e-3f);
    EXPECT_GE(v.position.y, centre.y - 1e-3f);
  }
}

TEST(GraphicsShapeBatch, ShapesCoverTheirBounds) {
  struct Case {
    const char* name;
    std::function<void(ShapeBatch&)> draw;
    Vector2 min, max;
  };
  const Color w = Color::white();
  // The bounds pin down what the numbers mean. A corner radius of 50 on a box 20 wide has to be
  // reduced to fit. The line's 10 is its full width and its ends are cut flat, while the capsule's
  // 10 is a radius that also reaches past both ends. The ring's thickness of 5 lies inside its
  // radius of 20.
  const Case cases[] = {
      {"rect", [&](ShapeBatch& b) { b.rect({10, 20}, {30, 60}, w); }, {10, 20}, {30, 60}},
      {"rounded rect", [&](ShapeBatch& b) { b.roundedRect({10, 20}, {30, 60}, 50, w); }, {10, 20}, {30, 60}},
      {"line", [&](ShapeBatch& b) { b.line({0, 0}, {100, 0}, 10, w); }, {0, -5}, {100, 5}},
      {"capsule", [&](ShapeBatch& b) { b.capsule({0, 0}, {0, 100}, 10, w); }, {-10, -10}, {10, 110}},
      {"ring", [&](ShapeBatch& b) { b.ring({0, 0}, 20, 5, w); }, {-20, -20}, {20, 20}},
      {"polygon", [&](ShapeBatch& b) { b.polygon({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, w); }, {0, 0}, {4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeBatch batch;
    c.draw(batch);
    ASSERT_FALSE(batch.empty());
    ASSERT_EQ(batch.vertices().size() % 3, 0u);
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (auto& v : batch.vertices()) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    expectNear(lo, c.min);
    expectNear(hi, c.max);
  }
  // A line without length, a circle without radius, a rect with swapped corners and a polygon of
  // two points enclose no area and must add no vertices.
  ShapeBatch degenerate;
  degenerate.line({1, 1}, {1, 1}, 4, w);
  degenerate.circle({0, 0}, 0, w);
  degenerate.rect({5, 5}, {1, 1}, w);
  degenerate.polygon({{0, 0}, {1, 1}}, w);
  EXPECT_TRUE(degenerate.empty());
}

TEST(Graphics, NullBackendCountsFramesWithoutBuildingShapes) {
  World world;
  // A world that was given no backend starts with one that draws no pixels.
  EXPECT_FALSE(world.graphics().backend().drawsPixels());
  world.createObject("Camera")->addComponent<Camera>();
  auto* r = world.createObject("Sprite")->addComponent<SpriteRenderer>();
  r->sprite = std::make_shared<Sprite>(Sprite{}.circle({0, 0}, 1, Color::white()));
  int overlays = 0;
  world.graphics().addOverlay([&](DrawBackend&) { ++overlays; });
  for (int i = 0; i < 3; ++i) world.runFrame(0.02f);
  EXPECT_EQ(world.graphics().backend().framesDrawn(), 3);
  // Frames are counted, but the valid sprite in view is not drawn. Overlays still run once per
  // frame, so code hooked in there works without a window.
  EXPECT_EQ(world.graphics().lastDrawnCount(), 0);
  EXPECT_EQ(overlays, 3);
}

TEST(GraphicsSdlBackend, DrawsARedRectIntoTheScreenshot) {
  SdlBackendOptions options;
  options.width = 320;
  options.height = 240;
  options.hidden = true;
  options.vsync = false;
  auto backend = SdlBackend::create(options);
  if (!backend) GTEST_SKIP() << "no SDL renderer here: " << SDL_GetError();
  // The image is compared with the size the backend reports, not with the numbers requested above.
  Vector2 size = backend->size();
  ASSERT_GT(size.x, 0);

  backend->beginFrame(Color::black());
  ShapeBatch batch;
  // Red spans x 10 to 60, translucent blue 40 to 100 and green 90 to 120. The pixels checked later
  // at 30, 50, 70 and 95 thus show red alone, blue over red, blue over black and green over blue.
  batch.rect({10, 10}, {60, 40}, Color{1, 0, 0});
  // Opaque and translucent runs in one call keep their order and only the translucent
  // blends: half blue over the red, then opaque green over part of both.
  batch.rect({40, 10}, {100, 40}, Color{0, 0, 1, 0.5f});
  batch.rect({90, 10}, {120, 40}, Color{0, 1, 0});
  backend->drawTriangles(batch.vertices());
  backend->drawText("Hit!", {200, 120}, 32, Color::white(), TextAlign::Center);
  backend->endFrame();
  EXPECT_EQ(backend->framesDrawn(), 1);

  // The process id keeps test runs at the same time from overwriting each other's image.
  auto path = (std::filesystem::temp_directory_path() / ("graphics_test_shot_" + std::to_string(getpid()) + ".bmp")).string();
  ASSERT_TRUE(backend->saveScreenshot(path));
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  ASSERT_NE(loaded, nullptr) << SDL_GetError();
  // Converts to a known format of 32 bits per pixel, so that pixel can index a row as Uint32
  // whatever the file held.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, static_cast<int>(size.x));
  // Our y runs up from the bottom; the image's rows run down from the top.
  auto pixel = [&](int x, int yUp) {
    // pitch is the row length in bytes and may include padding, so rows are stepped in bytes
    // before the cast.
    auto* row = static_cast<Uint8*>(shot->pixels) + (shot->h - 1 - yUp) * shot->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<Uint32*>(row)[x], shot->format, &r, &g, &b);
    return std::array<int, 3>{r, g, b};
  };
  EXPECT_EQ(pixel(30, 20), (std::array<int, 3>{255, 0, 0}));
  auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > 2) return false;
    return true;
  };
  // Half of 255 is 127.5, which a renderer may round either way, so blended colours may be off by
  // 2 per channel. The opaque ones are compared exactly.
  EXPECT_TRUE(near(pixel(50, 20), {127, 0, 128})) << pixel(50, 20)[0] << " " << pixel(50, 20)[2];
  EXPECT_TRUE(near(pixel(70, 20), {0, 0, 128})) << pixel(70, 20)[2];
  EXPECT_EQ(pixel(95, 20), (std::array<int, 3>{0, 255, 0}));
  // This is the red pixel's place mirrored from top to bottom: it reads image row 20, which would
  // be red in a flipped image.
  EXPECT_EQ(pixel(30, shot->h - 21), (std::array<int, 3>{0, 0, 0}));  // not drawn upside down
  if (backend->hasFont()) {
    int lit = 0;
    // Counts bright pixels in a box around the anchor (200, 120). The limit is low because the
    // exact shape of the letters depends on the font found.
    for (int y = 100; y < 140; ++y)
      for (int x = 160; x < 240; ++x) lit += pixel(x, y)[0] > 128;
    EXPECT_GT(lit, 20);
    EXPECT_GT(backend->measureText("Hit!", 32).x, 20);
  }
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);
}

// An outlined label: the letters where the plain text stands, an even rim of the given
// width around them and the ground beyond it, the whole faded as one. A ground quad
// reaching past every edge of the frame still fills it.
TEST(GraphicsSdlBackend, AnOutlinedLabelHasItsLettersInPlaceOnAnEvenRim) {
  SdlBackendOptions options;
  options.width = 320;
  options.height = 160;
  options.hidden = true;
  options.vsync = false;
  auto backend = SdlBackend::create(options);
  if (!backend) GTEST_SKIP() << "no SDL renderer here: " << SDL_GetError();
  if (!backend->hasFont()) GTEST_SKIP() << "no font here";
  const Vector2 size = backend->size();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  const auto path = (std::filesystem::temp_directory_path() / ("graphics_test_rim_" + std::to_string(getpid()) + ".bmp")).string();
  // Draws one frame with the given label and returns its pixels as 0xRRGGBB, rows from the top. If
  // the image can't be loaded or has another size, the result is empty, which the size checks in
  // the loop catch.
  auto frame = [&](const std::function<void(DrawBackend&)>& label) {
    backend->beginFrame(Color::black());
    ShapeBatch ground;
    ground.rect({-200, -200}, {size.x + 200, size.y + 200}, Color{0.2f, 0.5f, 0.3f});
    ground.rect({-90, 10}, {-20, 60}, Color{1, 0, 0});  // wholly left of the frame
    backend->drawTriangles(ground.vertices());
    label(*backend);
    backend->endFrame();
    EXPECT_TRUE(backend->saveScreenshot(path));
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    SDL_Surface* shot = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // SDL_FreeSurface accepts null, so a failed load or conversion needs no branch of its own.
    SDL_FreeSurface(loaded);
    std::vector<Uint32> pixels;
    if (shot && shot->w == w && shot->h == h)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          pixels.push_back(reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch)[x] & 0xffffff);
    SDL_FreeSurface(shot);
    return pixels;
  };
  auto apart = [](Uint32 p, Uint32 q) {  // the largest channel difference
    int most = 0;
    // Takes one byte per channel. Between the ground 0x33804d and the ink 0xffd166 the differences
    // are 204, 81 and 25, so the result is 204.
    for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(int((p >> (8 * k)) & 0xff) - int((q >> (8 * k)) & 0xff)));
    return most;
  };
  // groundPixel is the ground colour from frame in 8 bits: 0.2, 0.5 and 0.3 of 255 round to 0x33,
  // 0x80 and 0x4d.
  const Uint32 groundPixel = 0x33804d, inkPixel = 0xffd166, rimPixel = 0x3d0b09;
  const Color ink = Color::hex(inkPixel), rim = Color::hex(rimPixel);
  struct Case {
    TextAlign align;
    float rimWidth;
  };
  for (Case c : {Case{TextAlign::Center, 4}, Case{TextAlign::Left, 2.5f}, Case{TextAlign::Right, 6}}) {
    SCOPED_TRACE("align " + std::to_string(static_cast<int>(c.align)) + " rim " + std::to_string(c.rimWidth));
    const Vector2 at{c.align == TextAlign::Left ? 40.0f : c.align == TextAlign::Right ? 280.0f : 160.0f, 80};
    // The same text is drawn plain, outlined and outlined at half alpha. The plain frame shows
    // where the letters stand, which makes the test independent of the font.
    auto plain = frame([&](DrawBackend& b) { b.drawText("K.O. 42", at, 64, ink, c.align); });
    auto outlined = frame([&](DrawBackend& b) { b.drawOutlinedText("K.O. 42", at, 64, ink, c.align, rim, c.rimWidth); });
    auto faded = frame([&](DrawBackend& b) { b.drawOutlinedText("K.O. 42", at, 64, ink.withAlpha(0.5f), c.align, rim, c.rimWidth); });
    ASSERT_EQ(plain.size(), static_cast<size_t>(w) * h);
    ASSERT_EQ(outlined.size(), plain.size());
    ASSERT_EQ(faded.size(), plain.size());
    EXPECT_EQ(plain[0], groundPixel) << std::hex << plain[0];
    std::vector<bool> letter(plain.size());
    // Smoothed edge pixels lie between the two colours and count as letter when they are closer to
    // the ink.
    for (size_t i = 0; i < plain.size(); ++i) letter[i] = apart(plain[i], inkPixel) < apart(plain[i], groundPixel);
    int inkWrong = 0, rimWrong = 0, groundWrong = 0, fadeWrong = 0, inks = 0, rims = 0;
    // Just wide enough for the test against rimWidth + 1.5: a rim of 4 gives 7 pixels. Where no
    // letter lies within reach, nearest stays huge and the pixel counts as ground.
    const int reach = static_cast<int>(std::ceil(c.rimWidth)) + 3;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        // How far the nearest letter pixel is.
        float nearest = 1e9f;
        for (int v = std::max(0, y - reach); v < std::min(h, y + reach + 1); ++v)
          for (int u = std::max(0, x - reach); u < std::min(w, x + reach + 1); ++u)
            if (letter[static_cast<size_t>(v) * w + u]) nearest = std::min(nearest, std::hypot(float(u - x), float(v - y)));
        // Sorts pixels into pure ink, certain rim and certain ground. With a rim of 4, ground
        // pixels up to 2.5 from a letter must show the rim and those beyond 5.5 must be untouched;
        // the band between is smoothed and left out.
        if (plain[i] == inkPixel) {
          ++inks;
          inkWrong += apart(outlined[i], inkPixel) > 2;
        } else if (plain[i] == groundPixel && nearest <= c.rimWidth - 1.5f) {
          ++rims;
          rimWrong += apart(outlined[i], rimPixel) > 2;
        } else if (nearest > c.rimWidth + 1.5f) {
          groundWrong += outlined[i] != groundPixel;
        }
        // Half way between the ground and the opaque label.
        for (int k = 0; k < 3; ++k) {
          const float g = float((groundPixel >> (8 * k)) & 0xff), o = float((outlined[i] >> (8 * k)) & 0xff);
          // Checks the edges as well. Where ink lies on ground, red must be (255 + 51) / 2 = 153.
          // Fading rim and letters separately would let the rim show through the ink and miss that
          // value.
          fadeWrong += std::abs(float((faded[i] >> (8 * k)) & 0xff) - (g + o) * 0.5f) > 3;
        }
      }
    // Makes sure that enough pixels were sorted into each kind, since zero wrong ones out of none
    // would prove nothing. The narrowest rim leaves a band of about one pixel, so any number above
    // 0 will do there.
    EXPECT_GT(inks, 500);
    EXPECT_GT(rims, c.rimWidth > 3 ? 500 : 0);
    EXPECT_EQ(inkWrong, 0);
    EXPECT_LE(rimWrong, rims / 50);  // sharp tips leave notches between the eight copies
    EXPECT_EQ(groundWrong, 0);
    EXPECT_EQ(fadeWrong, 0);
  }
  std::filesystem::remove(path);
}

// Drawn straight to the window, a presented frame cannot be read back: a screenshot is
// refused rather than written from an undefined buffer.
TEST(GraphicsSdlBackend, WithoutReadBackAScreenshotIsRefused) {
  SdlBackendOptions options;
  options.width = 320;
  options.height = 240;
  options.hidden = true;
  options.vsync = false;
  options.readBack = false;
  auto backend = SdlBackend::create(options);
  if (!backend) GTEST_SKIP() << "no SDL renderer here: " << SDL_GetError();
  backend->beginFrame(Color::black());
  backend->endFrame();
  auto path = (std::filesystem::temp_directory_path() / ("graphics_test_noshot_" + std::to_string(getpid()) + ".bmp")).string();
  EXPECT_FALSE(backend->saveScreenshot(path));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A shake moves the picture only; a flash whitens a sprite and keeps its alpha.
TEST_F(GraphicsFixture, DrawOffsetMovesThePictureAndFlashBlendsTowardsItsColour) {
  SpriteRenderer* r = addSprite({0, 0}, Color(1, 0, 0, 0.5f));
  camera->drawOffset = {1, 0};
  // No rotation, so the leftmost x can be worked out: the square's edge at 450 moves 100 pixels
  // left to 350.
  camera->drawRotation = 0;
  r->flash = Color(1, 1, 1, 0.5f);
  world.runFrame(0.02f);
  float minX = 1e9f;
  for (auto& call : backend->calls)
    for (auto& v : call.vertices) minX = std::min(minX, v.position.x);
  EXPECT_NEAR(minX, 350, 1e-2f) << "drawn one unit left, as if the camera stood one unit right";
  // The offset affects drawing only; converting between world and screen still answers as if the
  // camera stood still.
  expectNear(camera->worldToScreen({0, 0}), {500, 500});
  ASSERT_FALSE(drawnColors().empty());
  // The flash's alpha is the share of the mix: green goes half the way from 0 to 1, while the
  // sprite keeps its own alpha of 0.5.
  EXPECT_EQ(drawnColors().front(), Color(1, 0.5f, 0.5f, 0.5f));
}

// A piece pinned to the screen (the fight's health bars) stays put while the picture shakes.
TEST_F(GraphicsFixture, ASteadyPieceIsDrawnWithoutTheShake) {
  addSprite({0, 0}, Color(1, 0, 0, 1));
  SpriteRenderer* steady = addSprite({0, 0}, Color(0, 0, 1, 1));
  steady->steadyOnScreen = true;
  camera->drawOffset = {1, 0};
  camera->drawRotation = 3;
  world.runFrame(0.02f);
  // Leftmost x among vertices of one colour in the latest frame, or 1e9 when that colour was not
  // drawn.
  auto minX = [&](Color color) {
    float x = 1e9f;
    for (auto& call : backend->calls)
      for (auto& v : call.vertices)
        if (v.color == color) x = std::min(x, v.position.x);
    return x;
  };
  // Both squares stand in the same place, so the gap comes from the shake alone. The offset is 100
  // pixels, and a margin of 50 leaves room for the small rotation.
  EXPECT_LT(minX(Color(1, 0, 0, 1)), minX(Color(0, 0, 1, 1)) - 50) << "the shaken one drawn a unit left";
  camera->drawOffset = {};
  camera->drawRotation = 0;
  // Taken from the shaken frame that is still recorded; the next frame runs without a shake and
  // must give the same value.
  const float steadyX = minX(Color(0, 0, 1, 1));
  backend->calls.clear();
  world.runFrame(0.02f);
  EXPECT_NEAR(minX(Color(0, 0, 1, 1)), steadyX, 1e-3f) << "the steady one where it stands without a shake";
}

// Every shape gets a rim the given width wider, and the art itself lies on top of it.
TEST(SpriteOutline, RimsEveryShapeAndKeepsTheArtOnTop) {
  const Color art(0.1f, 0.1f, 0.1f, 1), rim(1, 1, 1, 1);
  Sprite s("art");
  // Together with the rect below this makes four shapes of different kinds, so the outline has to
  // handle each of them.
  s.circle({0, 0}, 0.2f, art).polygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, art).line({0, 0}, {0, 0.4f}, 0.1f, art);
  s.rect({-0.1f, -0.1f}, {0.1f, 0.1f}, art);
  const Sprite out = s.withOutline(0.05f, rim);
  expectNear(out.boundsMin(), s.boundsMin() - Vector2{0.05f, 0.05f}, 1e-5f);
  expectNear(out.boundsMax(), s.boundsMax() + Vector2{0.05f, 0.05f}, 1e-5f);
  const auto& shapes = out.shapes();
  ASSERT_GT(shapes.size(), s.shapes().size());
  // Taken as a difference, because one shape may need more than one rim shape. The rims come first
  // in the list and the art after them, so the art is drawn over the rims.
  const size_t rims = shapes.size() - s.shapes().size();
  for (size_t i = 0; i < rims; ++i) EXPECT_EQ(shapes[i].color, rim) << i;
  for (size_t i = 0; i < s.shapes().size(); ++i) {
    // The art must follow in its original order and with its kinds unchanged.
    EXPECT_EQ(shapes[rims + i].kind, s.shapes()[i].kind);
    EXPECT_EQ(shapes[rims + i].color, art);
  }
}
