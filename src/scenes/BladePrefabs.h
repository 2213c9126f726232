/*
 * Offers one builder per bladed weapon, all sharing one signature; each makes its object in the
 * given world for the given fighter and returns it with its behaviour already wired.
 */
#pragma once
// The bladed weapons' prefabs, each built into one fighter's hand.
class World;
class GameObject;
struct FighterParts;
struct FighterSetup;

GameObject* buildSword(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildKatana(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildKnife(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildLance(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildScythe(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildDoubleSword(World& world, FighterParts& f, const FighterSetup& setup);
