#pragma once
// The blunt and gadget weapons' prefabs, each built into one fighter's hand (the boots
// onto the feet, the gloves onto both hands).
class World;
class GameObject;
struct FighterParts;
struct FighterSetup;

GameObject* buildHammer(World& world, FighterParts& f, const FighterSetup& setup);
