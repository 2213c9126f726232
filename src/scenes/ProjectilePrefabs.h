#pragma once
// The shooting weapons' prefabs with their pools of arrows, bullets and fire balls.
class World;
class GameObject;
struct FighterParts;
struct FighterSetup;

GameObject* buildBow(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildGun(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildFireGlove(World& world, FighterParts& f, const FighterSetup& setup);
