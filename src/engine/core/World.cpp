/*
 * Runs a world of game objects: creates, copies and destroys them, and takes their components
 * through awake, enable, start, the per-frame calls and teardown. runFrame drives it in a fixed
 * order: spawns, input, physics steps, update, delayed calls, routines, tweens, late update,
 * destruction, drawing, and last a requested scene load. Objects from createObject and requests to
 * destroy are queued and drained between passes, so a pass does not lose what it is walking.
 * Version counters tell the cached phase lists when they are stale and a running pass when to
 * stop. g_current names the world being run; the frame and scene code set it around their work.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"

namespace {
// What World::current() returns. Each world remembers the one before it, so nested worlds must be
// destroyed in reverse order of construction.
World* g_current = nullptr;
// Tolerance for comparing accumulated game time with due times (steps of 0.02 do not add up exactly).
constexpr double kTimeEpsilon = 1e-6;

// A function-local static is built on first use, so a registration made while other globals are
// still being initialised finds the table ready. A null entry means the slot has no system.
WorldSystemFactory* systemFactories() {
  static WorldSystemFactory factories[static_cast<int>(WorldSystemSlot::Count)] = {};
  return factories;
}

// Built on first use for the same reason as the factories. The map keeps its keys sorted, so
// names() comes out in alphabetical order.
std::map<std::string, SceneRegistry::Builder>& sceneTable() {
  static std::map<std::string, SceneRegistry::Builder> table;
  return table;
}

// Depth first with the parent ahead of its children; destroyNow tears components down in this
// order.
void collectSubtree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* child : root->transform()->children()) collectSubtree(child->gameObject(), out);
}
}  // namespace

// A delayed call. Cancelling only sets the flag, because runInvokes may be indexing the vector at
// that moment; the entry is erased at the end of that run.
struct World::Invocation {
  Component* owner;
  std::string method;
  double due;
  float period;
  bool repeating;
  bool cancelled;
};

// A started coroutine. Entries are held through unique_ptr, so a reference to one survives the
// vector growing when a routine starts another. While running is set the frame is executing and
// must not be destroyed.
struct World::RoutineEntry {
  Component* owner;
  std::string name;
  Routine::Handle handle;
  Routine::WaitKind wait = Routine::WaitKind::None;
  // Game time or real time, depending on the wait kind; the other kinds use resumeFrame instead.
  double due = 0;
  long resumeFrame = 0;
  bool dead = false;
  bool running = false;
};

// Factories are read only in World's constructor, so a registration affects worlds made after it.
// A second one for the same slot replaces the first.
void registerWorldSystem(WorldSystemSlot slot, WorldSystemFactory factory) {
  systemFactories()[static_cast<int>(slot)] = factory;
}

// ---- Scene registry ----

void SceneRegistry::add(const std::string& name, Builder builder) { sceneTable()[name] = std::move(builder); }
bool SceneRegistry::has(const std::string& name) { return sceneTable().count(name) > 0; }
// Null for an unknown name. The pointer stays good while other scenes are added, since map nodes
// do not move.
const SceneRegistry::Builder* SceneRegistry::get(const std::string& name) {
  auto it = sceneTable().find(name);
  return it == sceneTable().end() ? nullptr : &it->second;
}
std::vector<std::string> SceneRegistry::names() {
  std::vector<std::string> out;
  for (auto& [name, builder] : sceneTable()) out.push_back(name);
  return out;
}

// ---- World ----

World::World() {
  // Set before the systems are built, so a factory that asks for the current world gets this one.
  previous_ = g_current;
  g_current = this;
  for (int i = 0; i < kSlots; ++i)
    if (WorldSystemFactory factory = systemFactories()[i]) systems_[i] = factory(*this, typedSystems_[i]);
  tweens_ = std::make_unique<TweenSystem>(*this);
}

void* World::typed(WorldSystemSlot slot) const {
  void* system = typedSystems_[static_cast<int>(slot)];
  if (!system) Log::error("World: a subsystem was asked for but none is registered");
  return system;
}

World::~World() {
  // Components may still call into the world while they are torn down.
  g_current = this;
  // Tweens go first: their setters and callbacks may point into the objects about to be torn down.
  tweens_->killAll();
  // Every object is flagged before the first onDestroy, so isAlive and resolve already report all
  // of them as gone, whatever the order. No onDisable is sent here, unlike in destroyNow.
  for (auto& o : objects_) o->destroyed_ = true;
  for (auto& o : objects_)
    for (auto& c : o->components_)
      if (c->awoken_) c->onDestroy();
  // Destroying a suspended frame runs the destructors of its locals, which may refer to
  // components, so this comes before the objects are freed.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  invocations_.clear();
  // Children are plain pointers between objects; drop the links before freeing.
  for (auto& o : objects_) {
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
  }
  objects_.clear();
  // Objects are freed before the tween system and the other systems, which a component's
  // destructor may still reach. The systems then go in reverse order of creation.
  tweens_.reset();
  for (int i = kSlots - 1; i >= 0; --i) {
    systems_[i].reset();
    typedSystems_[i] = nullptr;
  }
  g_current = previous_;
}

World& World::current() { return *g_current; }
World* World::currentOrNull() { return g_current; }

// The object has its id and place in the world at once, but its awake waits for the next
// flushSpawns, which leaves the caller time to set it up.
GameObject* World::createObject(const std::string& name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(this, name);
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  // Ids count up and are not reused, so an ObjectRef to a freed object cannot resolve to a newer
  // one at the same address. 0 is idOf's answer for an unknown object and must not be given out.
  std::uint64_t id = nextId_++;
  ids_[raw] = id;
  byId_[id] = raw;
  if (parent) raw->transform()->setParent(parent->transform(), false);
  structureChanged();  // a new object may be the one a find by name returns
  pendingSpawn_.push_back(raw);
  return raw;
}

// Copies a whole tree in steps: build every object and component while recording original-to-copy
// pairs, attach the root, let components remap their references, then spawn. With a parent the
// copy keeps its local pose under it; without one it takes the original's world pose.
GameObject* World::instantiate(const GameObject* original, GameObject* parent) {
  CloneMap map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  std::function<GameObject*(const GameObject*, GameObject*)> copyTree = [&](const GameObject* src, GameObject* dstParent) {
    GameObject* dst = createObject(src->name(), nullptr);
    dst->tag_ = src->tag_;
    dst->layer_ = src->layer_;
    dst->activeSelf_ = src->activeSelf_;
    const Transform& st = src->transform_;
    if (dstParent) {
      dst->transform_.parent_ = &dstParent->transform_;
      dstParent->transform_.children_.push_back(&dst->transform_);
    }
    // An object is active only if its own flag and its parent's state both are: a child with
    // activeSelf true under an inactive parent gets false.
    dst->activeInHierarchy_ = dst->activeSelf_ && (!dstParent || dstParent->activeInHierarchy_);
    dst->transform_.localPosition_ = st.localPosition_;
    dst->transform_.localRotation_ = st.localRotation_;
    dst->transform_.localScale_ = st.localScale_;
    map.objects_[src] = dst;
    pairs.emplace_back(src, dst);
    for (auto& c : src->components_) {
      if (c->destroyed_) continue;
      std::unique_ptr<Component> copy = c->clone();
      copy->owner_ = dst;
      copy->phases_ = copy->phases();
      dst->phases_ |= copy->phases_;
      // Cleared whatever the clone brought along, so the copy gets its own awake, onEnable and
      // start.
      copy->awoken_ = copy->started_ = copy->enableCalled_ = copy->destroyed_ = false;
      map.components_[c.get()] = copy.get();
      dst->components_.push_back(std::move(copy));
      dst->invalidateLookups();
    }
    for (Transform* child : st.children_) copyTree(child->gameObject(), dst);
    return dst;
  };
  // The copy joins its parent only once it is whole: the parent may lie inside the
  // original, whose tree the copy is walking.
  GameObject* root = copyTree(original, nullptr);
  if (parent) {
    root->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&root->transform_);
    // Pairs are in tree order, so each object reads a parent flag that has already been updated.
    // Under an inactive parent the whole copy turns inactive.
    for (auto& [src, dst] : pairs) {
      const Transform* up = dst->transform_.parent_;
      dst->activeInHierarchy_ = dst->activeSelf_ && up->owner_->activeInHierarchy_;
    }
  }
  structureChanged();
  if (!parent) {
    // A copy of a child keeps its world pose.
    root->transform_.setPosition(original->transform()->position());
    root->transform_.setRotation(original->transform()->rotation());
  }
  // Runs after the whole tree is copied, because a component may refer to an object later in the
  // tree, which is in the map only by now.
  for (auto& [src, dst] : pairs)
    for (auto& c : dst->components_) c->onCloned(map);
  // The copies start their lifecycle now, in tree order (their later turn in the
  // spawn queue finds them spawned already).
  for (auto& [src, dst] : pairs) spawn(dst);
  return root;
}

// The pose is set after the copy has spawned, so its awake and onEnable still see the original's
// pose.
GameObject* World::instantiate(const GameObject* original, Vector3 position, float rotation) {
  GameObject* copy = instantiate(original, nullptr);
  copy->transform()->setPosition(position);
  copy->transform()->setRotation(rotation);
  return copy;
}

// An object outside the copied tree maps to itself: references within the tree move to the copies,
// references to the outside are kept.
GameObject* CloneMap::map(GameObject* original) const {
  if (!original) return nullptr;
  auto it = objects_.find(original);
  return it == objects_.end() ? original : it->second;
}

Transform* CloneMap::map(Transform* original) const {
  if (!original) return nullptr;
  GameObject* o = map(original->gameObject());
  return o->transform();
}

// Only queues the object, which stays alive until processDestroys. A delay is counted in game
// time, so it stands still while game time does.
void World::destroy(GameObject* object, float delay) {
  if (!object || object->destroyed_) return;
  if (delay > 0) {
    delayedDestroy_.emplace_back(time_.time + delay, object);
    return;
  }
  if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), object) == pendingDestroy_.end())
    pendingDestroy_.push_back(object);
}

void World::destroy(Component* component) {
  if (!component || component->destroyed_) return;
  pendingComponentDestroy_.push_back(component);
}

bool World::isAlive(const GameObject* object) const {
  if (!object) return false;
  // The address is looked up before the object is read, so a pointer to an object already freed
  // gives false without being followed.
  auto it = ids_.find(object);
  return it != ids_.end() && !object->destroyed_;
}

std::uint64_t World::idOf(const GameObject* object) const {
  auto it = ids_.find(object);
  return it == ids_.end() ? 0 : it->second;
}

// Also null for an object flagged destroyed but not yet freed, so during a teardown references to
// the doomed objects already read as empty.
GameObject* World::resolve(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() || it->second->destroyed_ ? nullptr : it->second;
}

void World::keepAcrossScenes(GameObject* object) {
  // unloadScene looks at the flag on roots only, so the mark goes to the topmost ancestor and the
  // whole tree is kept.
  GameObject* root = object;
  while (root->transform()->parent()) root = root->transform()->parent()->gameObject();
  root->persistent_ = true;
}

// A linear scan in creation order: with duplicate names the oldest active object wins, and
// inactive ones are not found.
GameObject* World::find(const std::string& name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// ---- Lifecycle ----

void World::spawn(GameObject* object) {
  if (object->spawned_ || object->destroyed_) return;
  object->spawned_ = true;
  // An inactive object counts as spawned, but its components get no awake yet.
  if (!object->activeInHierarchy()) return;
  // Index loop: awake may add components.
  for (size_t i = 0; i < object->components_.size(); ++i) activateComponent(object->components_[i].get());
}

// The queue is swapped out before it is walked, since an awake may create objects; those form the
// next batch, and the loop ends when a batch adds none.
void World::flushSpawns() {
  while (!pendingSpawn_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingSpawn_);
    for (GameObject* o : batch) spawn(o);
  }
}

// Creation (once), then enable, for a component of an active, spawned object.
void World::activateComponent(Component* c) {
  if (c->destroyed_) return;
  // The flag is set before the call, so an activation triggered from inside awake cannot awaken
  // the component twice. A disabled component is awoken too; only onEnable waits for enabled_.
  if (!c->awoken_) {
    c->awoken_ = true;
    c->awake();
  }
  if (c->enabled_ && !c->enableCalled_ && c->owner_->activeInHierarchy()) enableComponent(c);
}

void World::enableComponent(Component* c) {
  c->enableCalled_ = true;
  c->onEnable();
  if (!c->started_) queueStart(c);
}

// Does nothing without an earlier onEnable, so the two calls stay paired.
void World::disableComponent(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  c->onDisable();
}

void World::queueStart(Component* c) { pendingStart_.push_back(c); }

void World::runPendingStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      // Conditions may have changed since queueing. A component enabled, disabled and enabled
      // again before its start is queued twice, and started_ stops the second; one that is
      // disabled now is queued again by enableComponent.
      if (c->destroyed_ || c->started_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->start();
    }
    // Objects made by a start are awoken here, and the loop then runs their starts in the same
    // drain.
    flushSpawns();
  }
}

// Calls f on each started, enabled component of the phase. Two lists are cached per phase: the
// objects that have the phase, rebuilt when the structure changes, and the components of the
// active ones, rebuilt when activity changes as well.
template <class F>
void World::forEachActiveComponent(unsigned phase, F&& f) {
  // Objects and components added during the pass wait for the next one. A component
  // that does not override the phase is skipped: its call would do nothing.
  PhaseList& list = phaseLists_[phase == kPhysicsStepPhase ? 0 : phase == kUpdatePhase ? 1 : 2];
  if (list.version != structureVersion_) {
    list.objects.clear();
    for (auto& o : objects_)
      if (o->phases_ & phase) list.objects.push_back(o.get());
    list.version = structureVersion_;
  }
  if (list.activeVersion != structureVersion_ || list.activeActivity != activityVersion_) {
    list.active.clear();
    for (std::size_t i = 0; i < list.objects.size(); ++i) {
      GameObject* o = list.objects[i];
      if (o->destroyed_ || !o->activeInHierarchy_) continue;
      for (auto& c : o->components_)
        if (c->phases_ & phase) list.active.push_back({c.get(), i});
    }
    list.activeVersion = structureVersion_;
    list.activeActivity = activityVersion_;
  }
  // Only a pass rebuilds a list, so this one holds still while the pass runs; a change
  // made during the pass is seen by the next one.
  const long loads = sceneLoads_;
  // False once a scene loaded from inside the call.
  auto visit = [&](Component* c) {
    // Checked at the moment of the call, as an earlier call in the same pass may have disabled or
    // destroyed this component.
    if (c->started_ && c->enableCalled_ && !c->destroyed_) f(c);
    return sceneLoads_ == loads;  // the load freed the rest
  };
  // The idle flag lets a component sit out physics steps only; the other phases ignore it.
  auto idle = [phase](const Component* c) { return phase == kPhysicsStepPhase && c->physicsStepIdle_; };
  // The kept components first. Those of an object that became active during the pass
  // are not among them: once any activity changed, the rest of the pass walks the
  // objects themselves from the next object on.
  const std::uint64_t activity = activityVersion_;
  std::size_t next = 0;  // first object of list.objects not yet visited
  for (const PhaseList::Entry& e : list.active) {
    // Say a component of object 2 activates object 3, which has no entries here. The remaining
    // entries of object 2 still run, since 2 is below next (3); the first entry of object 4 breaks
    // out, and the walk below resumes at 3.
    if (activityVersion_ != activity && e.object >= next) break;
    next = e.object + 1;
    if (idle(e.component)) continue;
    GameObject* o = list.objects[e.object];
    if (o->destroyed_ || !o->spawned_ || !o->activeInHierarchy_) continue;
    if (!visit(e.component)) return;
  }
  if (activityVersion_ == activity) return;
  for (std::size_t i = next; i < list.objects.size(); ++i) {
    GameObject* o = list.objects[i];
    if (o->destroyed_ || !o->spawned_ || !o->activeInHierarchy_) continue;
    // The count is taken first so that components added by a call wait for the next pass; the
    // second bound covers a list that shrinks.
    size_t componentCount = o->components_.size();
    for (size_t j = 0; j < componentCount && j < o->components_.size(); ++j) {
      Component* c = o->components_[j].get();
      if (!(c->phases_ & phase) || idle(c)) continue;
      if (!visit(c)) return;
      if (!o->activeInHierarchy_) break;
    }
  }
}

// ---- Frame ----

void World::runFrame(float realDeltaSeconds) {
  World* outer = g_current;
  g_current = this;
  time_.frameCount++;
  time_.unscaledDeltaTime = realDeltaSeconds;
  time_.realtime += realDeltaSeconds;
  // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a real frame of 0.5
  // s advances game time by 0.2 s. realtime and unscaledDeltaTime keep the full 0.5.
  float capped = std::min(realDeltaSeconds, time_.maximumDeltaTime);
  float frameDelta = time_.held ? 0.0f : capped * time_.timeScale;
  time_.time += frameDelta;
  time_.deltaTime = frameDelta;

  flushSpawns();
  input_.beginFrame();
  {
    const std::vector<PointerEvent> events = input_.takePointerEvents();
    for (auto& system : systems_)
      if (system) system->handlePointerEvents(events);
  }
  flushSpawns();

  // Starts come before the first step. Physics then catches up in whole steps: at 0.02 a step, a
  // frame taking game time from 0 to 0.05 runs two and leaves 0.01 for a later frame.
  runPendingStarts();
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + kTimeEpsilon) runPhysicsStep();
  // The physics steps left their own step length in deltaTime.
  time_.deltaTime = frameDelta;

  runPendingStarts();
  forEachActiveComponent(kUpdatePhase, [](Component* c) { c->update(); });
  flushSpawns();

  runInvokes();
  runRoutines();
  flushSpawns();

  // Tweens get the real delta uncapped, for those set to ignore the time scale.
  tweens_->advance(frameDelta, realDeltaSeconds);
  flushSpawns();

  // Components enabled since the update pass get their start before their first lateUpdate.
  runPendingStarts();
  forEachActiveComponent(kLateUpdatePhase, [](Component* c) { c->lateUpdate(); });
  flushSpawns();

  // After the last component pass, so no pass is walking the lists, and before drawing, so systems
  // draw without the objects destroyed this frame.
  processDestroys();
  for (auto& system : systems_)
    if (system) system->drawFrame();

  // The name is taken out and cleared before loading, so a scene requested by the builder itself
  // is kept for the end of the next frame.
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    loadSceneNow(name);
  }
  // With no outer world this one stays current, so code running between frames still has one.
  g_current = outer ? outer : this;
}

// Components step before the systems, so what physicsStep sets is there for fixedStep. fixedTime
// moves on only at the end and reads as the step's starting time throughout.
void World::runPhysicsStep() {
  time_.inPhysicsStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  runPendingStarts();
  forEachActiveComponent(kPhysicsStepPhase, [](Component* c) { c->physicsStep(); });
  flushSpawns();
  for (auto& system : systems_)
    if (system) system->fixedStep(time_.fixedDeltaTime);
  flushSpawns();
  time_.fixedTime += time_.fixedDeltaTime;
  time_.physicsStepCount++;
  time_.inPhysicsStep = false;
}

// ---- Delayed calls ----

void World::scheduleInvoke(Component* owner, const std::string& method, float delay, float period, bool repeating) {
  // A negative delay counts as 0, which is due at the next runInvokes.
  invocations_.push_back({owner, method, time_.time + std::max(0.0f, delay), period, repeating, false});
}

void World::cancelInvokes(Component* owner, const std::string* method) {
  for (auto& inv : invocations_)
    if (inv.owner == owner && (!method || inv.method == *method)) inv.cancelled = true;
}

bool World::hasInvoke(const Component* owner, const std::string* method) const {
  for (auto& inv : invocations_)
    if (!inv.cancelled && inv.owner == owner && (!method || inv.method == *method)) return true;
  return false;
}

void World::runInvokes() {
  // Calls scheduled during this run lie beyond the count and wait for the next frame, even with no
  // delay.
  size_t count = invocations_.size();
  for (size_t i = 0; i < count; ++i) {
    // Calls may schedule more (reallocating the vector), so index afresh each time.
    while (!invocations_[i].cancelled && invocations_[i].due <= time_.time + kTimeEpsilon) {
      Component* owner = invocations_[i].owner;
      std::string method = invocations_[i].method;
      // The next due time is set before the call, so the call can cancel its own repetition. It
      // counts from the old due time and does not drift: due 1.0 with period 0.1 at time 1.25
      // fires three times and is next due at 1.3.
      if (invocations_[i].repeating) {
        float period = invocations_[i].period;
        // A non-positive period fires once a frame.
        invocations_[i].due = period > 0 ? invocations_[i].due + period : time_.time + 10 * kTimeEpsilon;
      } else {
        // Marked before the call, so the method can schedule itself again and hasInvoke no longer
        // counts this entry.
        invocations_[i].cancelled = true;
      }
      if (!owner->destroyed_) owner->callMethod(method);
      if (invocations_[i].repeating && invocations_[i].period <= 0) break;
    }
  }
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                    [](const Invocation& inv) { return inv.cancelled; }),
                     invocations_.end());
}

// ---- Routines ----

void World::startRoutine(Component* owner, const std::string& name, Routine routine) {
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = owner;
  entry->name = name;
  // The entry owns the coroutine frame from here on and has to destroy it.
  entry->handle = routine.release();
  if (!entry->handle) return;
  RoutineEntry* raw = entry.get();
  // Stored before the first step, so a routine that stops itself during that step is found by
  // stopRoutines.
  routines_.push_back(std::move(entry));
  resumeRoutine(*raw);  // the first step runs at once
}

void World::resumeRoutine(RoutineEntry& entry) {
  // A frame cannot be destroyed while it executes. If the routine is stopped from inside,
  // stopRoutines only marks it dead, and the frame is destroyed below once it has suspended.
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  if (entry.dead || entry.handle.done()) {
    entry.dead = true;
    entry.handle.destroy();
    // Cleared so that the world's destructor does not destroy the frame a second time.
    entry.handle = {};
    return;
  }
  auto& promise = entry.handle.promise();
  entry.wait = promise.wait;
  switch (promise.wait) {
    case Routine::WaitKind::GameSeconds: entry.due = time_.time + promise.seconds; break;
    case Routine::WaitKind::RealSeconds: entry.due = time_.realtime + promise.seconds; break;
    // Counted from the next frame: a routine started during update would otherwise take its second
    // step in the same frame's runRoutines.
    default: entry.resumeFrame = time_.frameCount + 1; break;
  }
}

// A null name stops all of the owner's routines. Entries are marked rather than erased, because
// runRoutines may be walking the list.
void World::stopRoutines(Component* owner, const std::string* name) {
  for (auto& r : routines_) {
    if (r->dead || r->owner != owner || (name && r->name != *name)) continue;
    r->dead = true;
    if (!r->running && r->handle) {
      r->handle.destroy();
      r->handle = {};
    }
  }
}

bool World::hasRoutine(const Component* owner, const std::string& name) const {
  for (auto& r : routines_)
    if (!r->dead && r->owner == owner && r->name == name) return true;
  return false;
}

void World::runRoutines() {
  // Routines started during this run have already taken their first step and are not looked at
  // again until the next frame.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& r = *routines_[i];
    if (r.dead) continue;
    bool due = false;
    switch (r.wait) {
      case Routine::WaitKind::GameSeconds: due = time_.time + kTimeEpsilon >= r.due; break;
      case Routine::WaitKind::RealSeconds: due = time_.realtime + kTimeEpsilon >= r.due; break;
      default: due = time_.frameCount >= r.resumeFrame; break;
    }
    if (due) resumeRoutine(r);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->dead; }),
                  routines_.end());
}

// ---- Destruction and scenes ----

void World::processDestroys() {
  // Delayed requests that are due become ordinary ones here and are carried out below in the same
  // call, after the component requests.
  for (auto& [due, object] : delayedDestroy_)
    if (due <= time_.time + kTimeEpsilon && isAlive(object)) destroy(object);
  delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                                       [this](auto& d) { return d.first <= time_.time + kTimeEpsilon || !isAlive(d.second); }),
                        delayedDestroy_.end());

  while (!pendingComponentDestroy_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingComponentDestroy_);
    for (Component* c : batch) {
      if (c->destroyed_) continue;
      // Here onDisable comes while the component does not yet read as destroyed: removing one
      // component is not the teardown of its object.
      disableComponent(c);
      if (c->awoken_) c->onDestroy();
      c->destroyed_ = true;
      c->owner_->invalidateLookups();
      c->owner_->refreshPhases();
      // The phase lists hold plain pointers to components, so they must count as stale before this
      // one is freed below.
      structureChanged();
      forgetComponent(c);
      auto& list = c->owner_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
  }

  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    for (GameObject* o : batch)
      if (isAlive(o)) destroyNow(o);
  }
}

// Cuts the ties that delayed calls, routines and the start queue have to a component about to be
// freed.
void World::forgetComponent(Component* c) {
  cancelInvokes(c, nullptr);
  stopRoutines(c, nullptr);
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
}

// Destroys an object with its whole subtree at once: flag all, disable, onDestroy, purge every
// queue that points to them, then free. It must not run during a component pass, whose list points
// to these objects.
void World::destroyNow(GameObject* root) {
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  // The doomed objects read as destroyed while their components hear onDisable: that
  // is how a component tells a teardown (no bomb going off, no fighter to give back)
  // from being switched off.
  std::vector<GameObject*> active;
  for (GameObject* o : subtree)
    if (o->activeInHierarchy()) active.push_back(o);
  for (GameObject* o : subtree) o->destroyed_ = true;
  for (GameObject* o : active)
    for (auto& c : o->components_) disableComponent(c.get());
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->onDestroy();
      c->destroyed_ = true;
      forgetComponent(c.get());
    }
    o->invalidateLookups();
    o->destroyed_ = true;
  }
  // A parent outside the subtree would otherwise keep a pointer to the freed root.
  root->transform_.detachFromParent();
  structureChanged();
  std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
  for (GameObject* o : subtree) {
    // Ids go only after the onDestroy calls, so idOf still answers inside them.
    auto it = ids_.find(o);
    if (it != ids_.end()) {
      byId_.erase(it->second);
      ids_.erase(it);
    }
  }
  pendingSpawn_.erase(std::remove_if(pendingSpawn_.begin(), pendingSpawn_.end(), [&](GameObject* o) { return doomed.count(o); }),
                      pendingSpawn_.end());
  pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(), [&](GameObject* o) { return doomed.count(o); }),
                        pendingDestroy_.end());
  delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(), [&](auto& d) { return doomed.count(d.second) > 0; }),
                        delayedDestroy_.end());
  // Drop the routines of the doomed components now: their frames may point into them.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->dead && !r->running; }),
                  routines_.end());
  for (GameObject* o : subtree) {
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
  }
  // Only this subtree's objects are destroyed among those still held (the flag saves a
  // look-up for every other object).
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](auto& p) { return p->destroyed_ && doomed.count(p.get()) > 0; }),
                 objects_.end());
}

// Children go with their root, so only roots are gathered, and into a separate list because
// destroyNow erases from objects_.
void World::unloadScene() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform_.parent_ && !o->persistent_ && !o->destroyed_) roots.push_back(o.get());
  for (GameObject* root : roots)
    if (isAlive(root)) destroyNow(root);
  pendingDestroy_.clear();
}

// Only records the name; runFrame loads it at the end of the frame. A second request before then
// replaces the first.
void World::loadScene(const std::string& name) { pendingScene_ = name; }

int World::addSceneBuildListener(std::function<void(const std::string&)> listener) {
  sceneBuildListeners_.push_back({nextListenerId_, std::move(listener)});
  return nextListenerId_++;
}

void World::removeSceneBuildListener(int id) {
  std::erase_if(sceneBuildListeners_, [id](const auto& entry) { return entry.first == id; });
}

// An unknown name is rejected before anything is unloaded, so the current scene stays whole.
void World::loadSceneNow(const std::string& name) {
  const SceneRegistry::Builder* builder = SceneRegistry::get(name);
  if (!builder) {
    Log::error("Scene '" + name + "' is not registered; staying in '" + sceneName_ + "'");
    return;
  }
  unloadScene();
  for (auto& system : systems_)
    if (system) system->sceneWillBuild();
  // Listeners get the new name while sceneName_ still holds the old one. The index loop allows a
  // listener to add another.
  for (size_t i = 0; i < sceneBuildListeners_.size(); ++i) sceneBuildListeners_[i].second(name);
  sceneName_ = name;
  // Tells a component pass that this load happened inside it and that its list points to freed
  // objects.
  ++sceneLoads_;
  World* outer = g_current;
  g_current = this;
  (*builder)(*this);
  flushSpawns();
  g_current = outer ? outer : this;
}

// ---- ObjectRef ----

ObjectRef::ObjectRef(GameObject* object) {
  if (!object) return;
  world_ = &object->world();
  id_ = world_->idOf(object);
}

// Goes by id, not address, so it turns null once the object is destroyed. The world is held by
// plain pointer and must outlive the reference's use.
GameObject* ObjectRef::get() const { return world_ && id_ ? world_->resolve(id_) : nullptr; }
