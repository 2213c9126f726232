/*
 * Drives the interface layer through a real World: tests build canvases and widgets, push pointer
 * events or change fields, run frames, then check what handlers, rects and draw calls show.
 * PointerLog and Counter sit on game objects and collect input, while RecordingBackend takes the
 * renderer's place so that drawing can be checked as vertices and text instead of pixels. Pointer
 * tests run one frame after building the tree, so that layout is in place before the first press,
 * and another after pushing events, before they check the outcome. The last test lays out two
 * identical trees by different routes and compares them bit for bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"

namespace {

// Records every pointer call it gets.
class PointerLog : public ComponentOf<PointerLog> {
 public:
  std::vector<std::string> calls;
  // Whole events are kept, not just names, so that a test can check delta, position, press
  // position and pointer id of each drag.
  std::vector<PointerEventData> drags;
  // Overwritten by every release, so it describes the latest one.
  PointerEventData lastUp;
  bool handlesPointer() const override { return true; }
  void onPointerDown(const PointerEventData&) override { calls.push_back("down"); }
  void onDrag(const PointerEventData& d) override {
    calls.push_back("drag");
    drags.push_back(d);
  }
  void onPointerUp(const PointerEventData& d) override {
    calls.push_back("up");
    lastUp = d;
  }
  void onPointerClick(const PointerEventData&) override { calls.push_back("click"); }
};

// Registers hit() under a string name, so that a listener can be given as a component plus a name
// instead of a lambda. The copied button test depends on this: such a listener can be redirected
// to the copy's own Counter.
class Counter : public ComponentOf<Counter> {
 public:
  Counter() { bindMethod("hit", &Counter::hit); }
  void hit() { ++hits; }
  int hits = 0;
};

// Keeps what the interface draws, in order.
class RecordingBackend : public DrawBackend {
 public:
  // One backend call. isText tells which fields mean anything: triangle calls fill vertices, text
  // calls fill text and pixelHeight.
  struct Call {
    bool isText = false;
    std::vector<Vertex> vertices;
    std::string text;
    float pixelHeight = 0;
  };
  std::vector<Call> calls;
  // Stays 1280x720 whatever screen size a test sets on the world's input, so scaling expected in
  // the tests comes from the input's screen size and not from here.
  Vector2 size() const override { return {1280, 720}; }
  void beginFrame(Color) override {}
  void drawTriangles(const std::vector<Vertex>& v) override { calls.push_back({false, v, {}}); }
  void drawText(const std::string& text, Vector2, float h, Color, TextAlign) override { calls.push_back({true, {}, text, h}); }
  // A made-up font in which each character is half as wide as the text is high, so widths can be
  // worked out by hand: "ABCD" at height 40 measures 80.
  Vector2 measureText(const std::string& text, float h) override { return {h * 0.5f * text.size(), h}; }
  void endFrame() override {}
  long framesDrawn() const override { return 0; }

  // Joins the triangle calls in draw order. Text calls add nothing, since their vertex list is
  // empty.
  std::vector<Vertex> allVertices() const {
    std::vector<Vertex> out;
    for (auto& c : calls) out.insert(out.end(), c.vertices.begin(), c.vertices.end());
    return out;
  }
};

// Sums half the absolute cross product of each vertex triple, so winding does not matter but
// overlapping triangles count twice. The corners (0,0), (100,0), (0,50) give 2500. Testing i + 2 <
// size keeps an empty list from wrapping around, as size - 2 would.
float triangleArea(const std::vector<Vertex>& v) {
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

// Gives each test a fresh world with one canvas. press, moveTo and release just push an event;
// frame() has to follow before the outcome is checked.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { canvas = Ui::createCanvas(world, "Canvas"); }

  void push(PointerEvent::Type type, int id, Vector2 p) { world.input().pushPointer({type, id, p}); }
  void press(int id, Vector2 p) { push(PointerEvent::Type::Down, id, p); }
  void moveTo(int id, Vector2 p) { push(PointerEvent::Type::Move, id, p); }
  void release(int id, Vector2 p) { push(PointerEvent::Type::Up, id, p); }
  void frame() { world.runFrame(0.02f); }
  // Puts press and release into the same frame, so tests using it also show that a touch shorter
  // than a frame is not lost.
  void tap(Vector2 p) {
    press(0, p);
    release(0, p);
    frame();
  }

  // A 200x200 image with a handler, centred at a canvas point (canvas = screen at 1280x720).
  PointerLog* handlerImage(const std::string& name, Vector2 centre, Ui::Parent parent) {
    Image* image = Ui::createImage(parent, name, Ui::Anchors::bottomLeft(), centre, {200, 200});
    return image->gameObject()->addComponent<PointerLog>();
  }
  PointerLog* handlerImage(const std::string& name, Vector2 centre) { return handlerImage(name, centre, canvas); }

  World world;
  Canvas* canvas = nullptr;
};

using Calls = std::vector<std::string>;
// The full sequence for a press released over the same handler. The order counts: up comes before
// click.
const Calls kTap{"down", "up", "click"};

// The images are 200 wide, so Below covers x 200..400 and Above 300..500. The tap at 350 is inside
// both, the one at 220 inside Below alone.
TEST_F(UiTest, PressGoesToTopmostGraphicOnlyAndEmptySpaceToNobody) {
  PointerLog* below = handlerImage("Below", {300, 300});
  PointerLog* above = handlerImage("Above", {400, 300});  // later in the hierarchy: drawn on top
  frame();

  tap({350, 300});  // both overlap here
  EXPECT_EQ(above->calls, kTap);
  EXPECT_TRUE(below->calls.empty());

  tap({220, 300});  // only the lower one
  EXPECT_EQ(below->calls, kTap);

  EXPECT_FALSE(world.ui().isPointerOverUi({1000, 600}));
  tap({1000, 600});
  // Three calls are left from each handler's own earlier tap, so an unchanged size means the tap
  // on empty space reached neither.
  EXPECT_EQ(below->calls.size(), 3u);
  EXPECT_EQ(above->calls.size(), 3u);
}

// Two images lie exactly on top of each other, and one property of the upper is changed per case.
// A graphic that is no longer hit lets the press through to the lower one; a graphic that is still
// hit but has a disabled handler swallows it.
TEST_F(UiTest, PressSkipsNonTargetsInactiveObjectsAndDisabledHandlers) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; what
    // they change is passed in.
    void (*change)(Image* top, PointerLog* topHandler);
    bool lowerGetsIt;
  };
  const Case cases[] = {
      {"not a raycast target", [](Image* top, PointerLog*) { top->raycastTarget = false; }, true},
      {"object inactive", [](Image* top, PointerLog*) { top->gameObject()->setActive(false); }, true},
      {"image disabled", [](Image* top, PointerLog*) { top->setEnabled(false); }, true},
      // The graphic still covers the point, so nothing below it gets the press either.
      {"handler disabled", [](Image*, PointerLog* h) { h->setEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case keeps one case's change and recorded calls out of the next.
    World w;
    Canvas* cv = Ui::createCanvas(w, "Canvas");
    Image* lowImage = Ui::createImage(cv, "Low", Ui::Anchors::bottomLeft(), {300, 300}, {200, 200});
    auto* low = lowImage->gameObject()->addComponent<PointerLog>();
    Image* topImage = Ui::createImage(cv, "Top", Ui::Anchors::bottomLeft(), {300, 300}, {200, 200});
    auto* top = topImage->gameObject()->addComponent<PointerLog>();
    w.runFrame(0.02f);
    // Applied after the first frame, so the change is made to objects already laid out and must
    // count for the very next press.
    c.change(topImage, top);
    w.input().pushPointer({PointerEvent::Type::Down, 0, {300, 300}});
    w.input().pushPointer({PointerEvent::Type::Up, 0, {300, 300}});
    w.runFrame(0.02f);
    EXPECT_TRUE(top->calls.empty());
    EXPECT_EQ(low->calls, c.lowerGetsIt ? kTap : Calls{});
  }
}

TEST_F(UiTest, PressReachesNearestHandlerAboveTheGraphic) {
  PointerLog* parent = handlerImage("Parent", {300, 300});
  // A plain image child with a label on it: neither handles pointers.
  Image* child = Ui::createImage(parent, "Child", Ui::Anchors::center(), {0, 0}, {100, 100});
  Ui::createText(child, "Label", "hi", Ui::Anchors::stretch(), {0, 0}, {0, 0});
  frame();
  // The point is the centre of Parent, Child and Label alike. Whichever graphic is hit, the press
  // has to climb to Parent's handler, as the other two objects have none.
  tap({300, 300});
  EXPECT_EQ(parent->calls, kTap);
}

TEST_F(UiTest, HigherSortingOrderCanvasIsHitFirst) {
  Canvas* front = Ui::createCanvas(world, "Front", 5);
  PointerLog* onFront = handlerImage("OnFront", {300, 300}, front);
  PointerLog* onBack = handlerImage("OnBack", {300, 300});  // later in creation, lower order
  frame();
  tap({300, 300});
  EXPECT_EQ(onFront->calls, kTap);
  EXPECT_TRUE(onBack->calls.empty());
  // Changed with no separate frame before the tap, so the new order has to be in use in the same
  // frame that delivers the press.
  front->sortingOrder = -1;
  tap({300, 300});
  EXPECT_EQ(onBack->calls, kTap);
}

// Two pointers interleave their moves within one frame. Each move must arrive as its own drag, at
// the handler that pointer pressed, with a delta taken from that pointer's previous position and
// not from the other's.
TEST_F(UiTest, EachFingerStaysBoundToItsOwnHandlerWithItsOwnDeltas) {
  PointerLog* left = handlerImage("Left", {200, 200});
  PointerLog* right = handlerImage("Right", {1000, 200});
  frame();

  press(1, {200, 200});
  press(2, {1000, 200});
  frame();
  moveTo(1, {210, 200});
  moveTo(2, {990, 205});
  moveTo(1, {230, 190});
  frame();
  // Far off both elements and across frames: still the same handlers.
  moveTo(2, {600, 600});
  frame();
  release(1, {240, 190});
  release(2, {600, 600});
  frame();

  EXPECT_EQ(left->calls, (Calls{"down", "drag", "drag", "up", "click"}));  // released still over it
  ASSERT_EQ(left->drags.size(), 2u);
  EXPECT_EQ(left->drags[0].delta, (Vector2{10, 0}));
  // Measured from the previous move, (230,190) - (210,200), while pressPosition below stays at the
  // place of the press.
  EXPECT_EQ(left->drags[1].delta, (Vector2{20, -10}));
  EXPECT_EQ(left->drags[1].position, (Vector2{230, 190}));
  EXPECT_EQ(left->drags[1].pressPosition, (Vector2{200, 200}));
  // The release carries a delta too, counted from the last move: 240 - 230 = 10.
  EXPECT_EQ(left->lastUp.delta, (Vector2{10, 0}));
  EXPECT_EQ(left->drags[0].pointerId, 1);

  EXPECT_EQ(right->calls, (Calls{"down", "drag", "drag", "up"}));  // no click: released elsewhere
  ASSERT_EQ(right->drags.size(), 2u);
  EXPECT_EQ(right->drags[0].delta, (Vector2{-10, 5}));
  // From (990,205) to (600,600), across a frame boundary: the previous position is carried over
  // from frame to frame.
  EXPECT_EQ(right->drags[1].delta, (Vector2{-390, 395}));
  EXPECT_EQ(right->drags[1].pressPosition, (Vector2{1000, 200}));
  EXPECT_EQ(right->drags[1].pointerId, 2);
}

// Switching a target off in mid-press ends its hold on the pointer for good. Neither the later
// move nor the release reaches it, so it gets no up and no click.
TEST_F(UiTest, DeactivatedTargetStopsReceivingItsPointer) {
  PointerLog* h = handlerImage("Stick", {300, 300});
  frame();
  press(1, {300, 300});
  moveTo(1, {310, 300});
  frame();
  EXPECT_EQ(world.ui().pointerTarget(1), h);
  h->gameObject()->setActive(false);
  moveTo(1, {320, 300});
  frame();
  // Active again while the finger is still down and over it, yet the binding does not come back; a
  // new press would be needed.
  h->gameObject()->setActive(true);
  moveTo(1, {330, 300});
  release(1, {330, 300});
  frame();
  EXPECT_EQ(h->calls, (Calls{"down", "drag"}));
  EXPECT_EQ(world.ui().pointerTarget(1), nullptr);
}

TEST_F(UiTest, ButtonClicksOnReleaseOverTheSameButtonOnly) {
  struct Case {
    const char* name;
    Vector2 down, up;
    bool interactable;
    int clicksA, clicksB;
  };
  // Button A covers x 200..400 and B 600..800, both y 250..350; the third point is outside both.
  const Vector2 a{300, 300}, b{700, 300}, empty{1000, 600};
  const Case cases[] = {
      {"press and release on A", a, a, true, 1, 0},
      {"released off the button", a, empty, true, 0, 0},
      {"pressed elsewhere, released on A", empty, a, true, 0, 0},
      {"pressed on A, released on B", a, b, true, 0, 0},
      {"not interactable", a, a, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Canvas* cv = Ui::createCanvas(w, "Canvas");
    int clicksA = 0, clicksB = 0;
    Button* buttonA = Ui::createButton(cv, "A", "A", Ui::Anchors::bottomLeft(), a, {200, 100}, Color::white(),
                                       [&] { ++clicksA; });
    Ui::createButton(cv, "B", "B", Ui::Anchors::bottomLeft(), b, {200, 100}, Color::white(), [&] { ++clicksB; });
    buttonA->interactable = c.interactable;
    w.runFrame(0.02f);
    w.input().pushPointer({PointerEvent::Type::Down, 1, c.down});
    // A point halfway between press and release. Where the two ends differ it lies over neither
    // button, for example (500,300) on the way from A to B, so the pointer truly leaves the one it
    // pressed.
    w.input().pushPointer({PointerEvent::Type::Move, 1, Vector2::lerp(c.down, c.up, 0.5f)});
    w.input().pushPointer({PointerEvent::Type::Up, 1, c.up});
    w.runFrame(0.02f);
    EXPECT_EQ(clicksA, c.clicksA);
    EXPECT_EQ(clicksB, c.clicksB);
  }
}

TEST_F(UiTest, ButtonTintsItsTargetByState) {
  Button* button = Ui::createButton(canvas, "Play", "Play", Ui::Anchors::bottomLeft(), {300, 300}, {200, 100});
  // With no fade the tint reaches its new colour within one frame, so each state can be compared
  // exactly.
  button->fadeDuration = 0;
  auto* image = button->getComponent<Image>();
  frame();
  EXPECT_EQ(image->tint(), button->normalColor);
  press(1, {300, 300});
  frame();
  EXPECT_EQ(image->tint(), button->pressedColor);
  moveTo(1, {900, 600});  // dragged off: no longer shown pressed
  frame();
  EXPECT_EQ(image->tint(), button->normalColor);
  release(1, {900, 600});
  // Set in the same frame as the release, so the button has to end up in the disabled colour and
  // not the normal one.
  button->interactable = false;
  frame();
  EXPECT_EQ(image->tint(), button->disabledColor);
}

// Held, a button is drawn smaller about its centre, label too; the rect it is pressed
// by stays whole, so a finger at its edge still clicks.
TEST_F(UiTest, HeldButtonDrawsSmallerButKeepsItsWholeRect) {
  int clicks = 0;
  Button* button = Ui::createButton(canvas, "Play", "PLAY", Ui::Anchors::bottomLeft(), {300, 300}, {200, 100},
                                    Color::white(), [&] { ++clicks; });
  button->pressedScale = 0.9f;
  frame();
  auto* rect = button->getComponent<RectTransform>();
  // Taken at rest, as the reference for both the centre of the shrunken picture and the unchanged
  // hit rect.
  const UiRect whole = rect->screenRect();
  // Draws the interface into a fresh backend and returns the bounding box of all triangles
  // together with the label's height. lo and hi start inside out, so the first vertex sets both.
  auto drawn = [&] {
    RecordingBackend backend;
    world.ui().draw(backend);
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    float label = 0;
    for (auto& call : backend.calls) {
      if (call.isText) label = call.pixelHeight;
      for (const Vertex& v : call.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
      }
    }
    return std::make_pair(UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, label);
  };
  const auto [restBox, restLabel] = drawn();
  EXPECT_FLOAT_EQ(restBox.width, 200);

  press(1, {300, 300});
  // Ten frames of 0.02 s give the change of size 0.2 s to finish before it is measured.
  for (int i = 0; i < 10; ++i) frame();
  const auto [heldBox, heldLabel] = drawn();
  // 200 x 100 at a scale of 0.9 is 180 x 90, and the label's height shrinks by the same factor.
  EXPECT_NEAR(heldBox.width, 180, 0.01f);
  EXPECT_NEAR(heldBox.height, 90, 0.01f);
  EXPECT_NEAR(heldBox.center().x, whole.center().x, 0.01f);
  EXPECT_NEAR(heldBox.center().y, whole.center().y, 0.01f);
  EXPECT_NEAR(heldLabel, restLabel * 0.9f, 0.01f);
  EXPECT_FLOAT_EQ(rect->screenRect().width, whole.width) << "the hit rect does not shrink";

  // Slid to the edge, outside the smaller picture but inside the rect, then let go.
  const Vector2 edge{whole.x + 4, whole.y + 4};
  // The rect starts at (200,250), so the edge point is (204,254). The held picture spans x
  // 210..390 and y 255..345, which leaves the point outside the picture but inside the rect.
  moveTo(1, edge);
  frame();
  EXPECT_TRUE(button->isPressed());
  release(1, edge);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(drawn().first.width, 200) << "back to its size once let go";
}

// A copied button must point at its own Image and Counter. If the copy kept the template's
// pointers, pressing it would tint the template and count the click there.
TEST_F(UiTest, CopiedButtonTargetsAndCallsItsOwnCopies) {
  GameObject* tmpl = world.createObject("Template", canvas->gameObject());
  auto* rt = tmpl->addComponent<RectTransform>();
  rt->setAnchors({0, 0}, {0, 0});
  rt->setAnchoredPosition({300, 300});
  auto* image = tmpl->addComponent<Image>();
  auto* counter = tmpl->addComponent<Counter>();
  auto* button = tmpl->addComponent<Button>();
  button->targetGraphic = image;
  button->fadeDuration = 0;
  // Given as component and method name, the form in which the target can be exchanged for the
  // matching component on the copy.
  button->onClick.addListener(counter, "hit");
  // The template sits at the same place as the copy, so it is switched off to keep it from
  // competing for the press.
  tmpl->setActive(false);

  GameObject* copy = world.instantiate(tmpl, canvas->gameObject());
  copy->setActive(true);
  auto* copyButton = copy->getComponent<Button>();
  auto* copyCounter = copy->getComponent<Counter>();
  EXPECT_EQ(copyButton->targetGraphic, copy->getComponent<Image>());
  frame();
  press(0, {300, 300});
  frame();
  EXPECT_EQ(copy->getComponent<Image>()->tint(), copyButton->pressedColor);
  // The template's image keeps its colour, which shows that the tint went to the copy's image
  // alone.
  EXPECT_EQ(image->tint(), Color::white());
  release(0, {300, 300});
  frame();
  EXPECT_EQ(copyCounter->hits, 1);
  EXPECT_EQ(counter->hits, 0);
}

// Checks the canvas scale, and that local coordinates come out the same at any screen size: points
// are given in reference units and multiplied by the expected scale.
TEST_F(UiTest, ScreenToLocalInJoystickRectAtAnyScreenSize) {
  // Stick zone: anchored bottom-left, pivot at its bottom-right corner, 300 reference pixels.
  struct Case {
    Vector2 screen;
    float match;
    float scale;
    bool expand = false;
  };
  // The reference is 1280x720. Match 0 follows the width (1920 / 1280 = 1.5), match 1 the height
  // (720 / 720 = 1), and 0.5 takes the geometric mean, sqrt(1.5 * 1). Expand takes the smaller
  // ratio whatever the match: 1024x768 gives min(0.8, 1.067) = 0.8.
  const Case cases[] = {
      {{1280, 720}, 0.5f, 1.0f},
      {{2560, 1440}, 0.5f, 2.0f},
      {{1920, 720}, 0.0f, 1.5f},
      {{1920, 720}, 1.0f, 1.0f},
      {{1920, 720}, 0.5f, std::sqrt(1.5f)},
      {{640, 1440}, 0.5f, 1.0f},  // half as wide, twice as tall: they cancel
      // Expand: the reference rect fits whole, the narrower side decides.
      {{1920, 720}, 0.5f, 1.0f, true},
      {{1024, 768}, 0.5f, 0.8f, true},
      {{720, 1280}, 0.5f, 0.5625f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match << " expand "
                                    << c.expand);
    World w;
    w.input().setScreenSize(c.screen);
    Canvas* cv = Ui::createCanvas(w, "Canvas");
    cv->matchWidthOrHeight = c.match;
    if (c.expand) cv->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    RectTransform* zone = Ui::createRect(cv, "Zone", Ui::Anchors::bottomLeft(), {400, 50}, {300, 300});
    // The anchored position places the pivot, so with the pivot at the bottom-right corner the
    // zone covers x 100..400 and y 50..350 in reference units.
    zone->setPivot({1, 0});
    w.runFrame(0.02f);
    const float s = c.scale;
    EXPECT_NEAR(cv->scaleFactor(), s, 1e-4f);

    Vector2 local;
    // (250,200) is the middle of the zone. Local points are counted from the pivot at (400,50),
    // hence (-150,150), with the scale divided out.
    ASSERT_TRUE(RectTransform::screenPointToLocalPointInRectangle(zone, Vector2{250, 200} * s, local));
    EXPECT_NEAR(local.x, -150, 1e-3f);
    EXPECT_NEAR(local.y, 150, 1e-3f);
    UiRect r = zone->rect();
    EXPECT_NEAR(local.x / r.width, -0.5f, 1e-5f);
    EXPECT_NEAR(local.y / r.height, 0.5f, 1e-5f);
    // rect() is in local units around the pivot, so a pivot on the right edge puts the left edge
    // at -300.
    EXPECT_EQ(r.min(), (Vector2{-300, 0}));

    auto corners = zone->worldCorners();
    EXPECT_NEAR(corners[0].x, 100 * s, 1e-3f);  // bottom-left
    EXPECT_NEAR(corners[0].y, 50 * s, 1e-3f);
    EXPECT_NEAR(corners[2].x, 400 * s, 1e-3f);  // top-right
    EXPECT_NEAR(corners[2].y, 350 * s, 1e-3f);
    // One unit inside the bottom-right corner, then one unit past the right edge.
    EXPECT_TRUE(zone->contains(Vector2{399, 51} * s));
    EXPECT_FALSE(zone->contains(Vector2{401, 200} * s));
    // The Transform reads as the pivot in screen pixels.
    EXPECT_NEAR(zone->transform()->position().x, 400 * s, 1e-3f);
    EXPECT_NEAR(zone->transform()->position().y, 50 * s, 1e-3f);
  }
  Vector2 unused;
  // A null rect is reported as failure through the return value.
  EXPECT_FALSE(RectTransform::screenPointToLocalPointInRectangle(nullptr, {0, 0}, unused));
}

TEST_F(UiTest, NestedRectsFollowParentAnchorsAndScale) {
  RectTransform* bar = Ui::createRect(canvas, "Bar", Ui::Anchors::topCenter(), {0, -50}, {400, 100});
  bar->transform()->setLocalScale({2, 2, 1});
  // Stretched along the bar with 10 px margins, right half only.
  RectTransform* fill = Ui::createRect(bar, "Fill", {{0.5f, 0}, {1, 1}}, {0, 0}, {-20, -20});
  frame();
  // Half of the bar's 400 less 20 is 180, and 100 less 20 is 80. size() is in the rect's own
  // units, so the bar's scale of 2 does not show until screenRect().
  EXPECT_EQ(fill->size(), (Vector2{180, 80}));
  UiRect r = fill->screenRect();
  // Bar pivot at (640, 670) with scale 2: the right half spans 640..1040, inset by 20 px each side.
  EXPECT_NEAR(r.x, 660, 1e-3f);
  EXPECT_NEAR(r.width, 360, 1e-3f);
  // The bar is 200 px high on screen, from 570 to 770, and the margin adds 20.
  EXPECT_NEAR(r.y, 590, 1e-3f);
  EXPECT_NEAR(r.height, 160, 1e-3f);
  EXPECT_NEAR(fill->transform()->position().x, 840, 1e-3f);
  EXPECT_NEAR(fill->transform()->position().y, 670, 1e-3f);

  // Moving in screen space shifts anchoredPosition in parent units.
  fill->setPosition({870, 630});
  // The move is (30,-40) screen pixels from (840,670); divided by the bar's scale of 2 it becomes
  // (15,-20).
  EXPECT_NEAR(fill->anchoredPosition.x, 15, 1e-4f);
  EXPECT_NEAR(fill->anchoredPosition.y, -20, 1e-4f);
  EXPECT_NEAR(fill->transform()->position().x, 870, 1e-3f);

  // A move of the Transform itself (a tween, say) becomes the new anchoredPosition.
  fill->transform()->setPosition({840, 670, 0});
  // A direct Transform move is taken over into anchoredPosition when the frame runs, so it can't
  // be checked before.
  frame();
  EXPECT_NEAR(fill->anchoredPosition.x, 0, 1e-4f);
  EXPECT_NEAR(fill->anchoredPosition.y, 0, 1e-4f);
  EXPECT_NEAR(fill->position().x, 840, 1e-3f);

  // The canvas keeps covering a resized screen.
  world.input().setScreenSize({2560, 1440});
  frame();
  // Twice the screen in both directions gives a canvas scale of 2: 840 becomes 1680 and 670
  // becomes 1340.
  EXPECT_NEAR(fill->position().x, 1680, 1e-3f);
  EXPECT_NEAR(fill->transform()->position().y, 1340, 1e-3f);
}

TEST_F(UiTest, RadialFillCoversTheClampedFractionClockwiseFromTop) {
  Image* image = Ui::createImage(canvas, "Cooldown", Ui::Anchors::bottomLeft(), {200, 200}, {100, 100});
  image->type = Image::Type::Filled;
  frame();
  struct Case {
    float amount, area;
  };
  // The image is 100x100, and in a square each eighth of a turn from the top covers an eighth of
  // the area, so these amounts give amount * 10000. Amounts outside 0..1 act as 0 or 1.
  const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.125f, 1250}, {0.25f, 2500}, {0.625f, 6250}, {1, 10000}, {1.7f, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    image->fillAmount = c.amount;
    RecordingBackend backend;
    world.ui().draw(backend);
    EXPECT_NEAR(triangleArea(backend.allVertices()), c.area, 0.5f);
  }
  // A quarter is the top-right quadrant of the rect.
  image->fillAmount = 0.25f;
  RecordingBackend backend;
  world.ui().draw(backend);
  // The image is centred at (200,200), so no vertex may lie left of or below that point, apart
  // from rounding.
  for (const Vertex& v : backend.allVertices()) {
    EXPECT_GE(v.position.x, 200 - 1e-3f);
    EXPECT_GE(v.position.y, 200 - 1e-3f);
  }
}

TEST_F(UiTest, DrawsCanvasesBySortingOrderInHierarchyOrderFlushingBeforeText) {
  const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, grey{0.5f, 0.5f, 0.5f};
  Ui::createImage(canvas, "First", Ui::Anchors::center(), {0, 0}, {10, 10}, red);
  Ui::createText(canvas, "Caption", "score", Ui::Anchors::center(), {0, 0}, {100, 20});
  Image* last = Ui::createImage(canvas, "Last", Ui::Anchors::center(), {0, 0}, {10, 10}, green);
  Ui::createImage(last, "Child", Ui::Anchors::center(), {0, 0}, {5, 5}, blue);
  Image* hidden = Ui::createImage(canvas, "Hidden", Ui::Anchors::center(), {0, 0}, {10, 10}, red);
  hidden->gameObject()->setActive(false);
  // Made last but ordered first.
  Canvas* back = Ui::createCanvas(world, "Back", -1);
  Ui::createImage(back, "Behind", Ui::Anchors::center(), {0, 0}, {10, 10}, grey);
  frame();

  RecordingBackend backend;
  world.ui().draw(backend);
  std::vector<std::string> seen;
  for (auto& call : backend.calls) {
    if (call.isText) {
      seen.push_back("text:" + call.text);
      continue;
    }
    // Steps by the six vertices of a quad's two triangles, so each image adds one colour.
    for (size_t i = 0; i < call.vertices.size(); i += 6) {
      Color c = call.vertices[i].color;
      seen.push_back(c == red ? "red" : c == green ? "green" : c == blue ? "blue" : c == grey ? "grey" : "?");
    }
    // Marks the end of a triangle call, which makes visible which images were drawn together.
    seen.push_back("|");
  }
  // Grey and red share one call although they are on different canvases. The caption forces that
  // call out first, so the text lands over red and under green. Blue follows its parent, and the
  // hidden image is missing.
  EXPECT_EQ(seen, (std::vector<std::string>{"grey", "red", "|", "text:score", "green", "blue", "|"}));
}

TEST_F(UiTest, RenderingTheWorldDrawsTheInterfaceScaledToTheScreen) {
  world.input().setScreenSize({2560, 1440});
  Ui::createImage(canvas, "Box", Ui::Anchors::bottomLeft(), {100, 100}, {100, 50}, Color{1, 0, 0});
  Ui::createText(canvas, "Score", "3 : 1", Ui::Anchors::topCenter(), {0, -40}, {300, 60}, 20);
  auto backend = std::make_unique<RecordingBackend>();
  // The raw pointer is taken before ownership moves to the graphics object, as the test still
  // needs to read the calls.
  RecordingBackend* recorded = backend.get();
  world.graphics().setBackend(std::move(backend));
  // Running the frame draws the interface by itself here, with no direct call to draw().
  frame();
  ASSERT_EQ(recorded->calls.size(), 2u);
  // The screen is twice the reference, so the 100x50 box covers 200x100 pixels, and the text
  // height of 20 below becomes 40.
  EXPECT_NEAR(triangleArea(recorded->calls[0].vertices), 200 * 100, 0.5f);
  EXPECT_EQ(recorded->calls[0].vertices[0].color, (Color{1, 0, 0}));
  EXPECT_EQ(recorded->calls[1].text, "3 : 1");
  EXPECT_FLOAT_EQ(recorded->calls[1].pixelHeight, 40);
}

// A label too wide for its rect is drawn smaller to fit it; one that fits keeps its size.
TEST_F(UiTest, ALabelTooWideForItsRectIsDrawnSmallerToFit) {
  // The recording backend measures half the height per character.
  Ui::createText(canvas, "Fits", "ABCD", Ui::Anchors::center(), {0, 100}, {200, 60}, 40);
  Ui::createText(canvas, "Long", "CHOOSE YOUR CONTROLS", Ui::Anchors::center(), {0, -100}, {300, 60}, 40);
  auto backend = std::make_unique<RecordingBackend>();
  RecordingBackend* recorded = backend.get();
  world.graphics().setBackend(std::move(backend));
  frame();
  ASSERT_EQ(recorded->calls.size(), 2u);
  // Four characters at height 40 measure 80, well within 200.
  EXPECT_FLOAT_EQ(recorded->calls[0].pixelHeight, 40);
  EXPECT_FLOAT_EQ(recorded->calls[1].pixelHeight, 30);  // 300 / (20 characters * 0.5)
}

// The per-frame pass leaves alone rects that nothing moved: after any mix of direct
// field writes, Transform moves, screen and canvas changes it must leave every Transform
// and field with the very bits a full walk down the tree leaves.
TEST(UiLayoutPass, SkippingUnchangedRectsGivesTheFullWalksBits) {
  // A world and a small hierarchy built the same way each time, so that rects[i] means the same
  // element in both trees. The canvas's own rect comes first.
  struct Tree {
    World world;
    GameObject* holder = nullptr;  // a plain parent above the canvas
    Canvas* canvas = nullptr;
    std::vector<RectTransform*> rects;
    Tree() {
      holder = world.createObject("Holder");
      holder->transform()->setLocalPosition({3, -2, 1.5f});
      canvas = Ui::createCanvas(world, "Canvas");
      canvas->transform()->setParent(holder->transform());
      canvas->transform()->setLocalPosition({0, 0, 0.3f});  // (z + above) - above need not give z back
      rects.push_back(canvas->rectTransform());
      RectTransform* bar = Ui::createRect(canvas, "Bar", Ui::Anchors::topCenter(), {0, -50}, {400, 100});
      bar->transform()->setLocalScale({2, 2, 1});
      rects.push_back(bar);
      rects.push_back(Ui::createRect(bar, "Fill", {{0.5f, 0}, {1, 1}}, {0, 0}, {-20, -20}));
      rects.push_back(Ui::createRect(rects.back(), "Knob", Ui::Anchors::center(), {5, 5}, {10, 10}));
      rects.push_back(Ui::createRect(canvas, "Corner", Ui::Anchors::bottomLeft(), {40, 40}, {80, 80}));
    }
  };
  Tree skipping, full;
  skipping.world.runFrame(0.02f);  // starts the canvases
  full.world.runFrame(0.02f);
  // Compares bit patterns, not values, so even 0 against -0 or a difference in the last digit
  // counts as a failure.
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  auto expectSame = [&](int step) {
    for (size_t i = 0; i < skipping.rects.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << step << " rect " << i);
      RectTransform* a = skipping.rects[i];
      RectTransform* b = full.rects[i];
      Vector3 pa = a->transform()->localPosition(), pb = b->transform()->localPosition();
      Vector3 sa = a->transform()->localScale(), sb = b->transform()->localScale();
      EXPECT_EQ(bits(pa.x), bits(pb.x));
      EXPECT_EQ(bits(pa.y), bits(pb.y));
      EXPECT_EQ(bits(pa.z), bits(pb.z));
      EXPECT_EQ(bits(sa.x), bits(sb.x));
      EXPECT_EQ(bits(sa.y), bits(sb.y));
      EXPECT_EQ(bits(a->anchoredPosition.x), bits(b->anchoredPosition.x));
      EXPECT_EQ(bits(a->anchoredPosition.y), bits(b->anchoredPosition.y));
    }
  };
  // A fixed seed repeats the same steps in each run, so the step number in a failure message leads
  // back to the same state.
  std::mt19937 rng(11);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // Sevenths from about -142.9 to 142.9. Most have no exact float form, so a different order of
  // arithmetic would show in the low bits.
  auto value = [&] { return static_cast<float>(pick(2001) - 1000) / 7.0f; };
  for (int step = 0; step < 600; ++step) {
    const int what = pick(10);  // 5..9: nothing changes, so that rects get skipped
    // The random values are all drawn before the loop over the trees, so both get the same change.
    const int which = pick(static_cast<int>(skipping.rects.size()));
    const int kind = pick(4);
    const float x = value(), y = value();
    for (Tree* t : {&skipping, &full}) {
      RectTransform* r = t->rects[which];
      switch (what) {
        case 0: r->anchoredPosition = {x, y}; break;
        case 1: r->sizeDelta = {x, y}; break;
        case 2: r->transform()->setLocalPosition({x, y, r->transform()->localPosition().z}); break;
        case 3: {
          if (kind == 0) t->world.input().setScreenSize({640 + std::fabs(x) * 10, 360 + std::fabs(y) * 10});
          // The largest value is about 142.86, so dividing by 143 keeps the match, like the pivot
          // in case 4, between 0 and 1.
          if (kind == 1) t->canvas->matchWidthOrHeight = std::fabs(x) / 143;
          if (kind == 2) t->holder->transform()->setLocalPosition({x, y, y / 3});
          if (kind == 3) r->transform()->setLocalScale({1 + std::fabs(x) / 100, 1 + std::fabs(y) / 100, 1});
          // Scales stay between 1 and about 2.43 and so never reach zero.
          break;
        }
        case 4: r->pivot = {std::fabs(x) / 143, std::fabs(y) / 143}; break;
        default: break;
      }
    }
    // The first tree goes through the pass that may skip rects, the second through a sync started
    // directly at its canvas rect. Comparing after each step names the first one at which they
    // part.
    skipping.world.ui().syncLayout();
    full.canvas->rectTransform()->syncTransform();
    expectSame(step);
  }
}

}  // namespace
