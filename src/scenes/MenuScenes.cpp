// The start-up screen, which moves on to the menu by itself, and the menu: the stored
// coins, a weapon for each side and the buttons that start a fight.
#include <cctype>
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
#include "scenes/Scenes.h"
#include "scenes/StickFigureArt.h"
#include "scenes/WeaponSlots.h"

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

// Cycles one side's weapon through the filled slots, and names it on its button.
class WeaponPicker : public ComponentOf<WeaponPicker> {
 public:
  bool enemy = false;
  Text* label = nullptr;
  Image* icon = nullptr;
  void start() override { show(); }
  void next() {
    int& choice = enemy ? SelectionManager::SelectedEnemyWeapon : SelectionManager::SelectedPlayerWeapon;
    choice = nextFilledWeaponSlot(choice);
    show();
  }
  void onCloned(const CloneMap& map) override {
    map.remap(label);
    map.remap(icon);
  }

 private:
  void show() {
    int& choice = enemy ? SelectionManager::SelectedEnemyWeapon : SelectionManager::SelectedPlayerWeapon;
    if (!weaponSlotFilled(choice)) choice = kSwordSlot;
    std::string name(kWeaponSlotNames[choice]);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (label) label->text = name;
    if (icon) icon->sprite = weaponSlot(choice).icon();
  }
};

void camera(World& world, Color background) {
  auto* o = world.createObject("Main Camera");
  o->setTag("MainCamera");
  auto* cam = o->addComponent<Camera>();
  cam->orthographicSize = 6;
  cam->backgroundColor = background;
}

// Two figures squaring up, drawn on the menu's backdrop.
void posters(World& world) {
  auto figure = [&](const std::string& name, Vector2 at, FighterPalette p, bool facingLeft) {
    auto* root = world.createObject(name);
    root->transform()->setPosition(at);
    root->transform()->setLocalScale({facingLeft ? -1.0f : 1.0f, 1, 1});
    auto part = [&](Vector2 local, float rotation, SpriteRef sprite, int order) {
      auto* o = world.createObject("part", root);
      o->transform()->setLocalPosition(local);
      o->transform()->setLocalRotation(rotation);
      auto* r = o->addComponent<SpriteRenderer>();
      r->sprite = std::move(sprite);
      r->sortingOrder = order;
    };
    auto limb = [&](float len) { return Art::limb(len, 0.26f, p.body, p.outline); };
    part({-0.3f, -0.9f}, -18, limb(1.9f), 1);
    part({0.3f, -0.9f}, 18, limb(1.9f), 1);
    part({0, 0.7f}, 0, Art::limb(1.5f, 0.46f, p.body, p.outline), 2);
    part({0, 1.95f}, 0, Art::head(0.45f, p.face, p.outline), 3);
    part({0.62f, 1.55f}, -70.8f, limb(1.25f), 3);
    part({1.2f, 1.75f}, -35, Art::sword(2.6f), 4);
    part({-0.3f, 0.93f}, -35.2f, limb(1.05f), 0);
  };
  figure("Blue", {-6.2f, -1.2f}, bluePalette(), false);
  figure("Red", {6.2f, -1.2f}, redPalette(), true);
  auto* floor = world.createObject("Floor");
  floor->transform()->setPosition({0, -4.5f});
  auto* r = floor->addComponent<SpriteRenderer>();
  r->sprite = Art::box({40, 2.2f}, Color::hex(0x2a3b5c), Color::hex(0x1a2238), 0.1f);
  r->sortingOrder = -1;
}

void fadeIn(Canvas* canvas) {
  Image* fade = Ui::createPanel(canvas, "TransisionScene", Color::black());
  fade->raycastTarget = false;
  auto* t = fade->gameObject()->addComponent<TransisionScene>();
  t->Transparent = 1;
  t->SpeedTrans = 0.04f;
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

void buildMainMenu(World& world) {
  // The stored control layout decides whether fights show the special-effect button
  // (the settings screen will own this).
  GameManager::UseEffectBtn = ProgressKeys::UseBtn.get() == ProgressKeys::UseBtnWithEffect;
  camera(world, Color::hex(0x14213d));
  posters(world);
  Canvas* canvas = Ui::createCanvas(world, "Canvas");
  Ui::createText(canvas, "Title", "STICK FIGHT", Ui::Anchors::topCenter(), {0, -90}, {900, 120}, 96);

  Image* coins = Ui::createImage(canvas, "Coins", Ui::Anchors::topRight(), {-150, -60}, {230, 64},
                                 Color::hex(0x0d1117, 0.75f));
  Image* coin = Ui::createImage(coins, "Coin", Ui::Anchors::point(0, 0.5f), {36, 0}, {46, 46}, Color::white());
  coin->sprite = Art::coin(0.5f);
  Ui::createText(coins, "UserCoins", "0", Ui::Anchors::center(), {22, 0}, {160, 60}, 36, Color::hex(0xffd23f))
      ->gameObject()
      ->addComponent<CoinTotalLabel>();

  auto launch = [&world](bool onePlayer) {
    GameManager::OnePlayer = onePlayer;
    GameManager::Survival = false;
    GameManager::OnlineMode = false;
    world.time().timeScale = 1;
    world.loadScene(kFightScene);
  };
  Ui::createButton(canvas, "OnePlayer", "1 PLAYER", Ui::Anchors::center(), {0, 40}, {360, 96}, Color::hex(0x2d7ff9),
                   [launch] { launch(true); });
  Ui::createButton(canvas, "TwoPlayers", "2 PLAYERS", Ui::Anchors::center(), {0, -76}, {360, 96},
                   Color::hex(0xf0433a), [launch] { launch(false); });

  auto picker = [&](const std::string& name, bool enemy, float x) {
    Button* b = Ui::createButton(canvas, name, "", Ui::Anchors::bottomCenter(), {x, 110}, {250, 90},
                                 Color::hex(0x0d1117, 0.8f));
    Image* icon = Ui::createImage(b, "Icon", Ui::Anchors::point(0, 0.5f), {48, 0}, {70, 70}, Color::white());
    icon->raycastTarget = false;
    Text* label = Ui::createText(b, "Weapon", "", Ui::Anchors::center(), {30, 0}, {170, 60}, 30);
    auto* p = b->gameObject()->addComponent<WeaponPicker>();
    p->enemy = enemy;
    p->label = label;
    p->icon = icon;
    b->onClick.addListener([p] { p->next(); });
    Ui::createText(b, "Side", enemy ? "RED" : "BLUE", Ui::Anchors::topCenter(), {0, 22}, {250, 34}, 24,
                   enemy ? redPalette().body : bluePalette().body);
  };
  picker("PlayerWeapon", false, -300);
  picker("EnemyWeapon", true, 300);
  Ui::createText(canvas, "Hint", "mouse or WASD: blue    arrows: red", Ui::Anchors::bottomCenter(), {0, 30},
                 {700, 36}, 22, Color(1, 1, 1, 0.6f));
  fadeIn(canvas);
}

}  // namespace

void registerMenuScenes() {
  SceneRegistry::add(kStartScene, buildSplash);
  SceneRegistry::add(kMenuScene, buildMainMenu);
}
