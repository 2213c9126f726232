#pragma once
// A clickable UI element. A click is a press and a release over the same button;
// the target graphic (by default the Image on the same object) is tinted by state.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ComponentRef.h"
#include "engine/ui/UiGraphic.h"

// The actions a click runs, in the order they were added.
class ClickEvent {
 public:
  void addListener(std::function<void()> action);
  // Calls a bound method of a component by name; a copied button calls the copy's
  // component when that component was copied along with it.
  void addListener(Component* target, const std::string& method);
  void removeAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void invoke() const;
  void remap(const CloneMap& map);

 private:
  struct Listener {
    std::function<void()> action;
    ComponentRef<Component> target;
    std::string method;
  };
  std::vector<Listener> listeners_;
};

class Button : public ComponentOf<Button> {
 public:
  bool interactable = true;
  UiGraphic* targetGraphic = nullptr;  // found on the same object at awake when left empty
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};  // under the mouse
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};  // while it has the focus
  float fadeDuration = 0.1f;  // real seconds, so paused menus still fade
  // Held down, the button is drawn this much smaller about its centre (over the fade's
  // time). Only the picture shrinks: the rect a finger pressed stays whole, so a press at
  // its edge is not lost.
  float pressedScale = 0.93f;
  ClickEvent onClick;

  // Held down by a pointer that is still over the button.
  bool isPressed() const;
  // Gives this button the focus, taking it from whichever button of the world had it.
  void select();
  bool isSelected() const { return selected_; }
  float drawScale() const { return drawScale_; }

  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

  bool handlesPointer() const override { return true; }
  void onPointerDown(const PointerEventData& data) override;
  void onDrag(const PointerEventData& data) override;
  void onPointerUp(const PointerEventData& data) override;
  void onPointerClick(const PointerEventData& data) override;

 private:
  Color stateColor() const;
  std::map<int, bool> presses_;  // pointer id -> still over the button
  bool releasedFromPress_ = false;  // the last release ended a press of this button
  bool selected_ = false;
  Color fadeFrom_ = Color::white(), fadeTo_ = Color::white(), current_ = Color::white();
  float fadeT_ = 1;
  float drawScale_ = 1;
};
