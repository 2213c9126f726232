/*
 * Switches between two pages and tints the tab images to match. SelectPanel and onEnable are where
 * a tab gets lit; the check run from lateUpdate only dims, which catches pages changed by other
 * code.
 */
#include "menus/PanelSelectionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {
void show(const std::vector<GameObject*>& pages, int index, bool visible) {
  if (index < static_cast<int>(pages.size()) && pages[index]) pages[index]->setActive(visible);
}
bool shown(const std::vector<GameObject*>& pages, int index) {
  return index < static_cast<int>(pages.size()) && pages[index] && pages[index]->activeSelf();
}
}  // namespace

void PanelSelectionHandler::onEnable() {
  if (currentBtn) currentBtn->color = skinBtn ? kLit : kDimmed;
  show(selectionPanels, 0, true);
  show(selectionPanels, 1, false);
}

// A number other than 0 or 1 hides both pages, and the next CheckBtnColor dims this tab again.
void PanelSelectionHandler::SelectPanel(int panelNumber) {
  show(selectionPanels, 0, panelNumber == 0);
  show(selectionPanels, 1, panelNumber == 1);
  if (currentBtn) currentBtn->color = kLit;
  if (otherBtn) otherBtn->color = kDimmed;
}

// A missing page counts as hidden, so its tab is dimmed too.
void PanelSelectionHandler::CheckBtnColor() {
  // This tab's page is page 0 for the skins tab, page 1 for the other.
  const int own = skinBtn ? 0 : 1;
  if (currentBtn && !shown(selectionPanels, own)) currentBtn->color = kDimmed;
}

void PanelSelectionHandler::onCloned(const CloneMap& map) {
  for (GameObject*& page : selectionPanels) map.remap(page);
  map.remap(currentBtn);
  map.remap(otherBtn);
}
