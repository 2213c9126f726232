#pragma once
// The skins, drawn from shapes into the one skin table that the menu figures and the
// fighters are dressed from, and the pictures on the skin buttons.
#include <vector>

#include "engine/render/Sprite.h"

class World;
class GameObject;
class bodyPart;
struct FighterParts;
struct PlaySkin;

// Body-part types: a skin has one sprite per type. The fighters' parts and the menu
// figures' parts differ in length, so each has its own type; the head is shared.
enum SkinPartType : int {
  kSkinHead = 0,
  kSkinChest,
  kSkinUpperTorso,
  kSkinLowerTorso,
  kSkinUpperArm,
  kSkinForearm,
  kSkinThigh,
  kSkinShin,
  kSkinHand,
  kSkinMenuLeg,
  kSkinMenuTorso,
  kSkinMenuArm,
  kSkinMenuBackArm,
  kSkinPartTypes
};

const PlaySkin& skinTable();
// One picture per skin, for its button: the head over the shoulders.
const std::vector<SpriteRef>& skinPictures();
const char* skinName(int skin);

// Gives a part drawn by its own sprite renderer a skin layer and an outline rim in the
// side's colour; the part keeps its plain drawing underneath until it is dressed.
bodyPart* addSkinLayer(World& world, GameObject* part, int type, bool inMenu, bool isAI, Color side);

// Dresses every drawable part of a fighter (the second is the opponent's) from the chosen
// skin once the fight starts.
void addSkinLayers(World& world, const FighterParts& fighter, bool second);
