/*
 * Forwards a component's delayed calls, routines and enabling to the world of its object, and runs
 * bound methods by name. The world is reached through owner_, so those calls need an attached
 * component and cannot be made from a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

Transform* Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so on an object that is inactive or not yet spawned the change is
  // only recorded, with no call into the world.
  if (!owner_ || !owner_->spawned_ || !owner_->activeInHierarchy() || destroyed_) return;
  if (enabled)
    world().activateComponent(this);
  else
    world().disableComponent(this);
}

// Unlike setEnabled(), this does not look at spawned_, so it can be true before the object is
// spawned.
bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::invoke(const std::string& method, float delay) {
  world().scheduleInvoke(this, method, delay, 0, false);
}

void Component::invokeRepeating(const std::string& method, float firstDelay, float period) {
  world().scheduleInvoke(this, method, firstDelay, period, true);
}

void Component::cancelInvoke() { world().cancelInvokes(this, nullptr); }
void Component::cancelInvoke(const std::string& method) { world().cancelInvokes(this, &method); }
bool Component::isInvoking(const std::string& method) const { return world().hasInvoke(this, &method); }
bool Component::isInvoking() const { return world().hasInvoke(this, nullptr); }

void Component::startRoutine(const std::string& name, Routine routine) {
  world().startRoutine(this, name, std::move(routine));
}
void Component::stopRoutine(const std::string& name) { world().stopRoutines(this, &name); }
void Component::stopAllRoutines() { world().stopRoutines(this, nullptr); }
bool Component::isRoutineRunning(const std::string& name) const { return world().hasRoutine(this, name); }

bool Component::callMethod(const std::string& method) {
  auto it = methods_.find(method);
  if (it == methods_.end()) {
    // An unattached component has no owner to name, hence the question mark.
    Log::error("No method '" + method + "' on a component of '" + (owner_ ? owner_->name() : "?") + "'");
    return false;
  }
  it->second(*this);
  return true;
}
