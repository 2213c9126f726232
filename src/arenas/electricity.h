#pragma once
// An electric zone: whatever enters it loses every collider (it falls through the arena)
// and its bodies stop turning; a fighter goes whole, struck through its body or its
// weapon (a weapon joined to it by no hinge, a hook in flight, is let be). Objects marked
// teleportable (and the parts under them) travel alone: they keep their colliders and
// only their own body's rotation freezes.
#include <string>

#include "engine/core/Component.h"

class GameObject;
class SoundSource;
class Rigidbody;
struct AudioClip;

class electricity : public ComponentOf<electricity> {
 public:
  GameObject* ParentStick = nullptr;
  SoundSource* source = nullptr;
  std::string PowerAbility1 = "magic";  // clip name in the built-in bank

  void onTriggerEnter(Collider* other) override;
  void onCloned(const CloneMap& map) override;

 private:
  static GameObject* fighterOf(GameObject* entering);
  static GameObject* travellingAlone(GameObject* entering);
  static bool heldByFighter(Rigidbody* body);
};
