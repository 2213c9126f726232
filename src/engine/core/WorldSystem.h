#pragma once
// A subsystem the world runs without knowing it: the rooms above core (physics,
// drawing, the interface, sound) each register one, and every World makes its own
// copy of each registered system when it is built.
#include <memory>
#include <vector>

#include "engine/core/Input.h"

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // The frame's pointer events, before any physics step.
  virtual void handlePointerEvents(const std::vector<PointerEvent>&) {}
  // One fixed physics step, after the components' physicsStep.
  virtual void fixedStep(float) {}
  // After end-of-frame destruction.
  virtual void drawFrame() {}
  // A scene load: the old scene is gone and the new one is about to be built.
  virtual void sceneWillBuild() {}
};

// The slots the world hands out by type; the order is the order of creation
// (destruction runs the other way).
enum class WorldSystemSlot { Physics, Graphics, Ui, Audio, Count };

using WorldSystemFactory = std::unique_ptr<WorldSystem> (*)(World& world, void*& typed);

// Installs a factory for one slot; every World built afterwards gets the system.
void registerWorldSystem(WorldSystemSlot slot, WorldSystemFactory factory);

// Usage, at namespace scope in the system's own .cpp:
//   const WorldSystemRegistrar<PhysicsWorld> registered(WorldSystemSlot::Physics);
template <class System>
struct WorldSystemRegistrar {
  explicit WorldSystemRegistrar(WorldSystemSlot slot) {
    registerWorldSystem(slot, [](World& world, void*& typed) -> std::unique_ptr<WorldSystem> {
      auto system = std::make_unique<System>(world);
      typed = system.get();
      return system;
    });
  }
};
