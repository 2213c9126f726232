// "GamePlayNew": the duel. Two ragdoll fighters in a plain arena, the fight camera,
// the sticks, the special-effect button, the health bars and the result panel.
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/PanelIntro.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/core/World.h"
#include "engine/render/WorldText.h"
#include "fighter/CameraHud.h"
#include "fighter/DualJoystickTouchContoller.h"
#include "fighter/JoyStick.h"
#include "fighter/KeyboardStick.h"
#include "fighter/PlayerDirection.h"
#include "fighter/cameraDualJoystick.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"
#include "match/ControlsHint.h"
#include "match/SpecialMoveLabel.h"
#include "match/HealthTrail.h"
#include "match/HitFeedback.h"
#include "match/KnockOutBanner.h"
#include "match/barre.h"
#include "arenas/MapController.h"
#include "engine/ui/RectTransform.h"
#include "match/GameBegin.h"
#include "match/SceneLoad.h"
#include "match/StartCounting.h"
#include "match/TransisionScene.h"
#include "match/endgame.h"
#include "menus/CheckInternetConnection.h"
#include "menus/CoinTotalLabel.h"
#include "menus/OnlineModeHandler.h"
#include "engine/core/Random.h"
#include "menus/RandomSoundChanger.h"
#include "menus/Sound.h"
#include "scenes/MusicLoops.h"
#include "scenes/OnlineOpponents.h"
#include "scenes/Arenas.h"
#include "scenes/FighterPrefab.h"
#include "scenes/SkinTable.h"
#include "match/NetworkWaitMark.h"
#include "scenes/Scenes.h"
#include "scenes/StickFigureArt.h"
#include "scenes/SurvivalPrefabs.h"
#include "weapons/Sword.h"

namespace {

constexpr float kStartCameraSize = 11.69f;
// Steps the fighters stand frozen at the start, settling onto the arena.
constexpr int kSettlingSteps = 40;
// Real seconds between the online fight's connection checks.
constexpr float kConnectionRecheckSeconds = 2;
// The coin box hangs from this height of the screen; the countdown hangs under it.
constexpr float kCoinBoxAnchorY = 0.88f;
constexpr float kCoinBoxHeight = 48;

void setCollisionMatrix(World& world) {
  PhysicsWorld& physics = world.physics();
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) physics.setLayerCollision(a, b, true);
  // A fighter's parts do not collide with each other, nor with the fighter's own weapon.
  physics.setLayerCollision(kFirstFighterLayer, kFirstFighterLayer, false);
  physics.setLayerCollision(kSecondFighterLayer, kSecondFighterLayer, false);
  physics.setLayerCollision(kFirstFighterLayer, kFirstWeaponLayer, false);
  physics.setLayerCollision(kSecondFighterLayer, kSecondWeaponLayer, false);
  physics.setLayerCollision(kFirstWeaponLayer, kFirstWeaponLayer, false);
  physics.setLayerCollision(kSecondWeaponLayer, kSecondWeaponLayer, false);
  // Blades pass through the ground: a weapon lying there is no trap, and striking the
  // floor does not hold up the next hit.
  physics.setLayerCollision(kGroundLayer, kFirstWeaponLayer, false);
  physics.setLayerCollision(kGroundLayer, kSecondWeaponLayer, false);
  // Grounded weapons meet neither their own fighter nor their own side's weapons.
  physics.setLayerCollision(kFirstGroundedLayer, kFirstFighterLayer, false);
  physics.setLayerCollision(kFirstGroundedLayer, kFirstWeaponLayer, false);
  physics.setLayerCollision(kSecondGroundedLayer, kSecondFighterLayer, false);
  physics.setLayerCollision(kSecondGroundedLayer, kSecondWeaponLayer, false);
  // Portals glide through everything but the walls and the ground.
  for (int layer = 1; layer < 32; ++layer)
    if (layer != kGroundLayer) physics.setLayerCollision(kPortalLayer, layer, false);
  // Over-touched parts pass through everything but the arena.
  for (int layer : {kFirstFighterLayer, kFirstWeaponLayer, kSecondFighterLayer, kSecondWeaponLayer, kPassThroughLayer})
    physics.setLayerCollision(kPassThroughLayer, layer, false);
}

// A button showing an icon over its whole face.
Button* iconButton(Ui::Parent parent, const std::string& name, Ui::Anchors anchors, Vector2 position, Vector2 size,
                   Color color, SpriteRef icon, float iconSize, std::function<void()> onClick = {}) {
  Button* button = Ui::createButton(parent, name, "", anchors, position, size, color, std::move(onClick));
  Image* image = Ui::createImage(button, "Icon", Ui::Anchors::center(), {0, 0}, {iconSize, iconSize}, Color::white());
  image->sprite = std::move(icon);
  image->raycastTarget = false;
  return button;
}

// A stick: the background disc and its knob, in a screen corner.
JoyStick* buildStick(Canvas* canvas, const std::string& name, bool rightSide) {
  Ui::Anchors corner = rightSide ? Ui::Anchors::bottomRight() : Ui::Anchors::bottomLeft();
  Image* bg = Ui::createImage(canvas, name, corner, {rightSide ? -190.0f : 190.0f, 280}, {250, 250},
                              Color(1, 1, 1, 0.9f));
  Sprite disc("stick-bg");
  disc.circle({0, 0}, 0.5f, Color(1, 1, 1, 0.16f)).ring({0, 0}, 0.5f, 0.035f, Color(1, 1, 1, 0.55f));
  disc.ring({0, 0}, 0.16f, 0.01f, Color(1, 1, 1, 0.3f));
  bg->sprite = std::make_shared<Sprite>(std::move(disc));
  bg->preserveAspect = true;
  // The knob sits in a clear area centred on the disc, so that its rest position and the
  // end of its glide back are both the disc's centre.
  Image* area = Ui::createImage(bg, "KnobArea", Ui::Anchors::center(), {0, 0}, {250, 250}, Color::clear());
  area->raycastTarget = false;
  Image* knob = Ui::createImage(area, "Knob", Ui::Anchors::center(), {0, 0}, {110, 110}, Color::white());
  Sprite knobArt("stick-knob");
  knobArt.circle({0, 0}, 0.5f, Color(1, 1, 1, 0.35f)).circle({0, 0}, 0.4f, Color(1, 1, 1, 0.85f));
  knob->sprite = std::make_shared<Sprite>(std::move(knobArt));
  knob->raycastTarget = false;
  auto* stick = bg->gameObject()->addComponent<JoyStick>();
  stick->joystickKnobImage = knob;
  // Both sticks stay in their corners: a stick dragged along by the finger would be
  // left over the fighters after the release.
  stick->joystickStaysInFixedPosition = true;
  // The knob's travel, a little more than the finger's at the input's limit, so that
  // the accents light over the last fifth of a push (offset over 15 units).
  stick->joystickHandleDistance = 1.8f;
  // Accents on the four sides light up as the knob is pushed towards them.
  const char* names[4] = {"TensionLeft", "TensionRight", "TensionUp", "TensionDown"};
  Vector2 offsets[4] = {{-118, 0}, {118, 0}, {0, 118}, {0, -118}};
  Image* accents[4];
  for (int i = 0; i < 4; ++i) {
    accents[i] = Ui::createImage(area, names[i], Ui::Anchors::center(), offsets[i], {26, 26}, Color(1, 1, 1, 0.25f));
    accents[i]->sprite = Art::disc(0.5f, Color::white());
    accents[i]->raycastTarget = false;
  }
  stick->TensionLeft = accents[0];
  stick->TensionRight = accents[1];
  stick->TensionUp = accents[2];
  stick->TensionDown = accents[3];
  stick->tensionColorNone = Color(1, 1, 1, 0.25f);
  stick->tensionColorFull = Color::hex(0xffd166);
  return stick;
}

struct HealthBar {
  GameObject* root = nullptr;
  barre* bar = nullptr;
};

// A health bar under the camera: the frame, the fill (the bar itself), two labels.
HealthBar buildHealthBar(World& world, GameObject* hud, Camera* cam, bool second, const std::string& label) {
  const float width = 9, height = 0.6f;
  const float sign = second ? -1.0f : 1.0f;
  HealthBar h;
  h.root = world.createObject(second ? "EnemyBar" : "PlayerBar", hud);
  h.root->transform()->setLocalPosition({second ? 19.6f : -19.6f, 10.0f});
  auto* pin = h.root->addComponent<HudAnchor>();
  pin->cam = cam;
  pin->anchor = {second ? 1.0f : -1.0f, 1};
  pin->offset = {second ? -1.18f : 1.18f, -1.69f};
  auto* frame = h.root->addComponent<SpriteRenderer>();
  Sprite frameArt("bar-frame");
  Vector2 a{std::min(0.0f, sign * width) - 0.18f, -height * 0.5f - 0.18f};
  Vector2 b{std::max(0.0f, sign * width) + 0.18f, height * 0.5f + 0.18f};
  frameArt.roundedRect(a, b, 0.25f, Color::hex(0x0d1117, 0.85f));
  // The empty part reads as empty: a dark groove, not a colour of its own.
  frameArt.roundedRect(a + Vector2{0.1f, 0.1f}, b - Vector2{0.1f, 0.1f}, 0.18f, Color::hex(0x1c222c));
  frame->sprite = std::make_shared<Sprite>(std::move(frameArt));
  frame->sortingOrder = 50;

  // Behind the fill: the health just lost, pale, draining after each blow.
  auto* trailObject = world.createObject(second ? "EnemyTrail" : "PlayerTrail", h.root);
  auto* trailArt = trailObject->addComponent<SpriteRenderer>();
  Sprite trailShape("bar-trail");
  trailShape.rect({std::min(0.0f, sign * width), -height * 0.5f}, {std::max(0.0f, sign * width), height * 0.5f},
                  Color::hex(0xfff1c1));
  trailArt->sprite = std::make_shared<Sprite>(std::move(trailShape));
  trailArt->sortingOrder = 51;

  auto* fillObject = world.createObject(second ? "EnemyHealth" : "PlayerHealth", h.root);
  auto* fill = fillObject->addComponent<SpriteRenderer>();
  Sprite fillArt("bar-fill");
  Color c = second ? redPalette().body : bluePalette().body;
  fillArt.rect({std::min(0.0f, sign * width), -height * 0.5f}, {std::max(0.0f, sign * width), height * 0.5f}, c);
  fillArt.rect({std::min(0.0f, sign * width), height * 0.1f}, {std::max(0.0f, sign * width), height * 0.5f},
               Color(1, 1, 1, 0.25f));
  fill->sprite = std::make_shared<Sprite>(std::move(fillArt));
  fill->sortingOrder = 52;
  h.bar = fillObject->addComponent<barre>();
  h.bar->playerOne = second;
  trailObject->addComponent<HealthTrail>()->bar = h.bar;
  // The bar has no flashing labels: the fill alone shows the health.

  auto* name = world.createObject("Name", h.root);
  name->transform()->setLocalPosition({sign * 0.2f, -1.35f});
  auto* text = name->addComponent<WorldText>();
  text->text = label;
  text->characterSize = 0.75f;
  text->alignment = second ? TextAlign::Right : TextAlign::Left;
  text->color = second ? Color::hex(0xffd6d3) : Color::hex(0xd6e6ff);
  return h;
}

GameObject* buildEndEffect(World& world) {
  auto* effect = world.createObject("EndEffect");
  auto* burst = effect->addComponent<ParticleSystem>();
  burst->playOnAwake = false;
  burst->burstCount = 90;
  burst->emissionRate = 0;
  burst->duration = 0.2f;
  burst->shape = ParticleSystem::Shape::Circle;
  burst->startLifetime = 1.6f;
  burst->startSpeedMin = 4;
  burst->startSpeedMax = 14;
  burst->startSize = 0.35f;
  burst->endSizeScale = 0.3f;
  burst->drag = 1.2f;
  burst->gravityModifier = 0.5f;
  burst->startColor = Color::hex(0xffd166);
  burst->colorOverLifetime = {Color::white(), Color(1, 0.3f, 0.3f, 0)};
  burst->look = ParticleSystem::Look::Square;
  burst->sortingOrder = 40;
  effect->setActive(false);
  return effect;
}

struct ResultPanel {
  GameObject* panel = nullptr;
  Text* title = nullptr;
  GameObject* coins = nullptr;
  Text* coinsText = nullptr;
  Text* givenText = nullptr;
};

ResultPanel buildResultPanel(Canvas* canvas, SceneLoad* controls) {
  ResultPanel r;
  Image* dim = Ui::createPanel(canvas, "GameCompletePanel", Color(0.02f, 0.03f, 0.06f, 0.62f));
  r.panel = dim->gameObject();
  // Title, coins and the three buttons keep a clear band: the "+50" under the box
  // crowded the buttons on small screens.
  Image* card = Ui::createImage(dim, "Card", Ui::Anchors::center(), {0, 10}, {620, 460}, Color::white());
  Sprite cardArt("card");
  cardArt.roundedRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.06f, Color::hex(0x0d1117, 0.95f));
  cardArt.roundedRect({-0.49f, -0.49f}, {0.49f, 0.49f}, 0.055f, Color::hex(0x1b2433));
  card->sprite = std::make_shared<Sprite>(std::move(cardArt));
  r.title = Ui::createText(card, "LevelCompleteText", "", Ui::Anchors::topCenter(), {0, -80}, {600, 100}, 60);
  // The result colours (amber, red, the fighters' own) all read on the dark rim.
  r.title->outlineColor = Color::hex(0x05070b);
  r.title->outlineWidth = 4;
  r.title->shadowColor = Color(0, 0, 0, 0.6f);
  r.title->shadowOffset = {0, -6};

  Image* coinBox = Ui::createImage(card, "displayCoins", Ui::Anchors::center(), {0, 22}, {330, 76},
                                   Color::hex(0x0d1117, 0.9f));
  r.coins = coinBox->gameObject();
  Image* coinIcon = Ui::createImage(coinBox, "Coin", Ui::Anchors::point(0, 0.5f), {44, 0}, {54, 54}, Color::white());
  coinIcon->sprite = Art::coin(0.5f);
  r.coinsText = Ui::createText(coinBox, "displayCoinsText", "0", Ui::Anchors::center(), {24, 0}, {220, 70}, 44,
                               Color::hex(0xffd23f));
  r.givenText = Ui::createText(card, "coinsGivenText", "", Ui::Anchors::center(), {0, -42}, {300, 50}, 36,
                               Color::hex(0x80ed99));

  iconButton(card, "Home", Ui::Anchors::bottomCenter(), {-215, 75}, {150, 90}, Color::hex(0x2d7ff9), Art::homeIcon(),
             64, [controls] { controls->LoadScene(kMenuScene); });
  Button* watch = Ui::createButton(card, "WatchAgain", "WATCH AGAIN", Ui::Anchors::bottomCenter(), {0, 75}, {220, 90},
                   Color::hex(0x7b2cbf), [] { GameManager::WatchAgainRequested = true; });
  if (Text* label = watch->gameObject()->getComponentInChildren<Text>()) {
    label->fontSize = 24;
    label->color = Color::white();
  }
  iconButton(card, "Rematch", Ui::Anchors::bottomCenter(), {215, 75}, {150, 90}, Color::hex(0x38b000),
             Art::replayIcon(), 64, [controls] { controls->GameComplete(); });
  // The card grows in once the knock-out has had its moment.
  auto* intro = r.panel->addComponent<PanelIntro>();
  intro->dim = dim;
  intro->card = card->transform();
  intro->delay = 1.15f;
  intro->dimSeconds = 1.3f;
  intro->growSeconds = 0.32f;
  r.panel->setActive(false);
  return r;
}

// "K.O." over the arena when the fight is decided, where the fighter left standing is
// not: above the middle, below it, or to one side, clear of the coin box.
KnockOutBanner* buildKnockOut(Canvas* canvas, SoundSource* source, Camera* camera, RectTransform* coins) {
  Text* letters = Ui::createText(canvas, "KnockOut", "K.O.", Ui::Anchors::center(), {0, 100}, {900, 240}, 190,
                                 Color::hex(0xffd166));
  letters->outlineColor = Color::hex(0x3d0b09);
  letters->outlineWidth = 7;
  letters->shadowColor = Color(0, 0, 0, 0.55f);
  letters->shadowOffset = {8, -12};
  auto* banner = letters->gameObject()->addComponent<KnockOutBanner>();
  banner->label = letters;
  banner->source = source;
  banner->sound = SoundBank::builtin().get("knockout");
  banner->spots = {{0, 100}, {0, -130}, {-330, 100}, {330, 100}};
  banner->camera = camera;
  banner->subjectLayers = (1u << kFirstFighterLayer) | (1u << kSecondFighterLayer);
  banner->keepClear = {coins};
  letters->gameObject()->setActive(false);
  return banner;
}

// The strip along the top (pause, home, the stored coins) and the pause panel.
void buildControls(Canvas* canvas, SceneLoad* controls) {
  const Color strip = Color::hex(0x0d1117, 0.7f);
  Button* pause = iconButton(canvas, "pauseBtn", Ui::Anchors::topCenter(), {20.2f, -17.9f}, {70, 70}, strip,
                             Art::pauseIcon(), 44);
  pause->getComponent<RectTransform>()->setPivot({0, 1});
  Button* home = iconButton(canvas, "homeBtn", Ui::Anchors::topCenter(), {-40, -50}, {70, 70}, strip,
                            Art::homeIcon(), 44, [controls] { controls->AskToLeave(); });
  home->getComponent<RectTransform>()->setPivot({1, 1});

  Image* coins = Ui::createImage(canvas, "coinsHolder", Ui::Anchors::point(0.5f, kCoinBoxAnchorY), {0, 0},
                                 {170, kCoinBoxHeight},
                                 Color::hex(0x0d1117, 0.6f));
  coins->getComponent<RectTransform>()->setPivot({0.5f, 1});
  Image* coin = Ui::createImage(coins, "Coin", Ui::Anchors::point(0, 0.5f), {26, 0}, {36, 36}, Color::white());
  coin->sprite = Art::coin(0.5f);
  auto* total = Ui::createText(coins, "Total", "0", Ui::Anchors::center(), {16, 0}, {120, 44}, 28,
                               Color::hex(0xffd23f));
  total->gameObject()->addComponent<CoinTotalLabel>();

  // A network fight held for the other device says so, small, under the top strip.
  RectTransform* waitHolder = Ui::createRect(canvas, "NetworkWait", Ui::Anchors::topCenter(), {0, -175}, {460, 52});
  Image* waitStrip = Ui::createImage(waitHolder, "WaitingMark", Ui::Anchors::stretch(), {0, 0}, {0, 0},
                                     Color::hex(0x0d1117, 0.75f));
  waitStrip->raycastTarget = false;
  Ui::createText(waitStrip, "WaitingText", "Waiting for the other player...", Ui::Anchors::center(), {0, 0},
                 {440, 44}, 26, Color::hex(0xffd23f));
  waitHolder->gameObject()->addComponent<NetworkWaitMark>()->mark = waitStrip->gameObject();

  controls->pauseBtn = pause->gameObject();
  controls->homeBtn = home->getComponent<RectTransform>();
  controls->coinsHolder = coins->getComponent<RectTransform>();

  // Paused: a dim panel with resume and home.
  Image* dim = Ui::createPanel(canvas, "PausePanel", Color(0.02f, 0.03f, 0.06f, 0.7f));
  GameObject* panel = dim->gameObject();
  Ui::createText(dim, "Title", "PAUSED", Ui::Anchors::center(), {0, 110}, {500, 90}, 72);
  Button* resume = Ui::createButton(dim, "Resume", "RESUME", Ui::Anchors::center(), {0, 0}, {300, 80},
                                    Color::hex(0x38b000), [controls] { controls->Resume(); });
  Button* menu = Ui::createButton(dim, "Home", "MENU", Ui::Anchors::center(), {0, -100}, {300, 80},
                                  Color::hex(0x2d7ff9), [controls] { controls->LoadScene(kMenuScene); });
  // White words on the coloured buttons, as on the result cards.
  for (Button* b : {resume, menu})
    if (Text* label = b->gameObject()->getComponentInChildren<Text>()) label->color = Color::white();
  controls->pausePanel = panel;
  pause->onClick.addListener([controls] { controls->Pause(); });
  panel->setActive(false);

  // The home button's question: stay, or leave for the menu with nothing paid.
  Image* leaveDim = Ui::createPanel(canvas, "LeavePanel", Color(0.02f, 0.03f, 0.06f, 0.7f));
  Ui::createText(leaveDim, "Title", "LEAVE THE FIGHT?", Ui::Anchors::center(), {0, 120}, {700, 90}, 64);
  Ui::createText(leaveDim, "Note", "THIS FIGHT PAYS NO COINS", Ui::Anchors::center(), {0, 50}, {600, 44}, 28,
                 Color::hex(0xffd23f));
  Button* stay = Ui::createButton(leaveDim, "Stay", "STAY", Ui::Anchors::center(), {-160, -60}, {260, 80},
                                  Color::hex(0x38b000), [controls] { controls->StayInFight(); });
  Button* leave = Ui::createButton(leaveDim, "Leave", "LEAVE", Ui::Anchors::center(), {160, -60}, {260, 80},
                                   Color::hex(0xf0433a), [controls] { controls->LoadScene(kMenuScene); });
  for (Button* b : {stay, leave})
    if (Text* label = b->gameObject()->getComponentInChildren<Text>()) label->color = Color::white();
  controls->leavePanel = leaveDim->gameObject();
  leaveDim->gameObject()->setActive(false);
}

// Over the second fighter's bar: the pretend opponent's name online.
std::string secondFighterLabel() {
  if (!GameManager::OnePlayer) return "PLAYER 2";
  const OnlineOpponents& opponents = onlineOpponents();
  const int i = OnlineModeHandler::_randomImageIndex;
  if (GameManager::OnlineMode && i >= 0 && i < static_cast<int>(opponents.names.size())) return opponents.names[i];
  return "CPU";
}

// The online fight's card of the drawn opponent, at the top where the pause button
// would be.
Image* buildOnlineCard(Canvas* canvas, SceneLoad* controls) {
  Image* card = Ui::createImage(canvas, "onlinePlayerPanel", Ui::Anchors::topCenter(), {0, -52}, {380, 76},
                                Color::hex(0x0d1117, 0.75f));
  Image* picture = Ui::createImage(card, "onlinePlayerImage", Ui::Anchors::point(0, 0.5f), {42, 0}, {62, 62});
  Image* live = Ui::createImage(card, "Online", Ui::Anchors::point(1, 0.5f), {-26, 0}, {16, 16});
  // Tinted by the connection watch, online or offline.
  live->sprite = Art::disc(0.5f, Color::white());
  live->color = CheckInternetConnection::onlineColor();
  Text* name = Ui::createText(card, "currentPlayerName", "", Ui::Anchors::center(), {22, 0}, {250, 60}, 34,
                              Color::white(), TextAlign::Left);
  auto* opponent = card->gameObject()->addComponent<OnlineModeHandler>();
  opponent->isInGameplay = true;
  opponent->onlinePlayerImage = picture;
  opponent->currentPlayerName = name;
  opponent->onlinePlayers = onlineOpponents().pictures;
  opponent->playerNames = onlineOpponents().names;
  card->gameObject()->setActive(false);  // the controls show it in this mode
  controls->onlinePlayerPanel = card->gameObject();
  return live;
}

// The online fight's connection watch, with its notice over everything.
void buildConnectionWatch(World& world, Canvas* canvas, Image* connectionMark) {
  Image* dim = Ui::createPanel(canvas, "NoInternetPanel", Color(0.02f, 0.03f, 0.06f, 0.75f));
  Image* notice = Ui::createImage(dim, "Card", Ui::Anchors::center(), {0, 0}, {620, 200}, Color::hex(0x1b2433));
  Ui::createText(notice, "Text", "NO INTERNET CONNECTION", Ui::Anchors::center(), {0, 28}, {580, 60}, 40,
                 Color::hex(0xf0433a));
  Ui::createText(notice, "Wait", "The fight goes on when you are back online", Ui::Anchors::center(), {0, -36},
                 {580, 40}, 26, Color(1, 1, 1, 0.8f));
  dim->gameObject()->setActive(false);
  auto* watch = world.createObject("CheckInternetConnection")->addComponent<CheckInternetConnection>();
  watch->noInternetPanelObj = dim->gameObject();
  watch->connectionMark = connectionMark;
  watch->recheckTime = kConnectionRecheckSeconds;
}

// The "3, 2, 1" digits in the middle of the screen, with a beep each.
StartCounting* buildCountdown(World& world, Canvas* canvas) {
  auto* holder = world.createObject("Countdown", canvas->gameObject());
  holder->addComponent<RectTransform>();
  auto* counting = holder->addComponent<StartCounting>();
  GameObject* digits[3];
  const char* labels[3] = {"3", "2", "1"};
  // Hung from the coin box's anchor, just under the box (and so under the online card,
  // which ends higher): placed from the middle of the screen, the digit climbed into the
  // box on wide screens, where the canvas is shorter.
  constexpr float kDigitHeight = 220;
  const float under = SceneLoad::kCoinsAt.y - kCoinBoxHeight - 12 - kDigitHeight / 2;
  for (int i = 0; i < 3; ++i) {
    Text* t = Ui::createText(canvas, labels[i], labels[i], Ui::Anchors::point(0.5f, kCoinBoxAnchorY), {0, under},
                             {300, kDigitHeight}, 200, Color::hex(0xffd166));
    t->outlineColor = Color::hex(0x3d0b09);
    t->outlineWidth = 6;
    t->shadowColor = Color(0, 0, 0, 0.5f);
    t->shadowOffset = {6, -10};
    auto* beep = t->gameObject()->addComponent<SoundSource>();
    beep->setClip("countdown");
    beep->playOnAwake = true;
    digits[i] = t->gameObject();
  }
  counting->three = digits[0];
  counting->two = digits[1];
  counting->one = digits[2];
  return counting;
}

// The button of the weapon's special move, its ability's icon and its cool-down shade.
struct SpecialButton {
  Button* button = nullptr;
  Image* icon = nullptr;
  Image* cooldown = nullptr;
};

// What the fight scene's steps hand on to the later ones, filled in the order they run.
struct FightSceneParts {
  GameObject* soundEffect = nullptr;  // the shared source for weapons and clicks
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  bool twoPlayers = false;  // two people at one screen: a stick for each half
  JoyStick* stick1 = nullptr;
  JoyStick* stick2 = nullptr;
  SpecialButton special;
  SceneLoad* controls = nullptr;
  ResultPanel result;
  KnockOutBanner* knockOut = nullptr;
  FighterParts first, second;
  HealthBar firstBar, secondBar;
  GameManager* manager = nullptr;
  ArenaLinks links;
  GameBegin* setup = nullptr;
};

// Sound sources: the shared one for weapons, the camera's and the fight's music, under the
// effects; the stored switches apply to both at start.
void buildSoundAndCamera(World& world, FightSceneParts& s) {
  s.soundEffect = world.createObject("SoundEffect");
  s.soundEffect->addComponent<SoundSource>();

  s.cameraObject = world.createObject("Main Camera");
  s.cameraObject->setTag("MainCamera");
  s.cameraObject->transform()->setPosition({0, 1, -10});
  s.camera = s.cameraObject->addComponent<Camera>();
  s.camera->orthographicSize = kStartCameraSize;
  s.camera->backgroundColor = Color::hex(0x14213d);
  s.cameraObject->addComponent<SoundSource>();

  auto* musicObject = world.createObject("FightMusic");
  auto* music = musicObject->addComponent<SoundSource>();
  music->loop = true;
  music->playOnAwake = true;
  music->volume = MusicLoops::kMusicVolume;
  auto* tracks = musicObject->addComponent<RandomSoundChanger>();
  // Two loops either way: the pick is one draw of the game's random source.
  tracks->BgSounds = GameManager::Survival ? MusicLoops::survivalLoops() : MusicLoops::fightLoops();
  tracks->Source = music;
  auto* switches = musicObject->addComponent<Sound>();
  switches->source = s.soundEffect->getComponent<SoundSource>();
  switches->BgSource = music;
}

// Two people: a clear layer under everything else hears the fingers that land on neither
// stick nor button, and summons that half's stick under each.
void summonSticksUnderFingers(Image* touchLayer, JoyStick* stick1, JoyStick* stick2) {
  stick1->joystickStaysInFixedPosition = false;
  stick2->joystickStaysInFixedPosition = false;
  stick2->keepsToRightHalf = true;
  auto* placement = touchLayer->gameObject()->addComponent<DualJoystickTouchContoller>();
  placement->LeftJoyStickBackgroundImage = stick1->getComponent<Image>();
  placement->JoyStickHandleImage = stick1->joystickKnobImage;
  placement->JoyStick = stick1;
  placement->rightJoystickBackgroundImage = stick2->getComponent<Image>();
  // A stick shows only under its finger: a stick left where it was summoned would
  // cover the fight.
  placement->JoyStickAlwaysVisible = placement->rightJoystickAlwaysVisible = false;
}

// The keys that work each stick: WASD and the first pad, the arrows and the second.
void buildKeyboardSticks(World& world, JoyStick* stick1, JoyStick* stick2) {
  auto* keys1 = world.createObject("Keys 1")->addComponent<KeyboardStick>();
  keys1->stick = stick1;
  keys1->pad = 0;
  auto* keys2 = world.createObject("Keys 2")->addComponent<KeyboardStick>();
  keys2->stick = stick2;
  keys2->up = Key::Up;
  keys2->down = Key::Down;
  keys2->left = Key::Left;
  keys2->right = Key::Right;
  keys2->pad = 1;
  keys2->pointerId = 91;
}

// The interface's canvas and the two sticks.
void buildSticks(World& world, FightSceneParts& s) {
  s.canvas = Ui::createCanvas(world, "Canvas");
  s.twoPlayers = !GameManager::OnePlayer && !GameManager::Survival;
  Image* touchLayer = s.twoPlayers ? Ui::createPanel(s.canvas, "TwoPlayerTouchArea", Color::clear()) : nullptr;
  s.stick1 = buildStick(s.canvas, "JoyStick", false);
  s.stick2 = buildStick(s.canvas, "JoyStick 2", true);
  if (s.twoPlayers) summonSticksUnderFingers(touchLayer, s.stick1, s.stick2);
  buildKeyboardSticks(world, s.stick1, s.stick2);
}

SpecialButton buildSpecialButton(Canvas* canvas) {
  SpecialButton s;
  s.button = Ui::createButton(canvas, "SpecicalBtn", "", Ui::Anchors::bottomRight(), {-150, 265}, {150, 150},
                              Color::white());
  // The art is grey and the button's tint colours it: orange while it can be pressed,
  // a dim grey while it cannot (a weapon without an ability, or the cool-down).
  Sprite specialArt("special");
  specialArt.circle({0, 0}, 0.5f, Color(0.8f, 0.8f, 0.8f, 1)).circle({0, 0}, 0.43f, Color::white());
  s.button->getComponent<Image>()->sprite = std::make_shared<Sprite>(std::move(specialArt));
  s.button->getComponent<Image>()->preserveAspect = true;
  s.button->normalColor = Color::hex(0xffa01c);
  s.button->highlightedColor = Color::hex(0xffb347);
  s.button->pressedColor = Color::hex(0xd97a00);
  s.button->disabledColor = Color(0.46f, 0.48f, 0.5f, 0.6f);
  s.icon = Ui::createImage(s.button, "icon", Ui::Anchors::center(), {0, 0}, {96, 96}, Color::white());
  s.icon->raycastTarget = false;
  // Until a weapon puts its ability's icon here (the sword has none): a plain grey mark.
  s.icon->sprite = Art::disc(0.25f, Color(0.62f, 0.64f, 0.66f, 0.8f));
  s.cooldown = Ui::createImage(s.button, "EffectbtnFillImage", Ui::Anchors::center(), {0, 0}, {150, 150},
                               Color(0, 0, 0, 0.55f));
  s.cooldown->type = Image::Type::Filled;
  s.cooldown->fillAmount = 0;
  s.cooldown->raycastTarget = false;
  s.cooldown->sprite = Art::disc(0.5f, Color::white());
  return s;
}

// The countdown, the strip along the top, the online card, the result card, the offline
// notice, the K.O. letters and the fade from black, in the order they cover each other.
void buildPanels(World& world, FightSceneParts& s) {
  s.controls = world.createObject("SceneLoad")->addComponent<SceneLoad>();
  // The countdown before the strip and the panels: a paused or finished fight covers it.
  buildCountdown(world, s.canvas);
  buildControls(s.canvas, s.controls);
  const bool online = GameManager::OnlineMode && GameManager::OnePlayer;
  Image* connectionMark = online ? buildOnlineCard(s.canvas, s.controls) : nullptr;
  s.result = buildResultPanel(s.canvas, s.controls);
  if (online) buildConnectionWatch(world, s.canvas, connectionMark);
  s.knockOut =
      buildKnockOut(s.canvas, s.soundEffect->getComponent<SoundSource>(), s.camera, s.controls->coinsHolder);
  // Every fight opens out of black.
  Image* fade = Ui::createPanel(s.canvas, "TransisionScene", Color::black());
  fade->raycastTarget = false;
  auto* fadeOut = fade->gameObject()->addComponent<TransisionScene>();
  fadeOut->Transparent = 1;
  fadeOut->SpeedTrans = 0.03f;
}

void buildFighters(World& world, FightSceneParts& s) {
  // Box2D's solver favours the bodies made first: with one fighter always built first,
  // even fights leaned up to 60% its way. The seed picks which one each fight.
  const FighterSetup firstSetup{false, {-7, kArenaGroundTop + 1.95f}, s.stick1};
  const FighterSetup secondSetup{true, {7, kArenaGroundTop + 1.95f}, s.stick2};
  if (Random::range(0, 2) == 0) {
    s.first = buildFighter(world, firstSetup);
    s.second = buildFighter(world, secondSetup);
  } else {
    s.second = buildFighter(world, secondSetup);
    s.first = buildFighter(world, firstSetup);
  }
  addSkinLayers(world, s.first, false);
  addSkinLayers(world, s.second, true);
  // The computer flies the second fighter (the manager hands it to a person in
  // two-player fights), so its weapon never takes the player's special-effect button.
  s.second.steering->AiMaster = true;
}

// The health bars under the camera, wired to the fighters they drain, and the camera that
// follows both fighters.
void buildHudAndFollow(World& world, FightSceneParts& s) {
  auto* hud = world.createObject("Hud", s.cameraObject);
  hud->transform()->setLocalPosition({0, 0, 10});
  auto* hudScale = hud->addComponent<CameraHud>();
  hudScale->cam = s.camera;
  hudScale->referenceSize = kStartCameraSize;
  // One person: "YOU" against the computer (or the pretend online opponent's name);
  // two people: numbered, as on the menu.
  s.firstBar = buildHealthBar(world, hud, s.camera, false, s.twoPlayers ? "PLAYER 1" : "YOU");
  s.secondBar = buildHealthBar(world, hud, s.camera, true, secondFighterLabel());
  connectFighters(s.first, s.second, s.firstBar.bar, s.secondBar.bar);
  for (FighterParts* f : {&s.first, &s.second})
    if (auto* sword = f->weapons[kSwordSlot]->getComponent<Sword>()) sword->handling.DirPlayer = f->steering;

  auto* follow = s.cameraObject->addComponent<cameraDualJoystick>();
  follow->Joueur = s.first.bout;
  follow->Joueur2 = s.second.bout;
  follow->cam = s.camera;
  follow->tailleCamera = kStartCameraSize;
}

// The manager's blows and results, by the built-in clip each plays.
const std::pair<ClipPtr GameManager::*, const char*> kManagerClips[] = {
    {&GameManager::CoupArme, "clash"},     {&GameManager::CoupArme2, "clash2"},
    {&GameManager::CoupArme3, "clash3"},   {&GameManager::CoupStickman1, "hit"},
    {&GameManager::CoupStickman2, "hit2"}, {&GameManager::CoupStickman3, "hit3"},
    {&GameManager::YouWinSound, "win"},    {&GameManager::YouLoseSound, "lose"},
};

// The match manager: its sounds, the bars, the result card and the special button.
void buildManager(World& world, FightSceneParts& s) {
  auto* managerObject = world.createObject("GameManager");
  managerObject->setTag("GameManager");
  GameManager* manager = s.manager = managerObject->addComponent<GameManager>();
  manager->source = managerObject->addComponent<SoundSource>();
  manager->SkinsData = &skinTable();
  for (const auto& [clip, name] : kManagerClips) manager->*clip = SoundBank::builtin().get(name);
  manager->BodyColor = {redPalette().body, Color::hex(0x9b5de5), Color::hex(0x00bbf9)};
  manager->indicator = s.first.indicator;
  s.second.indicator->setActive(false);
  manager->PlayerHeathBar = s.firstBar.bar;
  manager->EnemyhealthBar = s.secondBar.bar;
  manager->GameCompletePanel = s.result.panel;
  manager->displayCoins = s.result.coins;
  manager->displayCoinsText = s.result.coinsText;
  manager->coinsGivenText = s.result.givenText;
  manager->LevelCompleteText = s.result.title;
  manager->KnockOut = s.knockOut->gameObject();
  manager->EndEffect = buildEndEffect(world);
  manager->FirstWinsColor = bluePalette().body;
  manager->SecondWinsColor = redPalette().body;
  manager->SpecicalBtn = s.special.button;
  manager->EffectbtnFillImage = s.special.cooldown;
  manager->icon = s.special.icon;
  manager->Player = s.first.steering;
  manager->Enemy = s.second.steering;
}

// The registry of the fight's well-known objects.
void buildRegistry(World& world, FightSceneParts& s) {
  auto* registry = world.createObject("AllFindGameObjects")->addComponent<AllFindGameObjects>();
  registry->GamplayCamera = s.cameraObject;
  registry->SoundEffect = s.soundEffect;
  registry->TeteAllFaces = s.first.head;
  registry->Tete3EnemyFaces = s.second.head;
  registry->PlayerBout = s.first.bout;
  registry->EnemyBout = s.second.bout;
  registry->Player = s.first.root;
  registry->Enemy = s.second.root;
  registry->PlayerGuns = s.first.weapons;
  registry->EnemyGuns = s.second.weapons;
}

// Far below every arena: nothing that falls is ever lost.
GameObject* buildBoundary(World& world, const ArenaLinks& links) {
  auto* boundary = world.createObject("Boundry");
  auto* floorZone = world.createObject("endgame", boundary);
  floorZone->transform()->setPosition({0, kArenaGroundTop - 40});
  auto* floorBox = floorZone->addComponent<BoxCollider>();
  floorBox->setSize({400, 6});
  floorBox->setIsTrigger(true);
  auto* floorEnd = floorZone->addComponent<endgame>();
  floorEnd->rbjoueur1 = links.playerBody;
  floorEnd->rbjoueur2 = links.enemyBody;
  return boundary;
}

// The arenas, and the set-up that picks one and holds the fighters until they settle.
void buildArenas(World& world, FightSceneParts& s) {
  s.links.player = s.first.root;
  s.links.enemy = s.second.root;
  s.links.camera = s.cameraObject->transform();
  s.links.playerBody = s.first.corps->getComponent<Rigidbody>();
  s.links.enemyBody = s.second.corps->getComponent<Rigidbody>();
  GameBegin* setup = s.setup = world.createObject("GameBegin")->addComponent<GameBegin>();
  // An arena's template is built when it is first played: a fight plays one of eight.
  setup->Maps.assign(arenaTable().size(), nullptr);
  setup->buildMap = [&world, links = s.links](int index) { return arenaTable()[index].build(world, links); };
  for (int i = 0; i < static_cast<int>(setup->Maps.size()); ++i) setup->MapsIndex.push_back(i);
  setup->rbjoueur1 = s.links.playerBody;
  setup->rbjoueur2 = s.links.enemyBody;
  setup->count = kSettlingSteps;
  setup->BarreGauche = s.firstBar.root;
  setup->BarreDroite = s.secondBar.root;
  setup->Boundry = buildBoundary(world, s.links);
}

void buildSurvivalMode(World& world, FightSceneParts& s) {
  SurvivalLinks survival;
  survival.manager = s.manager;
  survival.setup = s.setup;
  survival.controls = s.controls;
  survival.person = &s.first;
  survival.personBar = s.firstBar.bar;
  survival.otherBar = s.secondBar.bar;
  survival.stick = s.stick1;
  buildSurvival(world, s.canvas, s.links, survival);
}

// The hits' flash, rays, shake and thud.
void buildHitFeedback(World& world, FightSceneParts& s) {
  auto* feedback = world.createObject("HitFeedback")->addComponent<HitFeedback>();
  feedback->shake = s.cameraObject->addComponent<CameraShake>();
  feedback->source = s.soundEffect->getComponent<SoundSource>();
  feedback->heavyClip = SoundBank::builtin().get("thud");
  feedback->sortingOrder = 30;
  s.knockOut->feedback = feedback;
}

// A label of the first fight's hint. Its rect holds its words (the bold capitals are at
// most 0.72 of the size wide), and the side it is aligned to is the side its pivot is on.
GameObject* hintLabel(Canvas* canvas, const std::string& name, const std::string& words, Ui::Anchors at,
                      Vector2 where, TextAlign align) {
  constexpr float kSize = 30;
  Text* t = Ui::createText(canvas, name, words, at, where, {words.size() * kSize * 0.72f, 36}, kSize,
                           Color::hex(0xffd166), align);
  t->outlineColor = Color::hex(0x05070b);
  t->outlineWidth = 3;
  const float pivotX = align == TextAlign::Left ? 0.0f : align == TextAlign::Right ? 1.0f : 0.5f;
  t->getComponent<RectTransform>()->setPivot({pivotX, 0.5f});
  t->gameObject()->setActive(false);
  return t->gameObject();
}

// The first fight ever: what the stick and the special button do.
void buildControlsHint(World& world, FightSceneParts& s) {
  // The labels keep to the band between the tallest bottom banner (a sixth of the screen's
  // height) and the fighters' feet (a third of it at the start, where the camera frames
  // them), so their heights are shares of the screen's, as the fighters' places are: above
  // the controls, or level with them, a fighter stands on some shape of screen. Each label
  // stands beside its control, towards the middle, on a row of its own, since on a 4:3
  // screen the two share their width.
  constexpr float kLowRow = 0.205f, kHighRow = 0.275f;
  auto* hint = world.createObject("ControlsHint")->addComponent<ControlsHint>();
  // Two people have no stick on screen until a finger lands on a half: the hint speaks
  // to both, in the middle.
  hint->stickHint = s.twoPlayers ? hintLabel(s.canvas, "StickHint", "DRAG ON YOUR HALF TO MOVE AND SWING",
                                             Ui::Anchors::point(0.5f, kLowRow), {0, 0}, TextAlign::Center)
                                 : hintLabel(s.canvas, "StickHint", "DRAG TO MOVE AND SWING",
                                             Ui::Anchors::point(0, kLowRow), {330, 0}, TextAlign::Left);
  hint->specialHint = hintLabel(s.canvas, "SpecialHint", "TAP: SPECIAL MOVE", Ui::Anchors::point(1, kHighRow),
                                {-245, 0}, TextAlign::Right);
  hint->specialButton = s.special.button->gameObject();
  // Under every panel (the pause, the results, the offline notice), which covers it as it
  // covers the fight.
  const int underPanels = s.controls->pausePanel->transform()->siblingIndex();
  for (GameObject* label : {hint->specialHint, hint->stickHint}) label->transform()->setSiblingIndex(underPanels);
}

// The move the special button was given, named the first time each weapon gives it one,
// across the button's lower part: on the button it is clear of the fighters, the hints and
// the banner wherever the button is; the text shrinks to fit the button's width.
void buildSpecialMoveLabel(FightSceneParts& s) {
  Text* move = Ui::createText(s.special.button, "SpecialMoveName", "", Ui::Anchors::center(), {0, -45}, {190, 40},
                              30, Color::white());
  move->outlineColor = Color::hex(0x05070b);
  move->outlineWidth = 4;
  move->gameObject()->setActive(false);
  auto* moveLabel = move->gameObject()->addComponent<SpecialMoveLabel>();
  moveLabel->label = move;
  moveLabel->specialButton = s.special.button->gameObject();
  s.manager->specialMoveLabel = moveLabel;
}

// Every button of the fight clicks when it takes a press, as the menu's do; the special
// button has its weapon's own sound. They all sit on the fight's canvas, a small part of
// the scene to look through.
void clickOnEveryButton(FightSceneParts& s) {
  SoundSource* clicks = s.soundEffect->getComponent<SoundSource>();
  for (Button* b : s.canvas->gameObject()->getComponentsInChildren<Button>(true))
    if (b != s.special.button) b->onClick.addListener([clicks] { clicks->playOneShot("click"); });
}

// The steps in the order they make objects: that order is the simulation's (Box2D's
// bodies step in it), so a new object goes where it changes nothing before it.
void buildFightScene(World& world) {
  FightSceneParts s;
  setCollisionMatrix(world);
  buildSoundAndCamera(world, s);
  buildSticks(world, s);
  s.special = buildSpecialButton(s.canvas);
  buildPanels(world, s);
  buildFighters(world, s);
  buildHudAndFollow(world, s);
  buildManager(world, s);
  buildRegistry(world, s);
  buildArenas(world, s);
  if (GameManager::Survival) buildSurvivalMode(world, s);
  // Last, so that the objects of play keep their order.
  buildHitFeedback(world, s);
  buildControlsHint(world, s);
  buildSpecialMoveLabel(s);
  clickOnEveryButton(s);
}

}  // namespace

void registerFightScene() { SceneRegistry::add(kFightScene, buildFightScene); }
