#pragma once
// A scene object: name, tag, layer, activity, a transform and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class GameObject {
 public:
  GameObject(World* world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return *world_; }
  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);  // a structure change: look-ups by name are kept
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31; takes effect in physics at once
  // Sets the layer of this object and every descendant.
  void setLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  template <class T, class... Args> T* addComponent(Args&&... args);
  template <class T> T* getComponent() const;
  template <class T> std::vector<T*> getComponents() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool isDestroyed() const { return destroyed_; }
  // Forgets remembered component look-ups (after a component is added or destroyed).
  void invalidateLookups() const { lookups_.clear(); }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  Component* attach(std::unique_ptr<Component> component);
  // Runs enable or disable for the subtree after the hierarchy's activity changed.
  void hierarchyActivityChanged(bool wasActive);
  // Recomputes the kept activeInHierarchy of this subtree from the flags and parents.
  void refreshActivity();
  // Recomputes phases_ from the live components.
  void refreshPhases();

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // activeSelf of this object and every parent: kept up to date whenever a flag or a
  // parent changes, since every phase of every frame asks it of every object.
  bool activeInHierarchy_ = true;
  unsigned phases_ = 0;  // the phases some live component of this object overrides
  bool spawned_ = false;  // lifecycle started (creation calls run from here on)
  bool destroyed_ = false;
  bool persistent_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // getComponent is called every step by many behaviours: each type's answer is kept
  // until the object's components change. Keys are the types' type_info addresses.
  mutable std::vector<std::pair<const std::type_info*, void*>> lookups_;
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T*>(attach(std::move(c)));
}

template <class T>
T* GameObject::getComponent() const {
  const std::type_info* key = &typeid(T);
  for (auto& [type, found] : lookups_)
    if (type == key) return static_cast<T*>(found);
  T* result = nullptr;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
      result = t;
      break;
    }
  lookups_.emplace_back(key, static_cast<void*>(result));
  return result;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = getComponent<T>()) return own;
  for (Transform* child : transform_.children())
    if (T* found = child->gameObject()->getComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* c : getComponents<T>()) out.push_back(c);
  for (Transform* child : transform_.children())
    for (T* c : child->gameObject()->getComponentsInChildren<T>(includeInactive)) out.push_back(c);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* found = t->gameObject()->getComponent<T>()) return found;
  return nullptr;
}

template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
  return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const { return owner_->getComponentInParent<T>(); }
