#pragma once
// Drawing of the world each frame: clear to the main camera's colour, draw every active
// world renderer in sorting order through that camera, then the overlays (interface,
// toasts) on top, all through one DrawBackend.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBackend.h"

class World;
class Component;

// What a world renderer draws into: one shared batch of pixel-space triangles, sent to
// the backend in a single call per run of shapes.
class WorldDrawContext {
 public:
  WorldDrawContext(DrawBackend& backend, ShapeBatch& batch, const CameraView& view)
      : WorldDrawContext(backend, batch, view, view) {}
  // steadyView: the camera's view without its shake, for pieces pinned to the screen.
  WorldDrawContext(DrawBackend& backend, ShapeBatch& batch, const CameraView& view, const CameraView& steadyView)
      : backend_(backend), batch_(batch), view_(view), steadyView_(steadyView), current_(&view) {}
  DrawBackend& backend() const { return backend_; }
  ShapeBatch& batch() const { return batch_; }
  const CameraView& view() const { return *current_; }
  void useSteadyView(bool steady) { current_ = steady ? &steadyView_ : &view_; }
  // Text goes straight to the backend, so the shapes batched before it are sent first.
  void text(const std::string& text, Vector2 screenPosition, float pixelHeight, Color color, TextAlign align);
  void flush();

 private:
  DrawBackend& backend_;
  ShapeBatch& batch_;
  const CameraView& view_;
  const CameraView& steadyView_;
  const CameraView* current_;
};

// The side of a component that draws in the world. Mixed into a component class
// (class Foo : public ComponentOf<Foo>, public WorldDrawable); drawn while the
// component is enabled on an active object.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  // Lower layers first; within a layer lower orders first; then creation order.
  int sortingLayer = 0;
  int sortingOrder = 0;
  // Pinned to the view (a HUD in the world): drawn where the camera stands, never
  // moved by its shake.
  bool steadyOnScreen = false;
  virtual void draw(WorldDrawContext& context) = 0;
};

class Graphics : public WorldSystem {
 public:
  void drawFrame() override { render(); }
  using Overlay = std::function<void(DrawBackend&)>;

  explicit Graphics(World& world);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Null backend until the app sets a real one; nullptr restores the null backend.
  void setBackend(std::unique_ptr<DrawBackend> backend);
  DrawBackend& backend() { return *backend_; }
  const DrawBackend& backend() const { return *backend_; }

  // Called by the world once per frame, after end-of-frame destruction.
  void render();
  // While suspended, frames are not drawn at all (a replay running ahead of the screen).
  void setSuspended(bool suspended) { suspended_ = suspended; }
  bool suspended() const { return suspended_; }

  // Drawn after the world, in rising priority (equal priorities in the order added),
  // so a higher priority lands on top. Overlays run with the null backend too; check
  // backend.drawsPixels() before building triangles. Returns an id for removeOverlay.
  int addOverlay(Overlay draw, int priority = 0);
  void removeOverlay(int id);

  // The main camera's view for the backend's size; a default view (origin, size 5)
  // when the scene has no camera.
  CameraView mainView() const;
  // The clear colour when the scene has no camera.
  Color defaultBackground = Color::black();

  long framesRendered() const { return framesRendered_; }
 private:
  bool suspended_ = false;

 public:
  // World renderers drawn in the last frame.
  int lastDrawnCount() const { return lastDrawnCount_; }

 private:
  struct Item {
    WorldDrawable* drawable;
    int layer, order;
    int index;
  };
  struct OverlayEntry {
    int id, priority;
    Overlay draw;
    bool removed;
  };
  void drawWorld(const CameraView& view, const CameraView& steadyView);
  void runOverlays();
  void compactOverlays();

  World& world_;
  std::unique_ptr<DrawBackend> backend_;
  ShapeBatch batch_;
  std::vector<Item> items_;
  std::vector<OverlayEntry> overlays_;  // sorted by priority
  std::vector<OverlayEntry> addedWhileRunning_;
  int nextOverlayId_ = 1;
  bool runningOverlays_ = false;
  long framesRendered_ = 0;
  int lastDrawnCount_ = 0;
};
