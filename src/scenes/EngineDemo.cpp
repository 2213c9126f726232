// The engine's demo scene: falling boxes, a chain of motorised hinges, a button
// that sounds and counts its clicks, and a knob that can be dragged.
#include <memory>
#include <string>

#include "engine/platform/AppServices.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"
#include "scenes/Scenes.h"
#include "scenes/StickFigureArt.h"

namespace {

// Counts the button's clicks into a label and plays a sound for each.
class ClickCounter : public ComponentOf<ClickCounter> {
 public:
  Text* label = nullptr;
  int clicks = 0;
  // Passes the label pointer through the clone map, since a plain copy of it would still point at
  // the original's label.
  void onCloned(const CloneMap& map) override { map.remap(label); }
  void click() {
    ++clicks;
    // The count has already gone up, so the first click is odd and plays "clash", the second plays
    // "hit", and so on in turn.
    world().audio().playOneShot(clicks % 2 ? "clash" : "hit");
    if (label) label->text = "Clicks: " + std::to_string(clicks);
    AppServices::instance().showToast("Click number " + std::to_string(clicks), 1.5f);
  }
};

// A knob that follows the finger that presses it.
class DraggableKnob : public ComponentOf<DraggableKnob> {
 public:
  bool handlesPointer() const override { return true; }
  // Adds the pointer's movement to the current position instead of jumping to the pointer, so the
  // knob keeps the offset at which it was grabbed. The object must have a RectTransform, as the
  // result is used without a null check.
  void onDrag(const PointerEventData& e) override {
    auto* rect = getComponent<RectTransform>();
    rect->setPosition(rect->position() + e.delta);
  }
  void onPointerDown(const PointerEventData&) override { setTint(Color::hex(0xffd166)); }
  // The same red the scene gives the knob when creating it, so letting go restores its first look;
  // change both together.
  void onPointerUp(const PointerEventData&) override { setTint(Color::hex(0xef476f)); }

 private:
  void setTint(Color c) {
    if (auto* image = getComponent<Image>()) image->color = c;
  }
};

// Without dynamic the box gets a collider but no Rigidbody, which is how the ground and the pin
// stay put.
GameObject* makeBox(World& world, const std::string& name, Vector2 at, Vector2 size, Color fill, bool dynamic) {
  auto* o = world.createObject(name);
  o->transform()->setPosition(at);
  auto* sprite = o->addComponent<SpriteRenderer>();
  sprite->sprite = Art::box(size, fill, Color::hex(0x111318), 0.08f);
  if (dynamic) {
    auto* body = o->addComponent<Rigidbody>();
    // Mass equals area, so bigger boxes weigh more: a 0.9 by 0.25 link gets 0.225.
    body->setMass(size.x * size.y);
  }
  o->addComponent<BoxCollider>()->setSize(size);
  return o;
}

void buildEngineDemo(World& world) {
  auto* cameraObject = world.createObject("Main Camera");
  cameraObject->setTag("MainCamera");
  auto* camera = cameraObject->addComponent<Camera>();
  camera->orthographicSize = 6;
  camera->backgroundColor = Color::hex(0x1d2633);

  auto* ground = makeBox(world, "sol", {0, -5}, {22, 1}, Color::hex(0x3a5a40), false);
  ground->setTag("sol");

  const Color palette[] = {Color::hex(0x118ab2), Color::hex(0xef476f), Color::hex(0xffd166), Color::hex(0x06d6a0)};
  for (int i = 0; i < 8; ++i) {
    // Sizes cycle through 0.6, 0.75 and 0.9, all below the 1.2 spacing of the columns, so the
    // boxes start apart.
    float size = 0.6f + 0.15f * (i % 3);
    auto* box = makeBox(world, "box " + std::to_string(i), {-6.0f + 1.2f * i, 2.0f + 1.1f * (i % 4)},
                        {size, size}, palette[i % 4], true);
    box->transform()->setRotation(12.0f * i);
  }

  // A chain hanging from a fixed pin, each link driven by its hinge's motor.
  makeBox(world, "pin", {5, 4}, {0.4f, 0.4f}, Color::hex(0xdddddd), false);
  // Null for the first link, because the pin has no Rigidbody to connect to; each later link is
  // hinged to the one before it.
  Rigidbody* previous = nullptr;
  for (int i = 0; i < 6; ++i) {
    // Centres lie one link length apart, so ends meet: link 0 spans 5.45 to 6.35 and link 1 starts
    // at 6.35.
    auto* link = makeBox(world, "link " + std::to_string(i), {5.0f + 0.9f * (i + 1), 4}, {0.9f, 0.25f},
                         palette[(i + 1) % 4], true);
    auto* hinge = link->addComponent<HingeJoint>();
    hinge->setConnectedBody(previous);
    // Half the 0.9 length, to the left: the hinge sits at the end shared with the previous link.
    // Change it along with the length and spacing.
    hinge->setAnchor({-0.45f, 0});
    hinge->setUseMotor(true);
    // Neighbouring links turn in opposite directions, even ones at 60 and odd ones at -60.
    hinge->setMotorSpeed(i % 2 ? -60.0f : 60.0f);
    hinge->setMaxMotorTorque(4);
    hinge->setUseLimits(true);
    hinge->setLimits(-50, 50);
    previous = link->getComponent<Rigidbody>();
  }

  // The interface: a counting button and a draggable knob.
  Canvas* canvas = Ui::createCanvas(world, "Canvas");
  Ui::createText(canvas, "Title", "Engine demo", Ui::Anchors::topCenter(), {0, -40}, {600, 60}, 40);
  Text* label = Ui::createText(canvas, "Clicks", "Clicks: 0", Ui::Anchors::topLeft(), {170, -110}, {300, 50}, 30,
                               Color::white(), TextAlign::Left);
  auto* counterObject = world.createObject("ClickCounter");
  auto* counter = counterObject->addComponent<ClickCounter>();
  counter->label = label;
  // The lambda keeps a bare pointer to the counter, so the counter must live as long as the button
  // can be clicked.
  Ui::createButton(canvas, "SoundButton", "Play sound", Ui::Anchors::topLeft(), {170, -180}, {260, 70},
                   Color::hex(0x118ab2), [counter] { counter->click(); });
  Image* knob = Ui::createImage(canvas, "Knob", Ui::Anchors::bottomRight(), {-140, 140}, {110, 110},
                                Color::hex(0xef476f));
  knob->gameObject()->addComponent<DraggableKnob>();
  Ui::createText(knob, "Label", "drag", Ui::Anchors::center(), {0, 0}, {110, 40}, 26);
}

}  // namespace

// The builder has internal linkage, so other source files can reach it only through this
// registration.
void registerEngineDemo() { SceneRegistry::add("EngineDemo", buildEngineDemo); }
