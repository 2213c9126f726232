/*
 * Makes one bottom-first pass over the drawn graphics and turns it into a flat list of elements. A
 * graphic under an active button folds into that button's single entry and can add only label text
 * to it; other graphics get an entry of their own if they can be seen. Buttons with too small a
 * rect are removed once the pass is over. The two rect functions at the end work on plain numbers
 * and need no world.
 */
#include "engine/ui/VisibleUi.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

namespace {
// Below this opacity a graphic is taken as not drawn (a finished fade, a clear hit area).
constexpr float kMinVisibleAlpha = 0.02f;
constexpr float kMinExtentPixels = 0.5f;

GameObject* parentOf(const GameObject* o) {
  Transform* p = o->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

// The search starts at the object itself and passes over disabled buttons, so graphics under a
// disabled button with no active one above it are listed as plain labels and images.
Button* enclosingButton(GameObject* o) {
  for (; o; o = parentOf(o))
    if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

std::string pathOf(const GameObject* o) {
  std::string path = o->name();
  for (const GameObject* p = parentOf(o); p; p = parentOf(p)) path = p->name() + "/" + path;
  return path;
}

bool hasExtent(const UiRect& r) { return r.width >= kMinExtentPixels && r.height >= kMinExtentPixels; }
}  // namespace

std::vector<VisibleUiElement> visibleUiElements(World& world) {
  std::vector<VisibleUiElement> out;
  // Holds positions in out rather than pointers, since push_back may move the elements. The
  // positions stay valid because nothing is erased until the loop has ended.
  std::map<Button*, size_t> buttonIndex;
  for (UiGraphic* g : world.ui().graphicsInDrawOrder()) {
    RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    UiRect rect = rt->screenRect();
    auto* text = dynamic_cast<Text*>(g);
    bool seen = g->drawColor().a >= kMinVisibleAlpha && hasExtent(rect) && (!text || !text->text.empty());

    // Comes before the seen test, so a button whose only graphic is a clear hit area is still
    // listed.
    if (Button* button = enclosingButton(g->gameObject())) {
      auto [it, added] = buttonIndex.try_emplace(button, out.size());
      if (added) {
        VisibleUiElement e;
        e.kind = VisibleUiElement::Kind::Button;
        e.object = button->gameObject();
        e.name = e.object->name();
        e.path = pathOf(e.object);
        e.interactable = button->interactable;
        e.button = button;
        auto* own = button->getComponent<RectTransform>();
        e.rect = own ? own->screenRect() : rect;
        e.graphic = button->gameObject() == g->gameObject() ? g : nullptr;
        out.push_back(std::move(e));
      }
      VisibleUiElement& e = out[it->second];
      if (text && seen) e.text += (e.text.empty() ? "" : " ") + text->text;
      continue;
    }
    if (!seen) continue;
    VisibleUiElement e;
    e.kind = text ? VisibleUiElement::Kind::Label : VisibleUiElement::Kind::Image;
    e.object = g->gameObject();
    e.name = e.object->name();
    e.path = pathOf(e.object);
    if (text) e.text = text->text;
    e.rect = rect;
    e.graphic = g;
    out.push_back(std::move(e));
  }
  // A button with no extent cannot be reached.
  std::erase_if(out, [](const VisibleUiElement& e) { return e.kind == VisibleUiElement::Kind::Button && !hasExtent(e.rect); });
  return out;
}

// With a tolerance of 0.5, a rect starting at x = -0.4 still passes and one at -0.6 does not.
bool isWhollyOnScreen(const UiRect& r, Vector2 screen, float tolerance) {
  return r.x >= -tolerance && r.y >= -tolerance && r.x + r.width <= screen.x + tolerance &&
         r.y + r.height <= screen.y + tolerance;
}

// Spans 0..10 and 6..20 share 10 - 6 = 4. Both extents must be positive before multiplying, or
// rects apart on both axes would yield a positive area from two negatives.
float overlapArea(const UiRect& a, const UiRect& b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0.0f;
}
