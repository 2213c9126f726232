#pragma once
// The advert layer's scene objects: the ads manager, which lives for the whole run, with
// its auto-play countdown overlay.
class World;

// Adds the manager unless one already runs.
void addAdsManager(World& world);
