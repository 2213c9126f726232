#include "fighter/JoyStick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/World.h"

namespace {
// Colours closer than this count as equal.
bool differs(Color a, Color b) {
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // Squared distances are compared, which avoids a square root; the limit corresponds to a
  // distance of about 0.00001.
  return dr * dr + dg * dg + db * db + da * da >= 9.99999944e-11f;
}

Color blend(Color none, Color full, float f) {
  // The clamp makes any factor below 0 give the first colour and any above 1 the second.
  f = std::clamp(f, 0.0f, 1.0f);
  return {none.r + (full.r - none.r) * f, none.g + (full.g - none.g) * f, none.b + (full.b - none.b) * f,
          none.a + (full.a - none.a) * f};
}
}  // namespace

void JoyStick::start() {
  Image* own = getComponent<Image>();
  if (!joystickKnobImage && transform()->childCount() > 0)
    joystickKnobImage = transform()->child(0)->gameObject()->getComponent<Image>();
  if (!own) Log::error("There is no joystick image attached to this script.");
  if (!joystickKnobImage) Log::error("There is no joystick handle image attached to this script.");
  if (!own || !joystickKnobImage) return;

  // Set only once both images are known, so a non-null bgImage also tells onDrag that it may use
  // the knob.
  bgImage = own;
  RectTransform* bg = bgImage->rectTransform();
  // The corners are read before the pivot and anchors change, so that the saved corner is the one
  // from the original layout.
  auto corners = bg->worldCorners();
  for (int i = 0; i < 4; ++i) fourCornersArray[i] = Vector3(corners[i]);
  bgImageStartPosition = fourCornersArray[3].xy();

  // Pin the background by its bottom-right corner where the layout put it.
  bg->setPivot({1, 0});
  bg->setAnchors({0, 0}, {0, 0});
  bg->setPosition(bgImageStartPosition);
}

void JoyStick::onDrag(const PointerEventData& e) {
  IsTouching = true;
  if (!bgImage) return;
  RectTransform* bg = bgImage->rectTransform();
  // The background's layout once: the knob's move below does not change it. A drag
  // arrives for every finger move, and each look-up walks the rect's parents again.
  const UiLayout l = bg->layout();
  if (l.scale.x == 0 || l.scale.y == 0) return;
  Vector2 local{(e.position.x - l.screenPivot.x) / l.scale.x, (e.position.y - l.screenPivot.y) / l.scale.y};
  const float width = l.size.x, height = l.size.y;
  if (width == 0 || height == 0) return;
  local.x /= width;
  local.y /= height;

  inputVector = Vector3(local.x * 2 + 1, local.y * 2 - 1, 0);
  unNormalizedInput = inputVector;
  if (inputVector.length() > 0.25f) inputVector = inputVector.normalized() * 0.25f;

  RectTransform* knob = joystickKnobImage->rectTransform();
  const Vector2 knobAt{inputVector.x * width / joystickHandleDistance, inputVector.y * height / joystickHandleDistance};
  // The knob sits on the background or on a clear area over it: its parent's layout
  // follows from the background's without walking up the chain again.
  Transform* up = knob->transform()->parent();
  RectTransform* area = up && up->parent() == bg->transform() ? up->gameObject()->getComponent<RectTransform>() : nullptr;
  if (up == bg->transform()) {
    knob->setAnchoredPosition(knobAt, l);
  } else if (area) {
    UiLayout areaLayout = area->layoutIn(l);
    areaLayout.underUi = true;
    knob->setAnchoredPosition(knobAt, areaLayout);
  } else {
    knob->setAnchoredPosition(knobAt);
  }

  if (!joystickStaysInFixedPosition && unNormalizedInput.length() > inputVector.length()) {
    // The finger is past the knob's reach: the background follows it, within its half.
    UiRect onScreen = l.onScreen();
    Vector2 screen = world().input().screenSize();
    Vector2 p = l.screenPivot + e.delta;
    const float middle = std::floor(screen.x / 2);
    const float minX = keepsToRightHalf ? middle + onScreen.width : onScreen.width;
    const float maxX = keepsToRightHalf ? screen.x : middle;
    if (p.x < minX) p.x = minX;
    else if (p.x > maxX) p.x = maxX;
    float maxY = screen.y - onScreen.height;
    if (p.y < 0) p.y = 0;
    else if (p.y > maxY) p.y = maxY;
    bg->setPosition(p);
  }

  TensionAccent();
}

void JoyStick::onPointerDown(const PointerEventData& e) {
  onDrag(e);
  // A new touch takes the knob over from a glide in progress.
  if (gravity > 0 && gravityActive) stopRoutine("GravityHandler");
}

void JoyStick::onPointerUp(const PointerEventData&) {
  // A gravity of 0 or less, or of 60 and more, puts the knob home without a glide.
  bool glide = gravity > 0 && gravity < 60;
  if (joystickKnobImage) {
    if (glide)
      startRoutine("GravityHandler", GravityHandler());
    else
      setKnobLocal(joystickCenter);
  }
  // With a glide the accents are left to GravityHandler, which resets them when the knob arrives.
  if (showTension && !glide) TensionReset();
  // Cleared without waiting for the glide, so whoever polls the input sees the release
  // immediately.
  inputVector = Vector3();
  if (joystickKnobImage) joystickKnobImage->rectTransform()->setAnchoredPosition({0, 0});
  IsTouching = false;
}

Vector3 JoyStick::GetInputDirection() const {
  if (networkPad < 0) return {inputVector.x, inputVector.y, 0};
  const Input& input = world().input();
  return {input.axis(networkPad, 0), input.axis(networkPad, 1), 0};
}

bool JoyStick::touchingForFighter() const {
  return networkPad < 0 ? IsTouching : world().input().axis(networkPad, 2) > 0.5f;
}

float JoyStick::GetDistance() const {
  if (!joystickKnobImage) return 0;
  return (knobLocal() - joystickCenter).length() / joystickHandleDistance;
}

void JoyStick::UpdateTensionColors(Color targetTensionNone, Color targetTensionFull) {
  if (!showTension) return;
  tensionColorNone = targetTensionNone;
  tensionColorFull = targetTensionFull;
}

Routine JoyStick::GravityHandler() {
  gravityActive = true;
  // The speed is 2 * gravity / distance, so the glide's duration grows with the distance: from 10
  // away at gravity 50 it is 10 per second, and t reaches 1 after 0.1 s.
  float speed = 2 / (GetDistance() / gravity);
  Vector3 startJoyPos = knobLocal();
  float t = 0;
  while (gravityActive) {
    setKnobLocal(Vector3::lerp(startJoyPos, joystickCenter, t));
    if (showTension) TensionAccent();
    co_await NextFrame{};
    t += world().time().deltaTime * speed;
    // A release at the centre gives an infinite speed; on a paused frame that is NaN.
    if (!(t < 1)) break;
  }
  // If gravityActive was cleared during the glide, the knob and the accents stay as they are.
  if (gravityActive) {
    setKnobLocal(joystickCenter);
    if (showTension) TensionReset();
  }
  gravityActive = false;
}

void JoyStick::TensionAccent() {
  if (!joystickKnobImage) return;
  Vector3 knob = knobLocal();
  auto light = [this](Image* lit, Image* other, float offset) {
    // The lit accent starts to change at an offset of 15 and has its full colour at 16; 15.5 gives
    // an even mix.
    if (lit) lit->color = blend(tensionColorNone, tensionColorFull, offset - 15);
    if (other && differs(other->color, tensionColorNone)) other->color = tensionColorNone;
  };
  float dx = (knob.x - joystickCenter.x) / joystickHandleDistance;
  if (dx > 0)
    light(TensionRight, TensionLeft, dx);
  else
    light(TensionLeft, TensionRight, std::fabs(dx));
  float dy = (knob.y - joystickCenter.y) / joystickHandleDistance;
  if (dy > 0)
    light(TensionUp, TensionDown, dy);
  else
    light(TensionDown, TensionUp, std::fabs(dy));
}

void JoyStick::TensionReset() {
  for (Image* img : {TensionUp, TensionDown, TensionLeft, TensionRight})
    if (img) img->color = tensionColorNone;
}

Vector3 JoyStick::knobLocal() const { return joystickKnobImage->transform()->localPosition(); }

void JoyStick::setKnobLocal(Vector3 p) {
  joystickKnobImage->transform()->setLocalPosition(p);
  // Let the layout take the move over at once, so anchoredPosition agrees.
  joystickKnobImage->rectTransform()->syncTransform();
}

void JoyStick::onCloned(const CloneMap& map) {
  map.remap(bgImage);
  map.remap(joystickKnobImage);
  map.remap(TensionLeft);
  map.remap(TensionRight);
  map.remap(TensionUp);
  map.remap(TensionDown);
}
