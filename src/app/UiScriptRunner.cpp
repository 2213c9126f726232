/*
 * Plays parsed steps one at a time against the live world. beforeFrame stamps the start of a fresh
 * step, runs it through runStep once per frame, and moves on when that returns true; false means
 * try again next frame. phase_ tells a step's first frame from its later ones, and pressAt_ and
 * pixelsPerUnit_ carry what the finger needs between them. Trouble goes through fail, whose
 * message in error_ ends the run, and report sums up how far it got.
 */
#include "app/UiScriptRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/AppServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawBackend.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Ui.h"

namespace {
using Kind = UiScriptStep::Kind;

// An object counts as inside itself; a null object is inside nothing.
bool isInside(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
    if (o == ancestor) return true;
  return false;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Lists elements for error messages, adding the text only where it differs from the name. Images
// are left out in both modes.
std::string names(const std::vector<VisibleUiElement>& elements, bool buttonsOnly) {
  std::string out;
  for (const VisibleUiElement& e : elements) {
    if (buttonsOnly && e.kind != VisibleUiElement::Kind::Button) continue;
    if (!buttonsOnly && e.kind == VisibleUiElement::Kind::Image) continue;
    std::string shown = e.name;
    if (!e.text.empty() && e.text != e.name) shown += " \"" + e.text + "\"";
    out += (out.empty() ? "" : ", ") + shown;
  }
  return out.empty() ? "none" : out;
}
}  // namespace

UiScriptRunner::UiScriptRunner(UiScript script, bool canSaveScreenshots)
    : script_(std::move(script)), canSaveScreenshots_(canSaveScreenshots) {}

bool UiScriptRunner::beforeFrame(World& world, double runSeconds) {
  if (failed() || next_ >= script_.steps.size()) return false;
  const UiScriptStep& step = script_.steps[next_];
  if (!started_) {
    started_ = true;
    stepStart_ = runSeconds;
    phase_ = 0;
  }
  // At most one step ends per frame, so the frame after it sees what it did.
  if (runStep(world, step, runSeconds)) finishStep();
  // Still true on the frame where the last step ends, so its final events get a frame to act in;
  // the next call returns false.
  return !failed();
}

// Clearing started_ makes the next beforeFrame stamp a new start time and reset phase_.
void UiScriptRunner::finishStep() {
  ++next_;
  started_ = false;
}

void UiScriptRunner::fail(const UiScriptStep& step, const std::string& why) {
  error_ = script_.file + ":" + std::to_string(step.line) + ": " + step.source + ": " + why;
}

bool UiScriptRunner::runStep(World& world, const UiScriptStep& step, double now) {
  switch (step.kind) {
    // While an advert covers the game this gives false, so the step stays current and is tried
    // again next frame.
    case Kind::Press: return !advertInTheWay(step, now) && !failed() && press(world, step);
    // The slack absorbs rounding in summed frame times: ten additions of 0.1 give slightly less
    // than 1.0, which would otherwise cost one more frame.
    case Kind::Wait: return now - stepStart_ >= step.seconds - 1e-9;
    case Kind::WaitFor:
    case Kind::WaitScene: return waitFor(world, step, now);
    case Kind::Hold:
    case Kind::Drag: return !advertInTheWay(step, now) && !failed() && pointerGesture(world, step, now);
    case Kind::Expect: return expect(world, step);
    case Kind::Key: return key(world, step);
    case Kind::List: {
      nlohmann::json entry = listing(world);
      entry["line"] = step.line;
      lists_.push_back(std::move(entry));
      return true;
    }
    case Kind::Screenshot: return screenshot(world, step);
    case Kind::CloseAd: return closeAd(step, now);
    case Kind::Network:
      // From here on the device reads as online or offline, whatever the real network.
      AppServices::instance().setReachabilityOverride(step.target == "on");
      return true;
    case Kind::Type:
      // The whole text in one frame, as a paste arrives.
      world.input().pushText(step.target);
      return true;
  }
  return true;
}

bool UiScriptRunner::advertInTheWay(const UiScriptStep& step, double now) {
  // Only before the finger goes down: a gesture under way finishes as it started.
  if (phase_ != 0 || !advert_.covers || !advert_.covers()) return false;
  if (now - stepStart_ > kAdvertPatience) fail(step, "an advert covered the game for " + std::to_string(static_cast<int>(kAdvertPatience)) + " s");
  return true;
}

bool UiScriptRunner::closeAd(const UiScriptStep& step, double now) {
  // Tried before the deadline, so an advert that can be closed on the very last frame still
  // counts.
  if (advert_.pressClose && advert_.pressClose()) return true;
  if (now - stepStart_ >= step.seconds) {
    bool shown = advert_.covers && advert_.covers();
    fail(step, shown ? "the advert's close button did not come up in time" : "no advert came up");
  }
  return false;
}

// Finds the element, then checks in turn that it is interactable (if a button), that its centre is
// on screen and that nothing lies over it, so the message names the first obstacle. The result
// points into the caller's elements vector, which must outlive it and stay unchanged.
const VisibleUiElement* UiScriptRunner::reachable(World& world, const UiScriptStep& step, bool buttonsOnly,
                                                  std::vector<VisibleUiElement>& elements) {
  elements = visibleUiElements(world);
  auto pick = [&](auto matches) -> const VisibleUiElement* {
    // The topmost of several is the one a finger would reach.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
      if ((!buttonsOnly || it->kind == VisibleUiElement::Kind::Button) && matches(*it)) return &*it;
    return nullptr;
  };
  // Names are searched through all elements before any text is, so an element named PLAY wins over
  // one lying above it that merely reads PLAY.
  const VisibleUiElement* found = pick([&](const VisibleUiElement& e) { return e.name == step.target; });
  if (!found) found = pick([&](const VisibleUiElement& e) { return !e.text.empty() && e.text == step.target; });
  if (!found) {
    fail(step, std::string("no visible ") + (buttonsOnly ? "button" : "element") + " named or labelled " +
                   quoted(step.target) + " (visible buttons: " + names(elements, true) + ")");
    return nullptr;
  }
  if (found->kind == VisibleUiElement::Kind::Button && !found->interactable) {
    fail(step, "button " + quoted(found->name) + " is not interactable");
    return nullptr;
  }
  Vector2 centre = found->rect.center();
  Vector2 screen = world.input().screenSize();
  // Only the centre counts, as that is where the finger goes; an element partly off screen can
  // still be pressed.
  if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) {
    fail(step, quoted(found->name) + " is off screen");
    return nullptr;
  }
  UiGraphic* top = world.ui().graphicAt(centre);
  // The topmost graphic is often a child, such as the label on a button, so anything below the
  // element in the hierarchy counts as the element itself.
  if (!top || !isInside(top->gameObject(), found->object)) {
    fail(step, quoted(found->name) + (top ? " is covered by " + quoted(top->gameObject()->name()) : " takes no touches"));
    return nullptr;
  }
  return found;
}

bool UiScriptRunner::press(World& world, const UiScriptStep& step) {
  // A tap: down on one frame, up on the next, as a quick finger.
  if (phase_ == 0) {
    std::vector<VisibleUiElement> elements;
    const VisibleUiElement* button = reachable(world, step, true, elements);
    if (!button) return false;
    pressAt_ = button->rect.center();
    world.input().pushPointer({PointerEvent::Type::Down, kUiScriptPointer, pressAt_});
    phase_ = 1;
    return false;
  }
  // Released at the stored point rather than looked up again, so the tap ends where it began even
  // if the button has moved or gone.
  world.input().pushPointer({PointerEvent::Type::Up, kUiScriptPointer, pressAt_});
  return true;
}

bool UiScriptRunner::pointerGesture(World& world, const UiScriptStep& step, double now) {
  if (phase_ == 0) {
    std::vector<VisibleUiElement> elements;
    const VisibleUiElement* element = reachable(world, step, false, elements);
    if (!element) return false;
    pressAt_ = element->rect.center();
    // Offsets are in the canvas's reference pixels, so a script fits every window size.
    auto* rect = element->object->getComponent<RectTransform>();
    // The absolute value keeps a mirrored element from reversing the offset.
    pixelsPerUnit_ = rect ? std::abs(rect->layout().scale.x) : 1.0f;
    world.input().pushPointer({PointerEvent::Type::Down, kUiScriptPointer, pressAt_});
    phase_ = 1;
  }
  double elapsed = now - stepStart_;
  // A hold goes to its full offset at once, a drag in proportion to time. For a 2 s drag by 100
  // units at scale 0.5, the finger is at 0.25 * 100 * 0.5 = 12.5 pixels when elapsed is 0.5. A
  // zero duration takes the first branch, which avoids dividing by zero.
  double along = step.kind == Kind::Hold || step.seconds <= 0 ? 1.0 : std::min(1.0, elapsed / step.seconds);
  Vector2 finger = pressAt_ + step.offset * (pixelsPerUnit_ * static_cast<float>(along));
  world.input().pushPointer({PointerEvent::Type::Move, kUiScriptPointer, finger});
  if (elapsed < step.seconds - 1e-9) return false;
  world.input().pushPointer({PointerEvent::Type::Up, kUiScriptPointer, finger});
  return true;
}

bool UiScriptRunner::waitFor(World& world, const UiScriptStep& step, double now) {
  if (step.kind == Kind::WaitScene) {
    // A scene change still pending means the current scene is about to go, so the name alone is
    // not enough.
    if (world.sceneName() == step.target && world.pendingScene().empty()) return true;
  } else {
    for (const VisibleUiElement& e : visibleUiElements(world))
      if (e.name == step.target || (!e.text.empty() && e.text == step.target)) return true;
  }
  // Checked after the search, so a timeout of 0 still gets one look.
  if (now - stepStart_ >= step.seconds - 1e-9) {
    if (step.kind == Kind::WaitScene)
      fail(step, "still in scene " + quoted(world.sceneName()) + " after " + std::to_string(step.seconds) + " s");
    else
      fail(step, quoted(step.target) + " not on screen after " + std::to_string(step.seconds) + " s");
  }
  return false;
}

// Judges the screen as it is on this frame, without waiting. Several elements may share the name:
// one with the wanted text is enough, and otherwise the message quotes all their readings.
bool UiScriptRunner::expect(World& world, const UiScriptStep& step) {
  std::vector<std::string> seen;
  for (const VisibleUiElement& e : visibleUiElements(world)) {
    if (e.name != step.target || e.kind == VisibleUiElement::Kind::Image) continue;
    if (e.text == step.text) return true;
    seen.push_back(quoted(e.text));
  }
  if (seen.empty()) {
    fail(step, "no visible label named " + quoted(step.target));
  } else {
    std::string read;
    for (auto& s : seen) read += (read.empty() ? "" : ", ") + s;
    fail(step, quoted(step.target) + " reads " + read + ", not " + quoted(step.text));
  }
  return false;
}

bool UiScriptRunner::key(World& world, const UiScriptStep& step) {
  Key k = keyNamed(step.target);
  // Down on the first frame, up on the next; parse has already refused unknown names.
  world.input().pushKey(k, phase_ == 0);
  if (phase_ == 0) {
    phase_ = 1;
    return false;
  }
  return true;
}

bool UiScriptRunner::screenshot(World& world, const UiScriptStep& step) {
  if (!canSaveScreenshots_) {
    // A skipped screenshot counts as done, so the same script runs through without a window; its
    // line goes into the report.
    skipped_.push_back(step.line);
    return true;
  }
  if (!world.graphics().backend().saveScreenshot(step.target)) {
    fail(step, "could not write the screenshot " + quoted(step.target));
    return false;
  }
  return true;
}

nlohmann::json UiScriptRunner::listing(World& world) {
  nlohmann::json buttons = nlohmann::json::array(), labels = nlohmann::json::array();
  for (const VisibleUiElement& e : visibleUiElements(world)) {
    if (e.kind == VisibleUiElement::Kind::Button)
      buttons.push_back({{"name", e.name}, {"label", e.text}, {"interactable", e.interactable}});
    else if (e.kind == VisibleUiElement::Kind::Label)
      labels.push_back(e.text);
  }
  return {{"scene", world.sceneName()}, {"buttons", buttons}, {"labels", labels}};
}

nlohmann::json UiScriptRunner::report() const {
  nlohmann::json r = {{"file", script_.file},
                      {"steps", script_.steps.size()},
                      {"steps_done", next_},
                      {"lists", lists_}};
  if (!skipped_.empty()) r["screenshots_skipped"] = skipped_;
  if (failed()) r["error"] = error_;
  return r;
}
