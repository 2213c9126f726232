#pragma once
// Marks an object that travels on its own: a portal carries it through by itself (its
// body moves alone and keeps its constraints), and it is never moved, frozen or made
// see-through as part of a fighter, even when it hangs under a fighter's root (pooled
// bombs, loose pieces). Anything that carries fighters (portals, teleports, arena
// hazards) checks for it on the body it is about to move. It has no behaviour.
#include "engine/core/Component.h"

class teleportable : public ComponentOf<teleportable> {};
