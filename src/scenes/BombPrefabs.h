#pragma once
// The bomb thrower with its pool: fuse bombs that bumps hasten, a bomb with a countdown,
// and a bomb whose blast swells, each going off in a blast that hurts and shoves the
// opponent.
class World;
class GameObject;
struct FighterParts;
struct FighterSetup;

GameObject* buildBombThrower(World& world, FighterParts& f, const FighterSetup& setup);
