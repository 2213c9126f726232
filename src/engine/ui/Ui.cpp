/*
 * Runs the interface of a world: it keeps the enabled canvases, lays out their trees, draws their
 * graphics and routes pointer events to components. Drawing and hit testing share drawList(), one
 * walking it forwards and the other backwards, so what is seen on top is also what is hit first.
 * Both drawing and event handling call syncLayout first, which brings moves made on Transforms
 * into the layout. A press binds its pointer to one component, which then receives the drags and
 * the release wherever the pointer goes. The Ui helpers at the end build objects and write their
 * layout at once.
 */
#include "engine/ui/Ui.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/render/DrawBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/core/World.h"

// ---- Drawing helpers ----

void UiPainter::text(const std::string& text, Vector2 position, float pixelHeight, Color color, TextAlign align) {
  // Text goes straight to the backend while shapes wait in the batch, so the waiting shapes must
  // go out first or they would cover text drawn after them.
  flush();
  if (squeezing_) {
    // With the centre at 100 and a scale of 0.93, text at 150 moves to 146.5 and its height
    // shrinks by the same factor.
    position = squeezeCentre_ + (position - squeezeCentre_) * squeezeScale_;
    pixelHeight *= squeezeScale_;
  }
  backend_.drawText(text, position, pixelHeight, color, align);
}

void UiPainter::outlinedText(const std::string& text, Vector2 position, float pixelHeight, Color color, TextAlign align,
                             Color rimColor, float rimWidth) {
  flush();
  backend_.drawOutlinedText(text, position, pixelHeight, color, align, rimColor, rimWidth);
}

// Shapes still owed a squeeze get it before they leave the batch. The start index then returns to
// 0, because a graphic may go on adding shapes to the emptied batch.
void UiPainter::flush() {
  if (batch_.empty()) return;
  squeezeNewShapes();
  backend_.drawTriangles(batch_.vertices());
  batch_.clear();
  squeezeFrom_ = 0;
}

// Remembers where the batch ends now, so shapes of earlier graphics waiting in it keep their size.
// There is one centre and one scale, so squeezes do not nest.
void UiPainter::beginSqueeze(Vector2 centre, float scale) {
  squeezing_ = true;
  squeezeCentre_ = centre;
  squeezeScale_ = scale;
  squeezeFrom_ = batch_.vertices().size();
}

void UiPainter::endSqueeze() {
  squeezeNewShapes();
  squeezing_ = false;
}

// Advancing squeezeFrom_ to the end keeps a vertex from being shrunk twice when a flush falls
// between beginSqueeze and endSqueeze.
void UiPainter::squeezeNewShapes() {
  auto& v = batch_.vertices();
  if (squeezing_)
    for (size_t i = squeezeFrom_; i < v.size(); ++i)
      v[i].position = squeezeCentre_ + (v[i].position - squeezeCentre_) * squeezeScale_;
  squeezeFrom_ = v.size();
}

RectTransform* UiGraphic::rectTransform() const { return getComponent<RectTransform>(); }

// ---- UiSystem ----

namespace {
// Climbs from the graphic that was hit, so an icon inside a button leads to the button. Disabled
// handlers are passed over and the search goes on above them.
Component* handlerFor(GameObject* object) {
  for (GameObject* o = object; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
    for (auto& c : o->components())
      if (c->handlesPointer() && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

// Parents come before their children and siblings keep their order, which puts children on top. An
// inactive object drops its whole subtree.
void collectGraphics(GameObject* o, std::vector<UiGraphic*>& out) {
  if (!o->activeInHierarchy()) return;
  for (auto& c : o->components())
    if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
  for (Transform* child : o->transform()->children()) collectGraphics(child->gameObject(), out);
}
}  // namespace

namespace {
const WorldSystemRegistrar<UiSystem> registered(WorldSystemSlot::Ui);
}

UiSystem::UiSystem(World& world) : world_(world) {
  // The callback holds this object's address, so the overlay must not outlive it; the destructor
  // removes it by this id.
  overlayId_ = world_.graphics().addOverlay(
      [this](DrawBackend& backend) {
        if (backend.drawsPixels()) draw(backend);
      },
      kOverlayPriority);
}

// The world drops its interface before its Graphics, so the overlay can still be removed.
UiSystem::~UiSystem() { world_.graphics().removeOverlay(overlayId_); }

void UiSystem::addCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

std::vector<Canvas*> UiSystem::sortedCanvases() const {
  std::vector<Canvas*> out;
  sortCanvases(out);
  return out;
}

void UiSystem::sortCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  // Nested canvases are left out here because the walk from their root reaches them; listed as
  // well, their graphics would be drawn twice.
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRoot()) out.push_back(c);
  // Overlays last, then by sorting order; equal ones keep their order (an insertion
  // sort: a handful of canvases, and no buffer to allocate every frame).
  auto before = [](const Canvas* a, const Canvas* b) {
    const bool overlayA = a->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
    const bool overlayB = b->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
    // A camera canvas of order 5 still comes before an overlay of order 0; the sorting order is
    // compared only within one kind.
    if (overlayA != overlayB) return overlayB;
    return a->sortingOrder < b->sortingOrder;
  };
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

std::vector<UiGraphic*> UiSystem::drawList() const {
  std::vector<UiGraphic*> out;
  for (Canvas* c : sortedCanvases()) collectGraphics(c->gameObject(), out);
  return out;
}

// Appends a node before its descendants, so syncLayout can run front to back and find each parent
// already handled. Parents are kept as indices since the vector may reallocate as it grows. Only
// the top call passes a canvas; nested nodes are recognised by a parent of 0 or more.
void UiSystem::collectLayoutNodes(GameObject* object, int parent, Canvas* canvas) {
  int index = static_cast<int>(layoutNodes_.size());
  LayoutNode node;
  node.rect = object->getComponent<RectTransform>();
  node.transform = object->transform();
  node.parent = parent;
  node.canvas = canvas;
  layoutNodes_.push_back(node);
  for (Transform* child : object->transform()->children())
    if (RectTransform::isUiObject(child->gameObject())) collectLayoutNodes(child->gameObject(), index);
}

namespace {
// Bits rather than float comparison: a NaN equals itself and does not force a write every pass,
// while a change from 0 to -0 counts as one.
std::uint64_t bitsOf(Vector2 v) { return std::bit_cast<std::uint64_t>(v); }
// Covers the five layout fields only. Changes to the Transform, its scale among them, are watched
// through the stamps instead.
std::array<std::uint64_t, 5> fieldBits(const RectTransform& r) {
  return {bitsOf(r.anchorMin), bitsOf(r.anchorMax), bitsOf(r.pivot), bitsOf(r.anchoredPosition), bitsOf(r.sizeDelta)};
}
// Asked of nearly every rect in every pass: kept inline.
[[gnu::always_inline]] inline bool sameFields(const RectTransform& r, const std::array<std::uint64_t, 5>& seen) {
  return ((bitsOf(r.anchorMin) ^ seen[0]) | (bitsOf(r.anchorMax) ^ seen[1]) | (bitsOf(r.pivot) ^ seen[2]) |
          (bitsOf(r.anchoredPosition) ^ seen[3]) | (bitsOf(r.sizeDelta) ^ seen[4])) == 0;
}
}  // namespace

// Brings the canvas trees up to date, redoing as little as it can. For example, a child whose
// anchoredPosition changes is written in this pass; in the next, writeTransform finds nothing to
// do and the node turns quiet; from the third on it can be skipped, as long as its parent is
// skipped too.
void UiSystem::syncLayout() {
  std::vector<Canvas*>& canvases = canvasScratch_;
  sortCanvases(canvases);
  bool fresh = false;
  // The node list holds raw pointers into the object tree, so it is rebuilt whenever the structure
  // version moves or the canvases or their order change. After a rebuild every node counts as
  // fresh and none is skipped.
  if (!layoutKept_ || canvases != layoutCanvases_ || world_.structureVersion() != layoutVersion_) {
    layoutNodes_.clear();
    for (Canvas* c : canvases) collectLayoutNodes(c->gameObject(), -1, c);
    layoutCanvases_ = canvases;
    layoutVersion_ = world_.structureVersion();
    layoutKept_ = true;
    fresh = true;
  }
  // The same walk as RectTransform::syncTree, down the kept list. A rect whose last
  // write changed nothing, whose inputs kept their bits since and whose parent was left
  // alone too would be written the very same again: it is skipped.
  const Vector2 screen = world_.input().screenSize();
  // Sized before the loop because pointers to its elements are handed to writeTransform. Entries
  // of skipped nodes keep their layout from an earlier pass, ready for a child that does need
  // writing.
  layouts_.resize(layoutNodes_.size());
  LayoutNode* const nodes = layoutNodes_.data();
  const size_t count = layoutNodes_.size();
  for (size_t i = 0; i < count; ++i) {
    LayoutNode& node = nodes[i];
    // The usual case first: under a parent left alone, nothing of its own changed.
    if (!fresh && node.parent >= 0 && node.rect && nodes[node.parent].skipped && node.quiet &&
        node.transform->poseStamp() == node.stamp && sameFields(*node.rect, node.fields)) {
      node.skipped = true;
      continue;
    }
    node.skipped = false;
    // A canvas without a RectTransform has nothing to write, but it stays marked as not skipped,
    // so its children are not skipped either.
    if (!node.rect) continue;
    RectTransform& rt = *node.rect;
    const bool root = node.parent < 0;
    // A root writes its world position, so the levels above it count too.
    const std::uint64_t stamp = root ? node.transform->chainStamp() : node.transform->poseStamp();
    // For a root these are the values Canvas::scaleFactor reads. A further input there must be
    // compared here and stored below, or a change to it would go unnoticed.
    const bool above =
        root ? bitsOf(node.screen) == bitsOf(screen) && bitsOf(node.reference) == bitsOf(node.canvas->referenceResolution) &&
                   std::bit_cast<std::uint32_t>(node.match) == std::bit_cast<std::uint32_t>(node.canvas->matchWidthOrHeight) &&
                   node.mode == node.canvas->screenMatchMode
             : nodes[node.parent].skipped;
    if (!fresh && above && node.quiet && stamp == node.stamp && sameFields(rt, node.fields)) {
      node.skipped = true;
      continue;
    }
    // Taken before the write, which may itself change anchoredPosition by adopting a move of the
    // Transform.
    const std::array<std::uint64_t, 5> before = fieldBits(rt);
    const UiLayout* parentLayout =
        node.parent >= 0 && nodes[node.parent].rect ? &layouts_[node.parent] : nullptr;
    layouts_[i] = rt.writeTransform(true, parentLayout);
    node.stamp = root ? node.transform->chainStamp() : node.transform->poseStamp();
    node.fields = fieldBits(rt);
    // Quiet means the write altered neither the Transform's stamp nor the fields. Without this
    // test, a rect that had just changed could be skipped before a pass confirmed it had settled.
    node.quiet = node.stamp == stamp && node.fields == before;
    if (root) {
      node.screen = screen;
      node.reference = node.canvas->referenceResolution;
      node.match = node.canvas->matchWidthOrHeight;
      node.mode = node.canvas->screenMatchMode;
    }
  }
}

// Walks the draw list from the end, so the topmost graphic under the point wins. One with
// raycastTarget off is ignored and lets the pointer reach what lies behind it.
UiGraphic* UiSystem::graphicAt(Vector2 screenPoint) const {
  std::vector<UiGraphic*> list = drawList();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!(*it)->raycastTarget) continue;
    RectTransform* rt = (*it)->rectTransform();
    if (rt && rt->contains(screenPoint)) return *it;
  }
  return nullptr;
}

Component* UiSystem::handlerAt(Vector2 screenPoint) const {
  UiGraphic* g = graphicAt(screenPoint);
  return g ? handlerFor(g->gameObject()) : nullptr;
}

// Bindings may outlast their component, so a target that is gone, disabled or on an inactive
// object counts as none.
Component* UiSystem::liveTarget(const Binding& b) const {
  Component* c = b.target.get();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

Component* UiSystem::pointerTarget(int pointerId) const {
  auto it = bindings_.find(pointerId);
  return it == bindings_.end() ? nullptr : liveTarget(it->second);
}

Component* UiSystem::hovered() const {
  Component* c = hovered_.get();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

void UiSystem::processPointerEvents(const std::vector<PointerEvent>& events) {
  syncLayout();
  for (const PointerEvent& e : events) {
    switch (e.type) {
      case PointerEvent::Type::Down: down(e); break;
      case PointerEvent::Type::Move: move(e); break;
      case PointerEvent::Type::Up: up(e); break;
    }
  }
}

void UiSystem::down(const PointerEvent& e) {
  // A press without a release in between: let the old target go first.
  if (auto it = bindings_.find(e.pointerId); it != bindings_.end()) {
    // Copied and erased before the callback, so pointerTarget() already reports nothing for this
    // pointer while onPointerUp runs. The old press ends without a click.
    Binding old = it->second;
    bindings_.erase(it);
    if (Component* t = liveTarget(old))
      t->onPointerUp({e.pointerId, old.lastPosition, {}, old.pressPosition});
  }
  // Pointer 0 is the one that hovers. Its hover is cleared on a press, left alone by bound moves
  // and looked up again on release.
  if (e.pointerId == 0) hovered_ = {};
  Component* target = handlerAt(e.position);
  if (!target) return;
  // Stored before onPointerDown, so the handler already finds itself as pointerTarget(). A press
  // on empty space makes no binding, and its later moves and release reach no component.
  bindings_[e.pointerId] = {target, e.position, e.position};
  target->onPointerDown({e.pointerId, e.position, {}, e.position});
}

void UiSystem::move(const PointerEvent& e) {
  auto it = bindings_.find(e.pointerId);
  if (it == bindings_.end()) {
    if (e.pointerId == 0) hovered_ = handlerAt(e.position);
    return;
  }
  Binding& b = it->second;
  Component* target = liveTarget(b);
  if (!target) {
    // Deactivated or gone mid-drag: this press is over for it.
    bindings_.erase(it);
    return;
  }
  PointerEventData data{e.pointerId, e.position, e.position - b.lastPosition, b.pressPosition};
  // Moved on before the callback, so the next drag measures from here: positions 10, 14 and 20
  // give deltas of 4 and 6.
  b.lastPosition = e.position;
  target->onDrag(data);
}

void UiSystem::up(const PointerEvent& e) {
  auto it = bindings_.find(e.pointerId);
  if (it != bindings_.end()) {
    Binding b = it->second;
    bindings_.erase(it);
    if (Component* target = liveTarget(b)) {
      PointerEventData data{e.pointerId, e.position, e.position - b.lastPosition, b.pressPosition};
      target->onPointerUp(data);
      // A click needs the target to have survived its own onPointerUp and to be the topmost
      // handler at the release point. Dragging off and back still clicks; letting go elsewhere
      // does not.
      if (liveTarget(b) == target && handlerAt(e.position) == target) target->onPointerClick(data);
    }
  }
  if (e.pointerId == 0) hovered_ = handlerAt(e.position);
}

// Clears out buttons that no longer exist and adds this one at most once. draw() drops a button
// when its scale is back at 1, so it must be noted again for the next press.
void UiSystem::notePressScale(Button* button) {
  pressScaled_.erase(std::remove_if(pressScaled_.begin(), pressScaled_.end(),
                                    [](const ComponentRef<Button>& b) { return !b; }),
                     pressScaled_.end());
  for (const ComponentRef<Button>& b : pressScaled_)
    if (b.get() == button) return;
  pressScaled_.emplace_back(button);
}

void UiSystem::draw(DrawBackend& backend) {
  syncLayout();
  UiPainter painter(backend);
  // Buttons drawn smaller while held: usually none, then nothing below walks parents.
  pressScaled_.erase(std::remove_if(pressScaled_.begin(), pressScaled_.end(),
                                    [](const ComponentRef<Button>& b) {
                                      return !b || !b->isActiveAndEnabled() || b->drawScale() == 1;
                                    }),
                     pressScaled_.end());
  struct Squeeze {
    const GameObject* object;
    Vector2 centre;
    float scale;
  };
  std::vector<Squeeze> squeezes;
  // The centre is that of the button's whole rect, so its label and icons shrink towards the same
  // point instead of each about its own middle.
  for (const ComponentRef<Button>& b : pressScaled_)
    if (auto* rt = b->getComponent<RectTransform>()) squeezes.push_back({b->gameObject(), rt->screenRect().center(), b->drawScale()});
  for (UiGraphic* g : drawList()) {
    const Squeeze* squeeze = nullptr;
    if (!squeezes.empty()) {
      // Looks from the graphic upwards and stops at the nearest squeezed button, so only one
      // squeeze applies to a graphic.
      for (const Transform* t = g->transform(); t && !squeeze; t = t->parent())
        for (const Squeeze& s : squeezes)
          if (s.object == t->gameObject()) squeeze = &s;
    }
    if (!squeeze) {
      g->draw(painter);
      continue;
    }
    painter.beginSqueeze(squeeze->centre, squeeze->scale);
    g->draw(painter);
    painter.endSqueeze();
  }
  // Shapes added after the last text are still in the batch and would otherwise never reach the
  // backend.
  painter.flush();
}

// ---- Scene helpers ----

namespace Ui {

Canvas* createCanvas(World& world, const std::string& name, int sortingOrder) {
  GameObject* o = world.createObject(name);
  auto* rt = o->addComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  auto* canvas = o->addComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  // Writes position and scale now, so code placing things under the canvas need not wait for the
  // next layout pass.
  rt->syncTransform();
  return canvas;
}

// Without a parent object the rect goes into the current world and its anchors refer to the whole
// screen. The fields are set before syncTransform, which writes from them.
RectTransform* createRect(Parent parent, const std::string& name, Anchors anchors, Vector2 position, Vector2 size) {
  World& world = parent.object ? parent.object->world() : World::current();
  GameObject* o = world.createObject(name, parent.object);
  auto* rt = o->addComponent<RectTransform>();
  rt->anchorMin = anchors.min;
  rt->anchorMax = anchors.max;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  rt->syncTransform();
  return rt;
}

Image* createImage(Parent parent, const std::string& name, Anchors anchors, Vector2 position, Vector2 size, Color color) {
  RectTransform* rt = createRect(parent, name, anchors, position, size);
  auto* image = rt->gameObject()->addComponent<Image>();
  image->color = color;
  return image;
}

// Stretched anchors with a zero sizeDelta make the panel exactly as large as its parent, and it
// follows when the parent is resized.
Image* createPanel(Parent parent, const std::string& name, Color color) {
  return createImage(parent, name, Anchors::stretch(), {0, 0}, {0, 0}, color);
}

Text* createText(Parent parent, const std::string& name, const std::string& text, Anchors anchors, Vector2 position,
                 Vector2 size, float fontSize, Color color, TextAlign align) {
  RectTransform* rt = createRect(parent, name, anchors, position, size);
  auto* label = rt->gameObject()->addComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = align;
  return label;
}

Button* createButton(Parent parent, const std::string& name, const std::string& label, Anchors anchors,
                     Vector2 position, Vector2 size, Color color, std::function<void()> onClick) {
  Image* image = createImage(parent, name, anchors, position, size, color);
  auto* button = image->gameObject()->addComponent<Button>();
  button->targetGraphic = image;
  // An empty std::function throws when called, so it is not added as a listener.
  if (onClick) button->onClick.addListener(std::move(onClick));
  if (!label.empty()) {
    // A button 80 high gets a 36 label. With stretched anchors size.y is only an addition to the
    // parent's height and may be 0 or negative, hence the fixed fallback.
    float fontSize = size.y > 0 ? size.y * 0.45f : 32.0f;
    createText(button, "Label", label, Anchors::stretch(), {0, 0}, {0, 0}, fontSize, Color::black());
  }
  return button;
}

}  // namespace Ui
