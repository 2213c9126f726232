#pragma once
// A piece of track over a drop: it falls out of the arena 2 s after a fighter lands on
// it, unless the fighter has left it by then.
#include <string>

#include "engine/core/Component.h"

class TrackPeices : public ComponentOf<TrackPeices> {
 public:
  bool PlayerEnter = false;
  std::string Collisonname = "membre";  // the tag that sets off the fall

  TrackPeices() { bindMethod("DownObject", &TrackPeices::DownObject); }
  void onCollisionEnter(const Collision& collision) override;
  void onCollisionExit(const Collision& collision) override;
  void DownObject();
};
