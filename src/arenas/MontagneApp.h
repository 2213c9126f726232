#pragma once
// The trigger of a mound: the first touch raises the mound (and its collision piece)
// where the trigger lies, then the trigger is spent.
#include "engine/core/Component.h"

class GameObject;

class MontagneApp : public ComponentOf<MontagneApp> {
 public:
  GameObject* Montagne = nullptr;
  GameObject* MontagneCollision = nullptr;

  void onCollisionEnter(const Collision& collision) override;
  void onTriggerEnter(Collider* other) override;
  void onCloned(const CloneMap& map) override;

 private:
  void raise();
};
