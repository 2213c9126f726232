#pragma once
// Switches its object's animator on when the object is shown; OffObjects (bound to an
// animation's last moment, say) switches it off again so it stops driving the object.
#include "engine/core/Component.h"

class FalseAnimator : public ComponentOf<FalseAnimator> {
 public:
  void onEnable() override;
  void OffObjects();
};
