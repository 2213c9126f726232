#pragma once
// Dresses one drawable body part of a menu figure or a fighter from the skin table: the
// skin sprite and its outline replace the part's plain drawing, which turns transparent.
// The outline rim is drawn in the side's colour, so whatever skin both sides wear, blue
// and red stay apart.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class GameObject;
class SpriteRenderer;
struct PlaySkin;

class bodyPart : public ComponentOf<bodyPart> {
 public:
  bool InMenu = false;  // a menu figure's part (true) or a fighter's (false)
  bool IsAI = false;    // the opponent's: dressed with SelectedEnemySkin
  int MyBodyPartType = 0;  // index into a skin's sprites; 0 is the head
  SpriteRenderer* MyspriteRenderer = nullptr;
  SpriteRenderer* MainSprite = nullptr;  // the plain drawing, hidden once dressed
  GameObject* Outline = nullptr;         // carries the outline's sprite renderer
  std::vector<GameObject*> DefaultSkinObjects;  // hidden when a fighter is dressed
  int SelectedSkin = 0;
  Color SideColor = Color::white();

  bodyPart();
  void start() override;
  void onCloned(const CloneMap& map) override;

  // A menu figure: the skin from the selection screen's table.
  void ChangeSkinInMenu(int SkinType);
  // A fighter (run shortly after start): the chosen skin from the match manager's table.
  void ChangeSkin();

 private:
  void apply(const PlaySkin* table, int skin, bool menu);
};
