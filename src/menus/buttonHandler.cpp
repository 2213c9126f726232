#include "menus/buttonHandler.h"

#include "engine/core/Transform.h"
#include "menus/ProgressKeys.h"

void buttonHandler::start() {
  if (IsUnlockByDeafult && !GetCharacterUnlocked()) SetCharacterUnlocked(true);
}

int buttonHandler::Index() const { return transform()->siblingIndex(); }

bool buttonHandler::GetCharacterUnlocked() const {
  return ProgressKeys::Unlock(Index(), BtnType, IsPlayer).get() == 1;
}

void buttonHandler::SetCharacterUnlocked(bool unlocked) const {
  if (unlocked) ProgressKeys::Unlock(Index(), BtnType, IsPlayer).set(1);
}
