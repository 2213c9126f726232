#pragma once
// The base of every behaviour attached to a scene object.
//
// A behaviour derives from ComponentOf<Self> (which gives it copying for templates),
// overrides the entry points it needs and binds the methods that delayed calls
// and buttons address by name:
//
//   class Spinner : public ComponentOf<Spinner> {
//    public:
//     Spinner() { bindMethod("spin", &Spinner::spin); }
//     void start() override { invokeRepeating("spin", 0.5f, 0.5f); }
//     void spin() { transform()->rotate(15); }
//   };
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Routine.h"

class GameObject;
class Transform;
class World;
class Collider;
class Rigidbody;
struct Collision;
class CloneMap;

// The per-frame entry points a component may override; the world calls a component
// only in the phases it overrides. The contact bit stands for the four collision and
// trigger reports: a component that overrides none of them is not told of contacts.
enum ComponentPhase : unsigned {
  kPhysicsStepPhase = 1,
  kUpdatePhase = 2,
  kLateUpdatePhase = 4,
  kContactPhase = 8,
  kAllPhases = 15,
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;

  // Delayed and repeating calls by method name, counted in game time.
  // They keep running while the component is disabled.
  void invoke(const std::string& method, float delay);
  void invokeRepeating(const std::string& method, float firstDelay, float period);
  void cancelInvoke();
  void cancelInvoke(const std::string& method);
  bool isInvoking(const std::string& method) const;
  bool isInvoking() const;

  // Timed routines, started and stopped by name. Deactivating the object stops them.
  void startRoutine(const std::string& name, Routine routine);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();
  bool isRoutineRunning(const std::string& name) const;

  // Calls a bound method; logs and returns false for an unknown name.
  bool callMethod(const std::string& method);
  bool hasMethod(const std::string& method) const { return methods_.count(method) > 0; }

  // Entry points, called by the world.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void physicsStep() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Collision and trigger reports reach every component of an active object, enabled or not.
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider*) {}
  virtual void onTriggerExit(Collider*) {}
  // Pointer events from the user-interface layer.
  virtual void onPointerDown(const PointerEventData&) {}
  virtual void onDrag(const PointerEventData&) {}
  virtual void onPointerUp(const PointerEventData&) {}
  virtual void onPointerClick(const PointerEventData&) {}
  // True when this component takes pointer events (the layer routes to the nearest one).
  virtual bool handlesPointer() const { return false; }

  // Copying for templates: a copy of every field; references into the copied
  // tree are remapped in onCloned.
  virtual std::unique_ptr<Component> clone() const = 0;
  virtual void onCloned(const CloneMap&) {}
  // The phases this component overrides (every one unless its class says).
  virtual unsigned phases() const { return kAllPhases; }
  // phases() as kept when the component was attached.
  unsigned keptPhases() const { return phases_; }
  bool isDestroyed() const { return destroyed_; }

 protected:
  template <class T> void bindMethod(const std::string& name, void (T::*method)()) {
    methods_[name] = [method](Component& self) { (static_cast<T&>(self).*method)(); };
  }
  // While idle, the world does not call physicsStep. Only for a component whose call
  // would do nothing then: skipping it must change nothing. Copied with the component.
  void setPhysicsStepIdle(bool idle) { physicsStepIdle_ = idle; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  unsigned phases_ = kAllPhases;  // phases(), kept at attach
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroyed_ = false;
  bool physicsStepIdle_ = false;
  std::unordered_map<std::string, std::function<void(Component&)>> methods_;
};

// Which of the per-frame entry points Self (or a class between it and Component) overrides.
template <class Self>
constexpr unsigned phasesOf() {
  using Base = void (Component::*)();
  using CollisionBase = void (Component::*)(const Collision&);
  using TriggerBase = void (Component::*)(Collider*);
  const bool contacts = !std::is_same_v<decltype(&Self::onCollisionEnter), CollisionBase> ||
                        !std::is_same_v<decltype(&Self::onCollisionExit), CollisionBase> ||
                        !std::is_same_v<decltype(&Self::onTriggerEnter), TriggerBase> ||
                        !std::is_same_v<decltype(&Self::onTriggerExit), TriggerBase>;
  return (std::is_same_v<decltype(&Self::physicsStep), Base> ? 0u : kPhysicsStepPhase) |
         (std::is_same_v<decltype(&Self::update), Base> ? 0u : kUpdatePhase) |
         (std::is_same_v<decltype(&Self::lateUpdate), Base> ? 0u : kLateUpdatePhase) |
         (contacts ? kContactPhase : 0u);
}
// A class derived from Self again may override more: it is called in every phase.
template <class Self>
unsigned phasesFor(const Component& c) {
  return typeid(c) == typeid(Self) ? phasesOf<Self>() : kAllPhases;
}

template <class Self>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> clone() const override {
    auto copy = std::make_unique<Self>(static_cast<const Self&>(*this));
    return copy;
  }
  unsigned phases() const override { return phasesFor<Self>(*this); }
};

// Maps objects and components of a template to their copies.
class CloneMap {
 public:
  GameObject* map(GameObject* original) const;
  Transform* map(Transform* original) const;
  template <class T> T* map(T* original) const {
    if (!original) return nullptr;
    auto it = components_.find(original);
    return it == components_.end() ? original : static_cast<T*>(it->second);
  }
  // Remaps a reference in place: a reference into the copied tree points at the copy,
  // any other reference is kept.
  template <class T> void remap(T*& reference) const { reference = map(reference); }

 private:
  friend class World;
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};
template <> inline GameObject* CloneMap::map<GameObject>(GameObject* original) const { return map(original); }
template <> inline Transform* CloneMap::map<Transform>(Transform* original) const { return map(original); }
