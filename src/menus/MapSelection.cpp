#include "menus/MapSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/SelectionManager.h"

void MapSelection::start() {
  // The last map chosen, shown where the strip would have scrolled to it.
  Index = SelectionManager::StoredMap();
  showPicture(Index);
  if (strip) strip->setAnchoredPosition({-Index * pictureWidth, strip->anchoredPosition.y});
}

int MapSelection::pictureCount() const {
  return SelectionManager::instance ? static_cast<int>(SelectionManager::instance->mapSprites.size()) : 0;
}

void MapSelection::showPicture(int index) {
  if (MainImage && index >= 0 && index < pictureCount()) MainImage->sprite = SelectionManager::instance->mapSprites[index];
}

void MapSelection::ChangeMap(bool right) {
  int& chosen = SelectionManager::SelectedMapIndex;
  const int before = chosen;
  if (right && chosen < pictureCount() - 1) ++chosen;
  if (!right && chosen > 0) --chosen;
  showPicture(chosen);
  IsRandom = chosen == 0;
  // Kept in step with the picture shown, so that a tap on it keeps what it shows.
  Index = chosen;
  SelectionManager::RememberMap(chosen);
  if (chosen != before) scrollTo(chosen);
}

void MapSelection::scrollTo(int index) {
  if (!strip) return;
  // To the picture's place, not by a step from wherever an interrupted scroll stopped.
  RectTransform* content = strip;
  Tweens::killTweensOf(content->gameObject());
  Tweens::floatTo([content] { return content->anchoredPosition.x; },
                  [content](float x) { content->setAnchoredPosition({x, content->anchoredPosition.y}); },
                  -index * pictureWidth, kScrollSeconds)
      .setTarget(content->gameObject());
}

void MapSelection::OnClicked() {
  IsRandom = Index == 0;
  SelectionManager::SelectedMapIndex = Index;
  SelectionManager::RememberMap(Index);
}

void MapSelection::onCloned(const CloneMap& map) {
  map.remap(MainImage);
  map.remap(strip);
}
