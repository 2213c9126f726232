/*
 * Resolves UI rectangles against their parents, up to the root canvas or the screen, and copies
 * the results into the Transforms. Queries such as rect() and contains() compute from the fields
 * through layoutOf each time they are called. Setters change a field and then call syncTree, which
 * writes the object first and its UI descendants after it, since a child is written from the
 * layout its parent has just returned. writtenLocal_ ties the two sides together: a Transform that
 * no longer matches it was moved from outside, and a pass down the tree adds the difference to
 * anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"

namespace {
Vector2 mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// A zero divisor yields 0 on that axis, so setPosition leaves a rect scaled to nothing where it is
// instead of storing an infinite offset.
Vector2 safeDiv(Vector2 a, Vector2 b) { return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f}; }

bool isUiObject(const GameObject* o) { return RectTransform::isUiObject(o); }

GameObject* parentObject(const GameObject* o) {
  Transform* p = o->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

// Only the object directly above counts: a canvas under a plain object is still a root.
bool isCanvasRoot(const GameObject* o) { return o->getComponent<Canvas>() && !isUiObject(parentObject(o)); }

UiLayout screenLayout(const GameObject* o) {
  UiLayout l;
  l.size = o->world().input().screenSize();
  return l;
}

// Only the pivot is read from the RectTransform; anchors, offset and sizeDelta have no effect on a
// root canvas. On a 2560x1440 screen at scale 2 the size is 1280x720 and a centred pivot lies at
// pixel (1280, 720).
UiLayout canvasLayout(const GameObject* o) {
  const Canvas* canvas = o->getComponent<Canvas>();
  const RectTransform* rt = o->getComponent<RectTransform>();
  Vector2 screen = o->world().input().screenSize();
  float s = canvas->scaleFactor();
  UiLayout l;
  l.pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
  l.size = screen / s;
  l.scale = {s, s};
  l.screenPivot = mul(l.pivot, screen);
  l.localPosition = l.screenPivot;
  return l;
}

// Recurses up the chain of UI parents, so a query costs more the deeper the rect sits. A plain
// parent ends the chain: the rect is placed against the whole screen and underUi stays false,
// which makes writeTransform set a world position instead of a local one.
UiLayout layoutOf(const GameObject* o) {
  if (isCanvasRoot(o)) return canvasLayout(o);
  const RectTransform* rt = o->getComponent<RectTransform>();
  if (!rt) return screenLayout(o);
  GameObject* parent = parentObject(o);
  if (!isUiObject(parent)) return rt->layoutIn(screenLayout(o));
  UiLayout l = rt->layoutIn(layoutOf(parent));
  l.underUi = true;
  return l;
}
}  // namespace

// ---- Canvas ----

float Canvas::scaleFactor() const {
  Vector2 screen = gameObject()->world().input().screenSize();
  // A size of zero on either side falls back to 1, which keeps log2 and the later divisions by the
  // scale finite.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (screenMatchMode == ScreenMatchMode::Expand)
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  // A 2560x720 screen with a 1280x720 reference gives logs of 1 and 0; at a match of 0.5 the scale
  // is 2^0.5, about 1.41, where Expand gives 1.
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::size() const { return gameObject()->world().input().screenSize() / scaleFactor(); }
RectTransform* Canvas::rectTransform() const { return getComponent<RectTransform>(); }
bool Canvas::isRoot() const { return isCanvasRoot(gameObject()); }

void Canvas::awake() {
  if (!rectTransform()) gameObject()->addComponent<RectTransform>();
}
// Disabling removes the canvas from the list, so enabling it again puts it at the end, drawn after
// others that sort equal to it.
void Canvas::onEnable() { world().ui().addCanvas(this); }
void Canvas::onDisable() { world().ui().removeCanvas(this); }
void Canvas::onDestroy() { world().ui().removeCanvas(this); }

// ---- RectTransform ----

bool RectTransform::isUiObject(const GameObject* o) {
  return o && (o->getComponent<RectTransform>() || o->getComponent<Canvas>());
}

// Has to list everything layoutIn reads, the parent's values included: a number left out could
// change without writeTransform noticing, and the old layout would be kept.
RectTransform::LayoutInputs RectTransform::layoutInputs(const UiLayout& parent) const {
  Vector3 s = gameObject()->transform()->localScale();
  return {anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y, pivot.x, pivot.y,
          anchoredPosition.x, anchoredPosition.y, sizeDelta.x, sizeDelta.y, s.x, s.y,
          parent.size.x, parent.size.y, parent.pivot.x, parent.pivot.y,
          parent.screenPivot.x, parent.screenPivot.y, parent.scale.x, parent.scale.y};
}

// With a 1280x720 parent pivoted at its centre, an element with anchors and pivot at (1, 1) and an
// offset of (-10, -10) gets the local position (630, 350). If the parent's scale is 2 and its
// pivot is at pixel (1280, 720), that is pixel (2540, 1420).
UiLayout RectTransform::layoutIn(const UiLayout& parent) const {
  Vector2 parentMin = parent.rectMin();
  Vector2 boxMin = parentMin + mul(anchorMin, parent.size);
  Vector2 boxMax = parentMin + mul(anchorMax, parent.size);
  UiLayout l;
  l.size = boxMax - boxMin + sizeDelta;
  l.pivot = pivot;
  l.localPosition = boxMin + mul(boxMax - boxMin, pivot) + anchoredPosition;
  l.screenPivot = parent.toScreen(l.localPosition);
  Vector3 s = gameObject()->transform()->localScale();
  l.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  return l;
}

UiLayout RectTransform::layout() const { return layoutOf(gameObject()); }

UiRect RectTransform::rect() const {
  UiLayout l = layout();
  Vector2 min = l.rectMin();
  return {min.x, min.y, l.size.x, l.size.y};
}

std::array<Vector2, 4> RectTransform::worldCorners() const {
  UiLayout l = layout();
  Vector2 min = l.rectMin(), max = min + l.size;
  return {l.toScreen(min), l.toScreen({min.x, max.y}), l.toScreen(max), l.toScreen({max.x, min.y})};
}

UiRect UiLayout::onScreen() const {
  const Vector2 min = rectMin(), max = min + size;
  const Vector2 a = toScreen(min), b = toScreen(max);
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

UiRect RectTransform::screenRect() const { return layout().onScreen(); }

// The test runs in the rect's own units, so a mirrored scale needs no special case. Points on the
// edge are inside; a zero scale on either axis contains nothing.
bool RectTransform::contains(Vector2 screenPoint) const {
  Vector2 local;
  return screenPointToLocalPointInRectangle(this, screenPoint, local) && rect().contains(local);
}

Vector2 RectTransform::position() const { return layout().screenPivot; }

void RectTransform::setPosition(Vector2 screenPoint) {
  if (isCanvasRoot(gameObject())) return;  // a canvas always covers the screen
  UiLayout l = layout();
  Vector3 s = transform()->localScale();
  // Dividing out the local scale leaves the parent's, the unit anchoredPosition is counted in: a
  // move of 30 pixels under a parent scale of 1.5 adds 20.
  Vector2 parentScale = safeDiv(l.scale, {s.x, s.y});
  anchoredPosition += safeDiv(screenPoint - l.screenPivot, parentScale);
  syncTree(gameObject(), false);
}

// Passing false lets the new value win: a move made on this object's own Transform since the last
// write is overwritten, not added. Descendants still adopt theirs.
void RectTransform::setAnchoredPosition(Vector2 position) {
  anchoredPosition = position;
  syncTree(gameObject(), false);
}

void RectTransform::setAnchoredPosition(Vector2 position, const UiLayout& parentLayout) {
  anchoredPosition = position;
  syncTree(gameObject(), false, &parentLayout);
}

void RectTransform::setSizeDelta(Vector2 delta) {
  sizeDelta = delta;
  syncTree(gameObject(), false);
}

// Works for stretched anchors too: a rect 1280 wide asked to be 1000 has 280 taken off its
// sizeDelta.
void RectTransform::setSize(Vector2 size) {
  Vector2 current = rect().size();
  sizeDelta += size - current;
  syncTree(gameObject(), false);
}

void RectTransform::setPivot(Vector2 newPivot, bool keepInPlace) {
  if (keepInPlace) {
    // Moving the pivot inside a fixed rect shifts the pivot point by the size difference.
    Vector2 sz = rect().size();
    anchoredPosition += mul(newPivot - pivot, sz);
  }
  pivot = newPivot;
  syncTree(gameObject(), false);
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
  anchorMin = min;
  anchorMax = max;
  syncTree(gameObject(), false);
}

// Keeps climbing after the first hit, so a nested canvas is passed over for the outermost one.
Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const GameObject* o = gameObject(); o; o = parentObject(o))
    if (Canvas* c = o->getComponent<Canvas>()) found = c;
  return found;
}

bool RectTransform::screenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localOut) {
  if (!rect) return false;
  UiLayout l = rect->layout();
  if (l.scale.x == 0 || l.scale.y == 0) return false;
  localOut = safeDiv(screenPoint - l.screenPivot, l.scale);
  return true;
}

void RectTransform::syncTransform() { syncTree(gameObject(), true); }

void RectTransform::syncTree(GameObject* object, bool adoptTransformMove, const UiLayout* parentLayout) {
  UiLayout own;
  // Stays null for a canvas without a RectTransform; its children then find their layout by
  // walking up the chain.
  const UiLayout* ownLayout = nullptr;
  if (auto* rt = object->getComponent<RectTransform>()) {
    own = rt->writeTransform(adoptTransformMove, parentLayout);
    ownLayout = &own;
  }
  // A plain child ends the descent, even if UI objects lie below it.
  for (Transform* child : object->transform()->children())
    if (isUiObject(child->gameObject())) syncTree(child->gameObject(), true, ownLayout);
}

UiLayout RectTransform::writeTransform(bool adoptTransformMove, const UiLayout* parentLayout) {
  Transform* t = transform();
  Vector3 local = t->localPosition();
  if (isCanvasRoot(gameObject())) {
    UiLayout l = canvasLayout(gameObject());
    t->setLocalScale({l.scale.x, l.scale.y, 1});
    // The depth is carried over, as layout decides only x and y.
    t->setPosition({l.screenPivot.x, l.screenPivot.y, t->position().z});
    writtenLocal_ = t->localPosition();
    return l;
  }
  // Someone moved the Transform since the last write: under a UI parent its local
  // position is the pivot in parent units, so the change maps one to one.
  if (adoptTransformMove && (local.x != writtenLocal_.x || local.y != writtenLocal_.y))
    anchoredPosition += Vector2{local.x - writtenLocal_.x, local.y - writtenLocal_.y};
  UiLayout l;
  if (parentLayout) {
    LayoutInputs inputs = layoutInputs(*parentLayout);
    // Compared bit by bit, after any outside move has been added to anchoredPosition. The
    // Transform's x and y are checked as well, because equal inputs do not show that it still
    // holds the result.
    if (haveLastLayout_ && std::memcmp(inputs.data(), lastInputs_.data(), sizeof inputs) == 0 &&
        std::memcmp(&local.x, &lastLayout_.localPosition.x, sizeof(float)) == 0 &&
        std::memcmp(&local.y, &lastLayout_.localPosition.y, sizeof(float)) == 0)
    {
      writtenLocal_ = local;  // the Transform already holds this layout's position
      return lastLayout_;
    }
    l = layoutIn(*parentLayout);
    l.underUi = true;
    lastInputs_ = inputs;
    lastLayout_ = l;
    haveLastLayout_ = true;
  } else {
    l = layout();
  }
  if (l.underUi)
    t->setLocalPosition({l.localPosition.x, l.localPosition.y, local.z});
  else
    t->setPosition({l.screenPivot.x, l.screenPivot.y, t->position().z});
  // Read back rather than copied from the layout: after a world position write the local value
  // depends on the parent, and the next pass compares against what the Transform reports.
  writtenLocal_ = t->localPosition();
  return l;
}
