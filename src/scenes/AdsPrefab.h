#pragma once
// The advert layer's scene objects: the ads manager, which lives for the whole run, with
// its auto-play countdown overlay.
#include "engine/core/MathTypes.h"
#include "engine/ui/Ui.h"

class Button;
class World;

// Adds the manager unless one already runs.
void addAdsManager(World& world);

// The video mark on a button that plays a rewarded advert; it spins while none is ready.
void addRewardedBadge(Button* button, Ui::Anchors anchors, Vector2 at, Vector2 size);
