/*
 * Keeps an object's name, layer, components and active state, and tells the world when any of them
 * changes. Each object caches whether it is active in the hierarchy. Switching one on or off first
 * refreshes that cache down the subtree, and only then activates or disables components, so their
 * callbacks see settled flags.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

GameObject::GameObject(World* world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  name_ = std::move(name);
  world_->structureChanged();
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::error("Layer " + std::to_string(layer) + " is outside 0..31 on '" + name_ + "'");
    return;
  }
  layer_ = layer;
  world_->layerChanged();
}

void GameObject::setLayerRecursively(int layer) {
  setLayer(layer);
  // An out-of-range layer is refused and logged once for every object in the subtree.
  for (Transform* child : transform_.children()) child->gameObject()->setLayerRecursively(layer);
}

void GameObject::refreshActivity() {
  const Transform* parent = transform_.parent();
  bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  // Descendants depend on this object only through the cached flag, so an unchanged value ends the
  // walk.
  if (now == activeInHierarchy_) return;  // the subtree below already agrees
  activeInHierarchy_ = now;
  world_->activityChanged();
  for (Transform* child : transform_.children()) child->gameObject()->refreshActivity();
}

void GameObject::refreshPhases() {
  // Rebuilt from zero because several components may share a bit, so one leaving cannot simply
  // clear its own.
  phases_ = 0;
  for (auto& c : components_)
    if (!c->destroyed_) phases_ |= c->phases_;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the refresh overwrites the cached value; under an inactive parent both readings
  // are false and no callbacks run.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  refreshActivity();
  hierarchyActivityChanged(wasActive);
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  raw->phases_ = raw->phases();
  phases_ |= raw->phases_;
  components_.push_back(std::move(component));
  invalidateLookups();
  world_->structureChanged();
  if (spawned_ && activeInHierarchy()) world_->activateComponent(raw);
  return raw;
}

namespace {
// Visits the objects of a subtree whose own flags let the change reach them.
template <class F>
void forReachable(GameObject* o, F&& f) {
  f(o);
  for (Transform* child : o->transform()->children()) {
    GameObject* c = child->gameObject();
    // A child switched off itself was inactive before and stays so, hence its whole branch is
    // skipped.
    if (c->activeSelf()) forReachable(c, f);
  }
}
}  // namespace

void GameObject::hierarchyActivityChanged(bool wasActive) {
  bool nowActive = activeInHierarchy();
  if (nowActive == wasActive || destroyed_) return;
  if (nowActive) {
    forReachable(this, [](GameObject* o) {
      if (!o->spawned_) return;
      // Indexed, with the size reread, because a callback that attaches a component can reallocate
      // the vector.
      for (size_t i = 0; i < o->components_.size(); ++i) o->world_->activateComponent(o->components_[i].get());
    });
  } else {
    forReachable(this, [](GameObject* o) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        o->world_->disableComponent(c);
        c->stopAllRoutines();
      }
    });
  }
}
