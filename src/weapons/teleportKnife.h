#pragma once
// Carries the knife's fighter to its thrown slice. Does nothing yet: the slice flies on
// its own until this behaviour is built.
#include "engine/core/Component.h"

class teleportKnife : public ComponentOf<teleportKnife> {};
