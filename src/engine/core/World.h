#pragma once
// The world: every scene object, the clocks and one frame's fixed order:
//   1. input events (pointer routing in the user-interface layer)
//   2. zero or more physics steps: each component's physicsStep, the Box2D step,
//      then that step's collision and trigger reports
//   3. frame updates
//   4. due delayed calls and timed routines
//   5. tweens
//   6. late-frame updates
//   7. end-of-frame destruction, then drawing
//   8. a scene load requested during the frame
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

class PhysicsWorld;
class Graphics;
class UiSystem;
class AudioSystem;
class TweenSystem;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run (the last one created, until it is destroyed).
  static World& current();
  static World* currentOrNull();

  // Objects made here start their lifecycle at the next phase boundary of the
  // frame (or when the scene build returns), so that fields can be set first.
  GameObject* createObject(const std::string& name = "GameObject", GameObject* parent = nullptr);
  // A copy of a template object: every component (fields included) and child.
  // Its lifecycle starts at once.
  GameObject* instantiate(const GameObject* original, GameObject* parent = nullptr);
  GameObject* instantiate(const GameObject* original, Vector3 position, float rotation);
  // Destroyed at the end of the frame, or after a delay in game time.
  void destroy(GameObject* object, float delay = 0);
  void destroy(Component* component);
  bool isAlive(const GameObject* object) const;
  // Roots kept across scene loads.
  void keepAcrossScenes(GameObject* object);

  GameObject* find(const std::string& name) const;  // active objects only
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  template <class T> T* findObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  // The registered subsystems (each room registers its own; see WorldSystem.h).
  PhysicsWorld& physics() { return *static_cast<PhysicsWorld*>(typed(WorldSystemSlot::Physics)); }
  Graphics& graphics() { return *static_cast<Graphics*>(typed(WorldSystemSlot::Graphics)); }
  UiSystem& ui() { return *static_cast<UiSystem*>(typed(WorldSystemSlot::Ui)); }
  AudioSystem& audio() { return *static_cast<AudioSystem*>(typed(WorldSystemSlot::Audio)); }
  TweenSystem& tweens() { return *tweens_; }

  // Scenes by name (see SceneRegistry); the load happens at the end of the frame.
  void loadScene(const std::string& name);
  void loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  const std::string& pendingScene() const { return pendingScene_; }
  // How many scenes have been loaded so far (tells a new load from the same scene again).
  long sceneLoads() const { return sceneLoads_; }
  // Called on every load once the old scene is gone and before the new one is built: the
  // moment to note what the new scene will start from.
  int addSceneBuildListener(std::function<void(const std::string& name)> listener);
  void removeSceneBuildListener(int id);
  // Counts changes of the object trees' shape (parents, child order, components added
  // or removed, objects destroyed), so that passes over a tree can keep what they
  // found in it until it changes.
  std::uint64_t structureVersion() const { return structureVersion_; }
  void structureChanged() { ++structureVersion_; }
  // Counts changes of any object's activeInHierarchy, for the same kind of keeping.
  std::uint64_t activityVersion() const { return activityVersion_; }
  void activityChanged() { ++activityVersion_; }
  // Counts layer changes of any object, so that physics refilters only after one.
  std::uint64_t layerVersion() const { return layerVersion_; }
  void layerChanged() { ++layerVersion_; }

  // Asks the program to stop after the current frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Runs one whole frame that lasted realDeltaSeconds of real time.
  void runFrame(float realDeltaSeconds);
  // Starts the lifecycle of objects created since the last boundary.
  void flushSpawns();

  // Used by components.
  void scheduleInvoke(Component* owner, const std::string& method, float delay, float period, bool repeating);
  void cancelInvokes(Component* owner, const std::string* method);
  bool hasInvoke(const Component* owner, const std::string* method) const;
  void startRoutine(Component* owner, const std::string& name, Routine routine);
  void stopRoutines(Component* owner, const std::string* name);
  bool hasRoutine(const Component* owner, const std::string& name) const;

  std::uint64_t idOf(const GameObject* object) const;
  GameObject* resolve(std::uint64_t id) const;

 private:
  friend class GameObject;
  friend class Component;
  struct Invocation;
  struct RoutineEntry;

  void spawn(GameObject* object);
  void activateComponent(Component* c);
  void enableComponent(Component* c);
  void disableComponent(Component* c);
  void queueStart(Component* c);
  void runPendingStarts();
  template <class F> void forEachActiveComponent(unsigned phase, F&& f);
  void runPhysicsStep();
  void runInvokes();
  void runRoutines();
  void resumeRoutine(RoutineEntry& entry);
  void processDestroys();
  void destroyNow(GameObject* object);
  void unloadScene();
  void forgetComponent(Component* c);

  Time time_;
  Input input_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> pendingSpawn_;
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::pair<double, GameObject*>> delayedDestroy_;
  std::vector<Invocation> invocations_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::unordered_map<const GameObject*, std::uint64_t> ids_;
  std::unordered_map<std::uint64_t, GameObject*> byId_;
  std::uint64_t nextId_ = 1;
  std::string sceneName_;
  std::string pendingScene_;
  World* previous_ = nullptr;
  bool quitRequested_ = false;
  long sceneLoads_ = 0;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneBuildListeners_;
  int nextListenerId_ = 1;
  std::uint64_t structureVersion_ = 0;
  std::uint64_t activityVersion_ = 0;
  std::uint64_t layerVersion_ = 0;
  // Per phase, the objects whose components override it, in object order: a phase
  // walks these instead of every object. Rebuilt when the structure changed (every
  // change of an object's phases is one). Most of them sit inactive (spare weapons,
  // hidden panels), so the components of those active when the list was made are kept
  // apart too, with their object's place in objects, until the structure or any
  // activity changes.
  struct PhaseList {
    std::uint64_t version = ~std::uint64_t{0};
    std::vector<GameObject*> objects;
    struct Entry {
      Component* component;
      std::size_t object;  // index in objects
    };
    std::uint64_t activeVersion = ~std::uint64_t{0}, activeActivity = ~std::uint64_t{0};
    std::vector<Entry> active;
  };
  PhaseList phaseLists_[3];

  void* typed(WorldSystemSlot slot) const;

  static constexpr int kSlots = static_cast<int>(WorldSystemSlot::Count);
  std::unique_ptr<WorldSystem> systems_[kSlots];
  void* typedSystems_[kSlots] = {};
  std::unique_ptr<TweenSystem> tweens_;
};

// A reference to a scene object that knows when the object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* object);  // NOLINT: implicit by design
  GameObject* get() const;
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }

 private:
  World* world_ = nullptr;
  std::uint64_t id_ = 0;
};

// Scenes are C++ functions that build their objects.
class SceneRegistry {
 public:
  using Builder = std::function<void(World&)>;
  static void add(const std::string& name, Builder builder);
  static bool has(const std::string& name);
  static const Builder* get(const std::string& name);
  static std::vector<std::string> names();
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* c = o->getComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
    for (T* c : o->getComponents<T>()) out.push_back(c);
  }
  return out;
}
