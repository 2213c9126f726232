/*
 * Puts one body part into a skin. Menu parts use the selection screen's table and are dressed at
 * once; a fighter's part uses the match manager's table after a short delay. Both ways end in
 * apply, which checks the table before it changes anything.
 */
#include "menus/bodyPart.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "match/GameManager.h"
#include "menus/PlaySkin.h"
#include "menus/SelectionManager.h"

bodyPart::bodyPart() { bindMethod("ChangeSkin", &bodyPart::ChangeSkin); }

void bodyPart::start() {
  if (InMenu)
    ChangeSkinInMenu(IsAI ? SelectionManager::SelectedEnemySkin : SelectionManager::SelectedPlayerSkin);
  else
    invoke("ChangeSkin", 0.01f);
}

void bodyPart::ChangeSkinInMenu(int SkinType) {
  apply(SelectionManager::instance ? SelectionManager::instance->SkinData : nullptr, SkinType, true);
}

void bodyPart::ChangeSkin() {
  for (GameObject* o : DefaultSkinObjects)
    if (o) o->setActive(false);
  const int skin = IsAI ? SelectionManager::SelectedEnemySkin : SelectionManager::SelectedPlayerSkin;
  apply(GameManager::instance ? GameManager::instance->SkinsData : nullptr, skin, false);
}

void bodyPart::apply(const PlaySkin* table, int skin, bool menu) {
  // A skin the table does not hold (a stale index) leaves the plain drawing in place
  // rather than an invisible part.
  if (!table || !table->has(skin, MyBodyPartType)) {
    Log::warning("No skin " + std::to_string(skin) + " for body part type " + std::to_string(MyBodyPartType));
    return;
  }
  SelectedSkin = skin;
  // Made transparent rather than deactivated, so its object stays active.
  if (MainSprite) MainSprite->color = Color(1, 1, 1, 0);
  if (MyspriteRenderer) {
    MyspriteRenderer->sprite = table->playerOutfits[skin]._playerBodyparts[MyBodyPartType];
    // The head, type 0, is never tinted. Other parts take the side's colour only if the skin has a
    // set entry in sideColoured; a skin past the end of that list stays white.
    const bool tinted = MyBodyPartType != 0 && skin < static_cast<int>(table->sideColoured.size()) &&
                        table->sideColoured[skin];
    MyspriteRenderer->color = tinted ? SideColor : Color::white();
    if (MyBodyPartType == 0) {
      // Only the head is moved, with separate positions for menu and fight, and its outline moves
      // along to stay aligned. With 5 positions, skin 4 is placed and skin 5 leaves the head where
      // it was.
      const auto& at = menu ? table->positons : table->_facePosGameplay;
      if (skin < static_cast<int>(at.size())) {
        MyspriteRenderer->transform()->setLocalPosition(at[skin]);
        if (Outline) Outline->transform()->setLocalPosition(at[skin]);
      }
    }
  }
  if (Outline) {
    Outline->setActive(true);
    if (auto* rim = Outline->getComponent<SpriteRenderer>()) {
      // Without an outline sprite for this skin and part, the rim keeps its earlier sprite but
      // still takes the side's colour.
      if (skin < static_cast<int>(table->playerOutfitsOutline.size()) &&
          MyBodyPartType < static_cast<int>(table->playerOutfitsOutline[skin]._playerBodyparts.size()))
        rim->sprite = table->playerOutfitsOutline[skin]._playerBodyparts[MyBodyPartType];
      rim->color = SideColor;
    }
  }
}

void bodyPart::onCloned(const CloneMap& map) {
  map.remap(MyspriteRenderer);
  map.remap(MainSprite);
  map.remap(Outline);
  for (GameObject*& o : DefaultSkinObjects) map.remap(o);
}
