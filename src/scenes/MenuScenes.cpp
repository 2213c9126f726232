// The start-up screen, which moves on to the menu by itself, and the registration of
// both it and the main menu (built in MainMenuScene.cpp).
#include <memory>
#include <string>

#include "ads/Vesk_SplashScreenManager.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/TransisionScene.h"
#include "menus/CoinTotalLabel.h"
#include "keys/ProgressKeys.h"
#include "menus/SelectionManager.h"
#include "scenes/AdsPrefab.h"
#include "scenes/FighterPrefab.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Scenes.h"
#include "scenes/StickFigureArt.h"

namespace {

void camera(World& world, Color background) {
  auto* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  auto* cam = o->addComponent<Camera>();
  cam->orthographicSize = 6;
  cam->backgroundColor = background;
}

void buildSplash(World& world) {
  const Color background = Color::hex(0x0b1330);
  camera(world, background);
  addAdsManager(world);
  Canvas* canvas = Ui::createCanvas(world, "Canvas");
  Ui::createText(canvas, "Title", "STICK FIGHT", Ui::Anchors::center(), {0, 90}, {900, 140}, 110, Color::white());
  Ui::createText(canvas, "Subtitle", "ragdoll duels", Ui::Anchors::center(), {0, 10}, {600, 60}, 36,
                 Color::hex(0xffd166));
  const Vector2 trackSize{520, 22};
  RectTransform* track = Ui::createImage(canvas, "LoadingTrack", Ui::Anchors::center(), {0, -120}, trackSize,
                                         Color::hex(0x1f2a44))->getComponent<RectTransform>();
  // The fill slides in from the left; a cover in the backdrop's colour hides it until it
  // enters the track.
  Image* fill = Ui::createImage(track, "LoadingFill", Ui::Anchors::center(), {-trackSize.x, 0}, trackSize,
                                Color::hex(0x2d7ff9));
  Ui::createImage(track, "Cover", Ui::Anchors::point(0, 0.5f), {-trackSize.x / 2, 0}, {trackSize.x, trackSize.y + 2},
                  background);
  auto* splash = world.createObject("SplashScreen")->addComponent<Vesk_SplashScreenManager>();
  splash->loadingFillRT = fill->getComponent<RectTransform>();
  // Full after 0.95 x splashTime: two seconds.
  splash->splashTime = 2.0f / 0.95f;
  splash->onSplashScreenEnded.push_back([&world] { world.loadScene(kMenuScene); });
}

}  // namespace

void registerMenuScenes() {
  SceneRegistry::add(kStartScene, buildSplash);
  SceneRegistry::add(kMenuScene, buildMainMenu);
}
