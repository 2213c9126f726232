#pragma once
// Scene changes in the flow tests: a stand-in builder under a scene name that counts
// the loads, restoring a builder that was there before.
#include <optional>
#include <string>

#include "engine/core/World.h"

class SceneStub {
 public:
  explicit SceneStub(std::string name) : name_(std::move(name)) {
    if (const SceneRegistry::Builder* previous = SceneRegistry::get(name_)) previous_ = *previous;
    SceneRegistry::add(name_, [this](World&) { ++loads; });
  }
  ~SceneStub() {
    if (previous_) SceneRegistry::add(name_, *previous_);
    else SceneRegistry::add(name_, [](World&) {});
  }
  SceneStub(const SceneStub&) = delete;
  SceneStub& operator=(const SceneStub&) = delete;

  int loads = 0;

 private:
  std::string name_;
  std::optional<SceneRegistry::Builder> previous_;
};
