#pragma once
// The user-interface layer: canvases of rects, images, labels and buttons drawn over
// the world, and the routing of pointers to them.
//
// Each pointer (the mouse, id 0, and every finger) is routed on its own. A press goes
// to the topmost raycast-target graphic under it (higher canvas sortingOrder first,
// then later in hierarchy order), or rather to the nearest component at or above that
// graphic whose handlesPointer() is true; the pointer then stays bound to that
// component: moves arrive as onDrag, the release as onPointerUp and, when still over
// it, onPointerClick. Inactive objects and disabled components get nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/core/ComponentRef.h"
#include "engine/ui/Image.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class World;
class DrawBackend;

class UiSystem : public WorldSystem {
 public:
  void handlePointerEvents(const std::vector<PointerEvent>& events) override { processPointerEvents(events); }
  // Drawn as a Graphics overlay at this priority, over the world.
  static constexpr int kOverlayPriority = 100;

  // Registers the drawing overlay with the world's Graphics (made before this).
  explicit UiSystem(World& world);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Called by the world at the start of each frame.
  void processPointerEvents(const std::vector<PointerEvent>& events);
  // Draws every root canvas by sortingOrder, each in hierarchy order.
  void draw(DrawBackend& backend);

  // Enabled graphics of active objects under active root canvases, bottom first.
  std::vector<UiGraphic*> graphicsInDrawOrder() const { return drawList(); }
  // The topmost raycast-target graphic under a screen point, or null.
  UiGraphic* graphicAt(Vector2 screenPoint) const;
  // The component a press at this point would reach, or null.
  Component* handlerAt(Vector2 screenPoint) const;
  bool isPointerOverUi(Vector2 screenPoint) const { return graphicAt(screenPoint) != nullptr; }
  // The component a pointer is bound to since its press, or null.
  Component* pointerTarget(int pointerId) const;
  // The component under the mouse while no button of it is held.
  Component* hovered() const;

  // Brings every UI Transform up to date with its layout.
  void syncLayout();

  // A button whose drawScale() is not 1 draws its whole subtree at that scale about its
  // centre until it is back at 1 (Button calls this).
  void notePressScale(Button* button);

  // Used by Canvas.
  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);

 private:
  struct Binding {
    ComponentRef<Component> target;
    Vector2 pressPosition;
    Vector2 lastPosition;
  };
  // Root canvases in drawing order.
  std::vector<Canvas*> sortedCanvases() const;
  void sortCanvases(std::vector<Canvas*>& out) const;
  // Enabled graphics of active objects, in drawing order.
  std::vector<UiGraphic*> drawList() const;
  void down(const PointerEvent& e);
  void move(const PointerEvent& e);
  void up(const PointerEvent& e);
  Component* liveTarget(const Binding& b) const;

  World& world_;
  int overlayId_ = 0;
  std::vector<Canvas*> canvases_;  // in the order they were enabled
  // The layout pass runs twice a frame over trees that seldom change shape: the rects
  // in pass order (parents first) are kept until the world's structure version or the
  // root canvases change.
  struct LayoutNode {
    RectTransform* rect = nullptr;  // null for a UI object without one (its children lay out alone)
    Transform* transform = nullptr;
    int parent = -1;                // index of the parent node, -1 for a root canvas
    Canvas* canvas = nullptr;       // a root's canvas
    // What the pass saw after its last write here: while the rect's fields and its
    // Transform keep their bits (and a root's screen and scaling), and that write changed
    // nothing, writing again would not either.
    std::array<std::uint64_t, 5> fields{};
    std::uint64_t stamp = 0;
    bool quiet = false;
    bool skipped = false;  // this pass left the node as it was
    Vector2 screen, reference;
    float match = 0;
    Canvas::ScreenMatchMode mode{};
  };
  std::vector<Canvas*> layoutCanvases_;
  std::vector<Canvas*> canvasScratch_;
  std::vector<LayoutNode> layoutNodes_;
  std::vector<UiLayout> layouts_;
  std::uint64_t layoutVersion_ = 0;
  bool layoutKept_ = false;
  void collectLayoutNodes(GameObject* object, int parent, Canvas* canvas = nullptr);
  std::map<int, Binding> bindings_;
  ComponentRef<Component> hovered_;
  std::vector<ComponentRef<Button>> pressScaled_;
};

// Scene-building helpers: each makes an object with a RectTransform, laid out at once.
namespace Ui {

// A parent given as an object or any of its components.
struct Parent {
  GameObject* object;
  Parent(GameObject* o) : object(o) {}                                  // NOLINT: implicit by design
  Parent(Component* c) : object(c ? c->gameObject() : nullptr) {}       // NOLINT: implicit by design
};

struct Anchors {
  Vector2 min{0.5f, 0.5f}, max{0.5f, 0.5f};
  static Anchors point(float x, float y) { return {{x, y}, {x, y}}; }
  static Anchors stretch() { return {{0, 0}, {1, 1}}; }
  static Anchors center() { return point(0.5f, 0.5f); }
  static Anchors bottomLeft() { return point(0, 0); }
  static Anchors bottomRight() { return point(1, 0); }
  static Anchors topLeft() { return point(0, 1); }
  static Anchors topRight() { return point(1, 1); }
  static Anchors topCenter() { return point(0.5f, 1); }
  static Anchors bottomCenter() { return point(0.5f, 0); }
};

Canvas* createCanvas(World& world, const std::string& name, int sortingOrder = 0);
// A bare rect (a container for other elements).
RectTransform* createRect(Parent parent, const std::string& name, Anchors anchors, Vector2 position, Vector2 size);
Image* createImage(Parent parent, const std::string& name, Anchors anchors, Vector2 position, Vector2 size,
                   Color color = Color::white());
// An Image covering its whole parent.
Image* createPanel(Parent parent, const std::string& name, Color color);
Text* createText(Parent parent, const std::string& name, const std::string& text, Anchors anchors, Vector2 position,
                 Vector2 size, float fontSize = 32, Color color = Color::white(), TextAlign align = TextAlign::Center);
// An Image with a Button, and a child label "Label" over its whole rect when label is not empty.
Button* createButton(Parent parent, const std::string& name, const std::string& label, Anchors anchors,
                     Vector2 position, Vector2 size, Color color = Color::white(),
                     std::function<void()> onClick = {});

}  // namespace Ui
