/*
 * Draws one frame of a world in three stages: clear the target, draw the world renderers in sorted
 * order, then run the overlays on top. The renderers share one batch, reached through a
 * WorldDrawContext, which is flushed before text and again after the last renderer. Overlays sit
 * in a list sorted by priority. While that list is being walked, additions and removals are only
 * recorded, and they take effect on the list when the walk ends.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void WorldDrawContext::flush() {
  if (batch_.empty()) return;
  backend_.drawTriangles(batch_.vertices());
  batch_.clear();
}

void WorldDrawContext::text(const std::string& text, Vector2 screenPosition, float pixelHeight, Color color,
                            TextAlign align) {
  flush();
  backend_.drawText(text, screenPosition, pixelHeight, color, align);
}

namespace {
const WorldSystemRegistrar<Graphics> registered(WorldSystemSlot::Graphics);
}

Graphics::Graphics(World& world) : world_(world), backend_(makeNullBackend()) {}

Graphics::~Graphics() = default;

void Graphics::setBackend(std::unique_ptr<DrawBackend> backend) {
  // The rest of the class dereferences backend_ without a check, so a null argument is replaced
  // here.
  backend_ = backend ? std::move(backend) : makeNullBackend();
}

CameraView Graphics::mainView() const {
  // Takes view(), which render() uses as the steady view, and not drawView(), so the result is
  // free of camera shake.
  if (Camera* camera = Camera::main(world_)) return camera->view(backend_->size());
  CameraView v;
  v.screenSize = backend_->size();
  return v;
}

void Graphics::render() {
  // Returns before beginFrame, so a suspended frame runs no overlays and does not count in
  // framesRendered_.
  if (suspended_) return;
  DrawBackend& backend = *backend_;
  if (!backend.drawsPixels()) {
    // Headless: nothing to see, so no camera search and no tessellation.
    lastDrawnCount_ = 0;
    backend.beginFrame(defaultBackground);
  } else {
    Camera* camera = Camera::main(world_);
    CameraView view, steadyView;
    if (camera) {
      view = camera->drawView(backend.size());
      steadyView = camera->view(backend.size());
    } else {
      view.screenSize = steadyView.screenSize = backend.size();
    }
    backend.beginFrame(camera ? camera->backgroundColor : defaultBackground);
    drawWorld(view, steadyView);
  }
  runOverlays();
  backend.endFrame();
  ++framesRendered_;
}

void Graphics::drawWorld(const CameraView& view, const CameraView& steadyView) {
  items_.clear();
  int index = 0;
  for (auto& object : world_.objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    for (auto& component : object->components()) {
      auto* drawable = dynamic_cast<WorldDrawable*>(component.get());
      if (!drawable || !component->isActiveAndEnabled()) continue;
      // The index rises across all objects and settles ties in the comparison below; std::sort is
      // not stable and could otherwise swap equal items between frames.
      items_.push_back({drawable, drawable->sortingLayer, drawable->sortingOrder, index++});
    }
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  batch_.clear();
  WorldDrawContext context(*backend_, batch_, view, steadyView);
  for (const Item& item : items_) {
    // Set anew for each item, so one renderer's choice does not carry over to the next.
    context.useSteadyView(item.drawable->steadyOnScreen);
    item.drawable->draw(context);
  }
  context.flush();
  lastDrawnCount_ = static_cast<int>(items_.size());
}

int Graphics::addOverlay(Overlay draw, int priority) {
  int id = nextOverlayId_++;
  OverlayEntry entry{id, priority, std::move(draw), false};
  if (runningOverlays_) {
    // An overlay may add another while it runs; moving the list now would move the caller.
    addedWhileRunning_.push_back(std::move(entry));
    return id;
  }
  // After every entry of the same or lower priority, so ties keep the order added.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), priority,
                             [](int p, const OverlayEntry& e) { return p < e.priority; });
  overlays_.insert(at, std::move(entry));
  return id;
}

void Graphics::removeOverlay(int id) {
  // Entries are marked and not erased, because an overlay may remove itself while its own function
  // is running. Both lists are searched, since an overlay added during this run may be removed
  // before it is merged.
  for (auto* list : {&overlays_, &addedWhileRunning_})
    for (auto& e : *list)
      if (e.id == id) e.removed = true;
  if (!runningOverlays_) compactOverlays();
}

void Graphics::compactOverlays() {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [](const OverlayEntry& e) { return e.removed; }),
                  overlays_.end());
  for (auto& e : addedWhileRunning_) {
    if (e.removed) continue;
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), e.priority,
                               [](int p, const OverlayEntry& o) { return p < o.priority; });
    overlays_.insert(at, std::move(e));
  }
  addedWhileRunning_.clear();
}

void Graphics::runOverlays() {
  runningOverlays_ = true;
  // The flag is read just before each call, so an overlay removed by an earlier one is skipped in
  // the same frame. Overlays added during the loop first run in the next frame.
  for (auto& e : overlays_)
    if (!e.removed && e.draw) e.draw(*backend_);
  runningOverlays_ = false;
  compactOverlays();
}
