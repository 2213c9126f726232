/*
 * Runs a clickable button: pointer events become press state, that state picks a colour and a
 * scale, and a completed press calls the onClick listeners. update() moves the shown colour and
 * scale towards the wanted ones in unscaled time, so a button still reacts while the game's time
 * scale is 0. A click needs its events in the order down, up, click, because the up event records
 * whether it ended a press.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"

// ---- ClickEvent ----

void ClickEvent::addListener(std::function<void()> action) {
  if (action) listeners_.push_back({std::move(action), {}, {}});
}

void ClickEvent::addListener(Component* target, const std::string& method) {
  // The method is looked up by name at the click, and a target that is gone by then is skipped.
  if (target) listeners_.push_back({{}, target, method});
}

void ClickEvent::invoke() const {
  // A listener may add or remove listeners; run the ones present at the click.
  std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot) {
    if (l.action)
      l.action();
    else if (Component* c = l.target.get())
      c->callMethod(l.method);
  }
}

void ClickEvent::remap(const CloneMap& map) {
  for (Listener& l : listeners_)
    if (Component* c = l.target.get()) l.target = map.map(c);
}

// ---- Button ----

void Button::awake() {
  if (!targetGraphic) targetGraphic = getComponent<Image>();
  if (!targetGraphic) targetGraphic = getComponent<UiGraphic>();
}

void Button::start() {
  // The fade starts out finished, so the first frame shows the state's colour at once.
  current_ = fadeFrom_ = fadeTo_ = stateColor();
  fadeT_ = 1;
  if (targetGraphic) targetGraphic->setTint(current_);
}

void Button::update() {
  Color wanted = stateColor();
  // Compared with the fade's goal and not the shown colour, which would restart the fade every
  // frame. A change midway starts from the colour on screen, so nothing jumps.
  if (!(wanted == fadeTo_)) {
    fadeFrom_ = current_;
    fadeTo_ = wanted;
    fadeT_ = 0;
  }
  if (fadeT_ < 1) {
    fadeT_ = fadeDuration > 0 ? fadeT_ + world().time().unscaledDeltaTime / fadeDuration : 1;
    current_ = Color::lerp(fadeFrom_, fadeTo_, fadeT_);
  }
  if (targetGraphic) targetGraphic->setTint(current_);

  const float wantedScale = interactable && isPressed() ? pressedScale : 1.0f;
  if (drawScale_ != wantedScale) {
    // The full way takes fadeDuration: with pressedScale 0.9 and 0.1 s, a 0.016 s frame moves the
    // scale by 0.016.
    const float step = fadeDuration > 0 ? std::fabs(1 - pressedScale) * world().time().unscaledDeltaTime / fadeDuration
                                        : 1.0f;
    drawScale_ = drawScale_ < wantedScale ? std::min(wantedScale, drawScale_ + step)
                                           : std::max(wantedScale, drawScale_ - step);
    world().ui().notePressScale(this);
  }
}

void Button::onDisable() {
  drawScale_ = 1;
  // Presses are cleared before stateColor() is asked, or the button would rest in its pressed
  // colour.
  presses_.clear();
  releasedFromPress_ = false;
  current_ = fadeFrom_ = fadeTo_ = stateColor();
  fadeT_ = 1;
  if (targetGraphic) targetGraphic->setTint(current_);
}

void Button::select() {
  for (Button* other : world().findObjectsOfType<Button>(true)) other->selected_ = false;
  selected_ = true;
}

void Button::onCloned(const CloneMap& map) {
  map.remap(targetGraphic);
  onClick.remap(map);
  // A clone must not inherit a press that was made on the source.
  drawScale_ = 1;
  presses_.clear();
  releasedFromPress_ = false;
}

bool Button::isPressed() const {
  // Several pointers may hold the button; one that is still over it is enough.
  for (auto& [id, over] : presses_)
    if (over) return true;
  return false;
}

Color Button::stateColor() const {
  // The order sets precedence: disabled, pressed, hovered, selected, normal.
  if (!interactable) return disabledColor;
  if (isPressed()) return pressedColor;
  if (world().ui().hovered() == this) return highlightedColor;
  if (selected_) return selectedColor;
  return normalColor;
}

void Button::onPointerDown(const PointerEventData& data) {
  if (interactable) presses_[data.pointerId] = true;
}

void Button::onDrag(const PointerEventData& data) {
  auto it = presses_.find(data.pointerId);
  // Sliding off keeps the entry as false, so sliding back presses again. A pointer that went down
  // elsewhere has no entry and is ignored.
  if (it != presses_.end()) it->second = world().ui().handlerAt(data.position) == this;
}

void Button::onPointerUp(const PointerEventData& data) { releasedFromPress_ = presses_.erase(data.pointerId) > 0; }

void Button::onPointerClick(const PointerEventData&) {
  // Only a release that ends a press made while interactable clicks.
  bool eligible = releasedFromPress_;
  // Cleared before the listeners run, so one release gives at most one click.
  releasedFromPress_ = false;
  if (eligible && interactable) onClick.invoke();
}
