// The start-up screen, which moves on to the menu by itself, and the registration of
// both it and the main menu (built in MainMenuScene.cpp).
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/Switch_Scene.h"
#include "match/TransisionScene.h"
#include "menus/CoinTotalLabel.h"
#include "menus/ProgressKeys.h"
#include "menus/SelectionManager.h"
#include "scenes/FighterPrefab.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Scenes.h"
#include "scenes/StickFigureArt.h"

namespace {

// A bar that fills over the start-up screen's delay.
class LoadingBar : public ComponentOf<LoadingBar> {
 public:
  float seconds = 2;
  Image* fill = nullptr;
  void update() override {
    elapsed_ += world().time().deltaTime;
    if (fill) fill->getComponent<RectTransform>()->setAnchors({0, 0}, {std::min(1.0f, elapsed_ / seconds), 1});
  }
  void onCloned(const CloneMap& map) override { map.remap(fill); }

 private:
  float elapsed_ = 0;
};

void camera(World& world, Color background) {
  auto* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  auto* cam = o->addComponent<Camera>();
  cam->orthographicSize = 6;
  cam->backgroundColor = background;
}

void buildSplash(World& world) {
  camera(world, Color::hex(0x0b1330));
  Canvas* canvas = Ui::createCanvas(world, "Canvas");
  Ui::createText(canvas, "Title", "STICK FIGHT", Ui::Anchors::center(), {0, 90}, {900, 140}, 110, Color::white());
  Ui::createText(canvas, "Subtitle", "ragdoll duels", Ui::Anchors::center(), {0, 10}, {600, 60}, 36,
                 Color::hex(0xffd166));
  RectTransform* track = Ui::createImage(canvas, "LoadingTrack", Ui::Anchors::center(), {0, -120}, {520, 22},
                                         Color::hex(0x1f2a44))->getComponent<RectTransform>();
  Image* fill = Ui::createImage(track, "LoadingFill", Ui::Anchors::stretch(), {0, 0}, {0, 0}, Color::hex(0x2d7ff9));
  fill->getComponent<RectTransform>()->setPivot({0, 0.5f});
  auto* bar = track->gameObject()->addComponent<LoadingBar>();
  bar->fill = fill;
  bar->seconds = 2.0f;
  auto* next = world.createObject("Switch_Scene")->addComponent<Switch_Scene>();
  next->Delay = 2.0f;
  next->Name = kMenuScene;
}

}  // namespace

void registerMenuScenes() {
  SceneRegistry::add(kStartScene, buildSplash);
  SceneRegistry::add(kMenuScene, buildMainMenu);
}
