#pragma once
// A reference to a component that knows when it (or its object) is gone, so the UI
// layer can hold on to pointer targets and click listeners across frames.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* component)  // NOLINT: implicit by design
      : object_(component ? component->gameObject() : nullptr), component_(component) {}

  // Null once the object is destroyed or the component was removed from it.
  T* get() const {
    GameObject* o = object_.get();
    if (!o || !component_) return nullptr;
    for (auto& c : o->components())
      if (c.get() == component_) return component_;
    return nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};
