#pragma once
// The blunt and gadget weapons' prefabs, each built into one fighter's hand (the boots
// onto the feet, the gloves onto both hands).
class World;
class GameObject;
struct FighterParts;
struct FighterSetup;

GameObject* buildHammer(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildGuitar(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildWand(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildIceCream(World& world, FighterParts& f, const FighterSetup& setup);
// The boots (tall) and the shoes (trainers): the same jump kick in two dressings.
GameObject* buildBoots(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildShoes(World& world, FighterParts& f, const FighterSetup& setup);
GameObject* buildGloves(World& world, FighterParts& f, const FighterSetup& setup);
