// The ads manager's objects and the advert test panel, a scene whose buttons call every
// operation of the manager, so each format can be tried by hand.
#include <string>
#include <vector>

#include "ads/Vesk_AdsManager.h"
#include "ads/Vesk_RewardedButton.h"
#include "ads/Vesk_Testing.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "scenes/AdsPrefab.h"
#include "scenes/Scenes.h"
#include "scenes/StickFigureArt.h"

namespace {
constexpr int kCountdownCanvasOrder = 50;  // over the game's own interface
const Color kPanelBlue = Color::hex(0x2d7ff9);

// The panel adds the manager before its own objects, and a manager that already runs is left as it
// is, so the panel can be opened again within one run.
void buildAdsTestPanel(World& world) {
  addAdsManager(world);
  auto* cam = world.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<Camera>()->backgroundColor = Color::hex(0x14213d);
  Canvas* canvas = Ui::createCanvas(world, "Canvas");
  Ui::createText(canvas, "Title", "ADVERT TEST PANEL", Ui::Anchors::topCenter(), {0, -150}, {900, 80}, 56);
  auto* testing = world.createObject("Vesk_Testing")->addComponent<Vesk_Testing>();
  // Each pair holds the label, then a name used twice: as the button's object name and as the
  // operation the click calls on the Vesk_Testing component. That name must therefore match the
  // operation exactly, and the "ShowRewarded" test in the loop relies on it too.
  const std::vector<std::pair<std::string, std::string>> buttons = {
      {"Show Banner", "ShowBanner"},   {"Hide Banner", "HideBanner"}, {"Destroy Banner", "DestroyBanner"},
      {"Show MREC", "ShowMREC"},       {"Hide MREC", "HideMREC"},     {"Destroy MREC", "DestroyMREC"},
      {"Interstitial", "ShowInterstitial"}, {"Rewarded", "ShowRewarded"}, {"App Open", "ShowAppOpen"}};
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Three columns centred on x = 0, with rows 110 apart going down: "Rewarded" is i = 7, so
    // column 1 gives x = 0 and row 2 gives y = 90 - 220 = -130. The cast comes before the - 1
    // because i is unsigned, and column 0 would otherwise wrap to a huge number instead of giving
    // -300.
    float x = (static_cast<int>(i % 3) - 1) * 300.0f;
    float y = 90 - static_cast<int>(i / 3) * 110.0f;
    Button* b = Ui::createButton(canvas, buttons[i].second, buttons[i].first, Ui::Anchors::center(), {x, y},
                                 {270, 90}, kPanelBlue);
    b->onClick.addListener(testing, buttons[i].second);
    if (Text* label = b->getComponentInChildren<Text>()) label->fontSize = 26;  // the longest fit the button
    if (buttons[i].second == "ShowRewarded") {
      Image* icon = Ui::createImage(b, "AdIcon", Ui::Anchors::point(1, 1), {-18, -18}, {34, 34}, Color::white());
      // A video mark: a play triangle in a disc.
      icon->sprite = std::make_shared<Sprite>(Sprite("AdVideo")
                                                  .circle({0, 0}, 0.5f, Color::hex(0xffd166))
                                                  .polygon({{-0.15f, -0.22f}, {0.25f, 0}, {-0.15f, 0.22f}}, Color::hex(0x0b1330)));
      icon->raycastTarget = false;
      b->gameObject()->addComponent<Vesk_RewardedButton>()->adIconImage = icon;
    }
  }
  Ui::createButton(canvas, "Back", "MENU", Ui::Anchors::topLeft(), {110, -60}, {180, 70}, Color::hex(0x0d1117, 0.8f),
                   [&world] { world.loadScene(kMenuScene); });
}
}  // namespace

// The image becomes a child of the button, while the component that drives it sits on the button's
// own object and reaches it through adIconImage.
void addRewardedBadge(Button* button, Ui::Anchors anchors, Vector2 at, Vector2 size) {
  Image* badge = Ui::createImage(button, "AdBadge", anchors, at, size, Color::white());
  badge->sprite = Art::adBadge();
  badge->raycastTarget = false;
  button->gameObject()->addComponent<Vesk_RewardedButton>()->adIconImage = badge;
}

void addAdsManager(World& world) {
  // Returning here also prevents a second countdown overlay, since the overlay is only made along
  // with the manager.
  if (Vesk_AdsManager::Instance) return;
  auto* manager = world.createObject("Vesk_AdsManager")->addComponent<Vesk_AdsManager>();
  Canvas* overlay = Ui::createCanvas(world, "AdsCountdown", kCountdownCanvasOrder);
  Ui::createPanel(overlay, "Shade", Color(0, 0, 0, 0.6f));
  manager->AdsTimer = Ui::createText(overlay, "AdsTimer", "", Ui::Anchors::center(), {0, 0}, {900, 120}, 72);
  manager->Canvas = overlay->gameObject();
  // Switched off from the start, so the shade doesn't darken the game; the manager holds the
  // object in its Canvas field.
  overlay->gameObject()->setActive(false);
  // The manager outlives the scene and keeps plain pointers to this overlay and its text. If they
  // went with the scene, those pointers would dangle, and the check on Instance would stop a new
  // overlay from being made.
  world.keepAcrossScenes(overlay->gameObject());
}

void registerAdsScenes() { SceneRegistry::add("AdsTestPanel", buildAdsTestPanel); }
