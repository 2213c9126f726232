#pragma once
// The weapons that leave the hand and come back: the boomerang, the grappling hook and
// the yo-yo, built on a fighter's hand.
class World;
class GameObject;
struct FighterParts;
struct FighterSetup;

GameObject* buildBoomerang(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildGrapplingHook(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildYoyo(World& world, FighterParts& f, const FighterSetup& setup);
