// "GamePlayNew": the duel. Two ragdoll fighters in a plain arena, the fight camera,
// the sticks, the special-effect button, the health bars and the result panel.
#include <memory>
#include <vector>
#include <string>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/SoundBank.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "engine/WorldText.h"
#include "fighter/CameraHud.h"
#include "fighter/JoyStick.h"
#include "fighter/KeyboardStick.h"
#include "fighter/PlayerDirection.h"
#include "fighter/cameraDualJoystick.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"
#include "match/barre.h"
#include "scenes/FighterPrefab.h"
#include "scenes/Scenes.h"
#include "scenes/StickFigureArt.h"
#include "weapons/Sword.h"

namespace {

constexpr float kStartCameraSize = 11.69f;
constexpr float kGroundTop = -5.5f;
constexpr float kArenaHalfWidth = 26.0f;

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
  // Over-touched parts pass through everything but the arena.
  for (int layer : {kFirstFighterLayer, kFirstWeaponLayer, kSecondFighterLayer, kSecondWeaponLayer, kPassThroughLayer})
    physics.setLayerCollision(kPassThroughLayer, layer, false);
}

GameObject* solid(World& world, const std::string& name, const std::string& tag, int layer, Vector2 centre,
                  Vector2 size, SpriteRef sprite, int sortingOrder = 0) {
  auto* o = world.createObject(name);
  o->setTag(tag);
  o->setLayer(layer);
  o->transform()->setPosition(centre);
  o->addComponent<BoxCollider>()->setSize(size);
  if (sprite) {
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = sortingOrder;
  }
  return o;
}

void decor(World& world, const std::string& name, Vector2 at, SpriteRef sprite, int sortingOrder) {
  auto* o = world.createObject(name);
  o->transform()->setPosition(at);
  auto* r = o->addComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = sortingOrder;
}

void buildArena(World& world) {
  // Sky bands, far hills and the stadium's edge, all behind the fighters.
  Sprite sky("sky");
  const unsigned bands[] = {0x14213d, 0x1b2a4a, 0x233559, 0x2c4068, 0x364c77};
  for (int i = 0; i < 5; ++i)
    sky.rect({-60, 40.0f - 10.0f * i}, {60, 50.0f - 10.0f * i}, Color::hex(bands[i]));
  sky.rect({-60, -20}, {60, 0}, Color::hex(0x364c77));
  decor(world, "Sky", {0, 0}, std::make_shared<Sprite>(std::move(sky)), -100);

  Sprite hills("hills");
  for (int i = -6; i <= 6; ++i)
    hills.circle({i * 7.5f, kGroundTop - 2.0f}, 6.5f + 1.5f * ((i + 7) % 3), Color::hex(0x2a3b5c));
  decor(world, "Hills", {0, 0}, std::make_shared<Sprite>(std::move(hills)), -90);

  Sprite lights("lights");
  for (int i = -3; i <= 3; ++i) {
    float x = i * 12.0f;
    lights.rect({x - 0.12f, kGroundTop}, {x + 0.12f, 14}, Color::hex(0x1a2238));
    lights.roundedRect({x - 1.2f, 14}, {x + 1.2f, 15.2f}, 0.2f, Color::hex(0x1a2238));
    lights.circle({x, 14.6f}, 0.45f, Color::hex(0xfff1c1, 0.9f));
    lights.circle({x, 14.6f}, 1.3f, Color::hex(0xfff1c1, 0.12f));
  }
  decor(world, "Floodlights", {0, 0}, std::make_shared<Sprite>(std::move(lights)), -80);

  // The ground, with a painted centre line.
  Sprite ground("ground");
  ground.rect({-kArenaHalfWidth - 30, -40}, {kArenaHalfWidth + 30, 0}, Color::hex(0x3b2f2f));
  ground.rect({-kArenaHalfWidth - 2, -0.45f}, {kArenaHalfWidth + 2, 0}, Color::hex(0x6a994e));
  ground.rect({-kArenaHalfWidth - 2, -0.55f}, {kArenaHalfWidth + 2, -0.45f}, Color::hex(0x386641));
  for (float x = -kArenaHalfWidth; x < kArenaHalfWidth; x += 3.2f)
    ground.rect({x, -2.4f}, {x + 1.4f, -1.9f}, Color::hex(0x4a3b3b));
  ground.rect({-0.08f, -0.45f}, {0.08f, 0}, Color::hex(0xf2e8cf, 0.6f));
  auto* sol = solid(world, "sol", "sol", kGroundLayer, {0, kGroundTop - 2}, {2 * kArenaHalfWidth + 4, 4}, nullptr);
  auto* groundArt = sol->addComponent<SpriteRenderer>();
  groundArt->sprite = std::make_shared<Sprite>(std::move(ground));
  groundArt->sortingOrder = -10;
  sol->transform()->setPosition({0, kGroundTop});
  sol->getComponent<BoxCollider>()->setOffset({0, -2});
  sol->getComponent<Collider>()->setFriction(0.8f);

  // Bouncy wedges in the corners throw back whoever is pressed into them.
  for (float side : {-1.0f, 1.0f}) {
    auto* bumper = world.createObject("rebond");
    bumper->setTag("rebond");
    bumper->setLayer(kGroundLayer);
    bumper->transform()->setPosition({side * kArenaHalfWidth, kGroundTop});
    std::vector<Vector2> wedge = {{0, 0}, {-side * 3.2f, 0}, {0, 3.2f}};
    auto* shape = bumper->addComponent<PolygonCollider>();
    shape->setPoints(wedge);
    shape->setBounciness(0.8f);
    auto* art = bumper->addComponent<SpriteRenderer>();
    Sprite wedgeArt("bumper");
    wedgeArt.polygon(wedge, Color::hex(0xff006e));
    wedgeArt.polygon({{-side * 0.35f, 0.35f}, {-side * 2.45f, 0.35f}, {-side * 0.35f, 2.45f}}, Color::hex(0xff5fa2));
    art->sprite = std::make_shared<Sprite>(std::move(wedgeArt));
    art->sortingOrder = -4;
  }

  Color wall = Color::hex(0x22283a), wallEdge = Color::hex(0x0f1320);
  solid(world, "mur", "mur", 0, {-kArenaHalfWidth - 1, 8}, {2, 30}, Art::box({2, 30}, wall, wallEdge, 0.2f), -5);
  solid(world, "mur", "mur", 0, {kArenaHalfWidth + 1, 8}, {2, 30}, Art::box({2, 30}, wall, wallEdge, 0.2f), -5);
  solid(world, "mur", "mur", 0, {0, 23}, {2 * kArenaHalfWidth + 4, 2}, Art::box({2 * kArenaHalfWidth + 4, 2}, wall, wallEdge, 0.2f), -5);
}

// A stick: the background disc and its knob, in a screen corner.
JoyStick* buildStick(Canvas* canvas, const std::string& name, bool rightSide) {
  Ui::Anchors corner = rightSide ? Ui::Anchors::bottomRight() : Ui::Anchors::bottomLeft();
  Image* bg = Ui::createImage(canvas, name, corner, {rightSide ? -190.0f : 190.0f, 180}, {250, 250},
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
  stick->joystickStaysInFixedPosition = rightSide;
  // Accents on the four sides light up as the knob is pushed towards them.
  const char* names[4] = {"TensionLeft", "TensionRight", "TensionUp", "TensionDown"};
  Vector2 offsets[4] = {{-118, 0}, {118, 0}, {0, 118}, {0, -118}};
  Image* accents[4];
  for (int i = 0; i < 4; ++i) {
    accents[i] = Ui::createImage(area, names[i], Ui::Anchors::center(), offsets[i], {26, 26}, Color(1, 1, 1, 0.25f));
    Sprite dot("accent");
    dot.circle({0, 0}, 0.5f, Color::white());
    accents[i]->sprite = std::make_shared<Sprite>(std::move(dot));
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
HealthBar buildHealthBar(World& world, GameObject* hud, bool second, const std::string& label) {
  const float width = 9, height = 0.6f;
  const float sign = second ? -1.0f : 1.0f;
  HealthBar h;
  h.root = world.createObject(second ? "EnemyBar" : "PlayerBar", hud);
  h.root->transform()->setLocalPosition({second ? 19.6f : -19.6f, 10.0f});
  auto* frame = h.root->addComponent<SpriteRenderer>();
  Sprite frameArt("bar-frame");
  Vector2 a{std::min(0.0f, sign * width) - 0.18f, -height * 0.5f - 0.18f};
  Vector2 b{std::max(0.0f, sign * width) + 0.18f, height * 0.5f + 0.18f};
  frameArt.roundedRect(a, b, 0.25f, Color::hex(0x0d1117, 0.85f));
  frameArt.roundedRect(a + Vector2{0.1f, 0.1f}, b - Vector2{0.1f, 0.1f}, 0.18f, Color::hex(0x3d0e12));
  frame->sprite = std::make_shared<Sprite>(std::move(frameArt));
  frame->sortingOrder = 50;

  auto* fillObject = world.createObject(second ? "EnemyHealth" : "PlayerHealth", h.root);
  auto* fill = fillObject->addComponent<SpriteRenderer>();
  Sprite fillArt("bar-fill");
  Color c = second ? redPalette().body : bluePalette().body;
  fillArt.rect({std::min(0.0f, sign * width), -height * 0.5f}, {std::max(0.0f, sign * width), height * 0.5f}, c);
  fillArt.rect({std::min(0.0f, sign * width), height * 0.1f}, {std::max(0.0f, sign * width), height * 0.5f},
               Color(1, 1, 1, 0.25f));
  fill->sprite = std::make_shared<Sprite>(std::move(fillArt));
  fill->sortingOrder = 51;
  h.bar = fillObject->addComponent<barre>();
  h.bar->playerOne = second;

  // The two labels flash up whenever the health changes.
  auto makeLabel = [&](const std::string& name, Color colour, float y) {
    auto* o = world.createObject(name, h.root);
    o->transform()->setLocalPosition({0, y});
    auto* r = o->addComponent<SpriteRenderer>();
    Sprite plate("bar-label");
    Vector2 from{std::min(0.0f, sign * width), -0.09f}, to{std::max(0.0f, sign * width), 0.09f};
    plate.roundedRect(from, to, 0.08f, colour);
    r->sprite = std::make_shared<Sprite>(std::move(plate));
    r->sortingOrder = 52;
    return r;
  };
  h.bar->TexteVert = makeLabel("TexteVert", Color::hex(0x80ed99), height * 0.5f + 0.45f);
  h.bar->TexteRouge = makeLabel("TexteRouge", Color::hex(0xff4d6d), -height * 0.5f - 0.45f);

  auto* name = world.createObject("Name", h.root);
  name->transform()->setLocalPosition({sign * 0.2f, -1.35f});
  auto* text = name->addComponent<WorldText>();
  text->text = label;
  text->characterSize = 0.75f;
  text->alignment = second ? TextAlign::Right : TextAlign::Left;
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

ResultPanel buildResultPanel(Canvas* canvas) {
  ResultPanel r;
  Image* dim = Ui::createPanel(canvas, "GameCompletePanel", Color(0.02f, 0.03f, 0.06f, 0.62f));
  r.panel = dim->gameObject();
  Image* card = Ui::createImage(dim, "Card", Ui::Anchors::center(), {0, 10}, {620, 420}, Color::white());
  Sprite cardArt("card");
  cardArt.roundedRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.06f, Color::hex(0x0d1117, 0.95f));
  cardArt.roundedRect({-0.49f, -0.49f}, {0.49f, 0.49f}, 0.055f, Color::hex(0x1b2433));
  card->sprite = std::make_shared<Sprite>(std::move(cardArt));
  r.title = Ui::createText(card, "LevelCompleteText", "", Ui::Anchors::topCenter(), {0, -80}, {600, 100}, 78);

  Image* coinBox = Ui::createImage(card, "displayCoins", Ui::Anchors::center(), {0, 0}, {330, 76},
                                   Color::hex(0x0d1117, 0.9f));
  r.coins = coinBox->gameObject();
  Image* coinIcon = Ui::createImage(coinBox, "Coin", Ui::Anchors::point(0, 0.5f), {44, 0}, {54, 54}, Color::white());
  coinIcon->sprite = Art::coin(0.5f);
  r.coinsText = Ui::createText(coinBox, "displayCoinsText", "0", Ui::Anchors::center(), {24, 0}, {220, 70}, 44,
                               Color::hex(0xffd23f));
  r.givenText = Ui::createText(card, "coinsGivenText", "", Ui::Anchors::center(), {0, -62}, {300, 50}, 36,
                               Color::hex(0x80ed99));

  auto reload = [canvas] { canvas->world().loadScene("GamePlayNew"); };
  Button* home = Ui::createButton(card, "Home", "", Ui::Anchors::bottomCenter(), {-110, 80}, {150, 90},
                                  Color::hex(0x2d7ff9), reload);
  Image* homeIcon = Ui::createImage(home, "Icon", Ui::Anchors::center(), {0, 0}, {64, 64}, Color::white());
  homeIcon->sprite = Art::homeIcon();
  homeIcon->raycastTarget = false;
  Button* again = Ui::createButton(card, "Rematch", "", Ui::Anchors::bottomCenter(), {110, 80}, {150, 90},
                                   Color::hex(0x38b000), reload);
  Image* againIcon = Ui::createImage(again, "Icon", Ui::Anchors::center(), {0, 0}, {64, 64}, Color::white());
  againIcon->sprite = Art::replayIcon();
  againIcon->raycastTarget = false;
  r.panel->setActive(false);
  return r;
}

void buildFightScene(World& world) {
  setCollisionMatrix(world);
  buildArena(world);

  // Sound sources: the shared one for weapons, the manager's for results.
  auto* soundEffect = world.createObject("SoundEffect");
  soundEffect->addComponent<SoundSource>();

  auto* cameraObject = world.createObject("Main Camera");
  cameraObject->setTag("MainCamera");
  cameraObject->transform()->setPosition({0, 1, -10});
  auto* camera = cameraObject->addComponent<Camera>();
  camera->orthographicSize = kStartCameraSize;
  camera->backgroundColor = Color::hex(0x14213d);
  cameraObject->addComponent<SoundSource>();

  // The interface.
  Canvas* canvas = Ui::createCanvas(world, "Canvas");
  JoyStick* stick1 = buildStick(canvas, "JoyStick", false);
  JoyStick* stick2 = buildStick(canvas, "JoyStick 2", true);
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

  Button* special = Ui::createButton(canvas, "SpecicalBtn", "", Ui::Anchors::bottomRight(), {-150, 170}, {150, 150},
                                     Color::white());
  Sprite specialArt("special");
  specialArt.circle({0, 0}, 0.5f, Color::hex(0xff6b00)).circle({0, 0}, 0.43f, Color::hex(0xffb703));
  special->getComponent<Image>()->sprite = std::make_shared<Sprite>(std::move(specialArt));
  special->getComponent<Image>()->preserveAspect = true;
  Image* icon = Ui::createImage(special, "icon", Ui::Anchors::center(), {0, 0}, {96, 96}, Color::white());
  icon->raycastTarget = false;
  Image* cooldown = Ui::createImage(special, "EffectbtnFillImage", Ui::Anchors::center(), {0, 0}, {150, 150},
                                    Color(0, 0, 0, 0.55f));
  cooldown->type = Image::Type::Filled;
  cooldown->fillAmount = 0;
  cooldown->raycastTarget = false;
  Sprite round("round");
  round.circle({0, 0}, 0.5f, Color::white());
  cooldown->sprite = std::make_shared<Sprite>(std::move(round));
  ResultPanel result = buildResultPanel(canvas);

  // The fighters.
  FighterParts first = buildFighter(world, {false, {-7, kGroundTop + 1.95f}, stick1});
  FighterParts second = buildFighter(world, {true, {7, kGroundTop + 1.95f}, stick2});

  auto* hud = world.createObject("Hud", cameraObject);
  hud->transform()->setLocalPosition({0, 0, 10});
  auto* hudScale = hud->addComponent<CameraHud>();
  hudScale->cam = camera;
  hudScale->referenceSize = kStartCameraSize;
  HealthBar firstBar = buildHealthBar(world, hud, false, "PLAYER");
  HealthBar secondBar = buildHealthBar(world, hud, true, GameManager::OnePlayer ? "CPU" : "PLAYER 2");
  connectFighters(first, second, firstBar.bar, secondBar.bar);
  for (FighterParts* f : {&first, &second})
    if (auto* sword = f->weapons[kSwordIndex]->getComponent<Sword>()) sword->DirPlayer = f->steering;

  auto* follow = cameraObject->addComponent<cameraDualJoystick>();
  follow->Joueur = first.bout;
  follow->Joueur2 = second.bout;
  follow->cam = camera;
  follow->tailleCamera = kStartCameraSize;

  // The match manager and the registry.
  auto* managerObject = world.createObject("GameManager");
  managerObject->setTag("GameManager");
  auto* manager = managerObject->addComponent<GameManager>();
  manager->source = managerObject->addComponent<SoundSource>();
  SoundBank& bank = SoundBank::builtin();
  manager->CoupArme = manager->CoupArme2 = manager->CoupArme3 = bank.get("clash");
  manager->CoupStickman1 = manager->CoupStickman2 = manager->CoupStickman3 = bank.get("hit");
  manager->YouWinSound = bank.get("win");
  manager->YouLoseSound = bank.get("lose");
  manager->BodyColor = {redPalette().body, Color::hex(0x9b5de5), Color::hex(0x00bbf9)};
  manager->indicator = first.indicator;
  second.indicator->setActive(false);
  manager->PlayerHeathBar = firstBar.bar;
  manager->EnemyhealthBar = secondBar.bar;
  manager->GameCompletePanel = result.panel;
  manager->displayCoins = result.coins;
  manager->displayCoinsText = result.coinsText;
  manager->coinsGivenText = result.givenText;
  manager->LevelCompleteText = result.title;
  manager->EndEffect = buildEndEffect(world);
  manager->SpecicalBtn = special;
  manager->EffectbtnFillImage = cooldown;
  manager->icon = icon;
  manager->Player = first.steering;
  manager->Enemy = second.steering;

  auto* registryObject = world.createObject("AllFindGameObjects");
  auto* registry = registryObject->addComponent<AllFindGameObjects>();
  registry->GamplayCamera = cameraObject;
  registry->SoundEffect = soundEffect;
  registry->TeteAllFaces = first.head;
  registry->Tete3EnemyFaces = second.head;
  registry->PlayerBout = first.bout;
  registry->EnemyBout = second.bout;
  registry->Player = first.root;
  registry->Enemy = second.root;
  registry->PlayerGuns = first.weapons;
  registry->EnemyGuns = second.weapons;
}

}  // namespace

void registerFightScene() { SceneRegistry::add("GamePlayNew", buildFightScene); }
