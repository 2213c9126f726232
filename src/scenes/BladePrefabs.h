#pragma once
// The bladed weapons' prefabs, each built into one fighter's hand.
class World;
class GameObject;
struct FighterParts;
struct FighterSetup;

GameObject* buildSword(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildKatana(World& world, FighterParts& f, const FighterSetup& setup);
