#pragma once
// The portal gun with its two linked portals, blue and orange.
class World;
class GameObject;
struct FighterParts;
struct FighterSetup;

GameObject* buildPortalGun(World& world, FighterParts& f, const FighterSetup& setup);
