#pragma once
// Carries a fighter to where a teleport spell lands. Does nothing yet: the wand's teleport
// spell flies on its own until this behaviour is built.
#include "engine/core/Component.h"

class teleport : public ComponentOf<teleport> {};
