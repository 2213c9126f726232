#pragma once
// A tab over the selection screen's two pages (skins, weapons): its own image is lit
// while its page shows and the other tab's is dimmed. Every time the tabs appear, the
// skins page comes first.
#include <vector>

#include "engine/core/Component.h"

class GameObject;
class Image;

class PanelSelectionHandler : public ComponentOf<PanelSelectionHandler> {
 public:
  static constexpr Color kLit{1, 1, 1, 1};
  static constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 1};

  std::vector<GameObject*> selectionPanels;  // page 0 (skins), page 1 (weapons)
  Image* currentBtn = nullptr;  // this tab's image
  Image* otherBtn = nullptr;    // the other tab's image
  bool skinBtn = false;         // this is the skins tab

  void onEnable() override;
  void lateUpdate() override { CheckBtnColor(); }
  void onCloned(const CloneMap& map) override;

  void SelectPanel(int panelNumber);
  // Dims each tab whose page is hidden.
  void CheckBtnColor();
};
