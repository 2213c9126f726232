// "MainMenu": the menu every run starts from and every fight returns to. The two
// fighters idle on their platforms; the coin balance sits top right with the settings
// and the rate-us button top left; the four mode buttons lead into the selection screen
// (weapons, map, play); the daily reward, the free-coins offer, the first start's
// control choice, the rate-us stars, the online search and the no-internet notice are
// panels over it, each opening with its card growing in.
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsCaller.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "match/GameManager.h"
#include "match/TransisionScene.h"
#include "menus/AnalyticsSwitch.h"
#include "menus/DailyRewardManager.h"
#include "menus/DailyRewards.h"
#include "menus/DailyRewardsInterface.h"
#include "menus/MainMenuController.h"
#include "menus/MapSelection.h"
#include "menus/OnlineModeHandler.h"
#include "menus/RandomSoundChanger.h"
#include "menus/ReceivedCoins.h"
#include "menus/SelectionManager.h"
#include "menus/PlayFriendPanel.h"
#include "menus/SettingPanel.h"
#include "menus/SkinBtn.h"
#include "menus/SkinNameCard.h"
#include "menus/WeaponInfoCard.h"
#include "menus/SoundMusic.h"
#include "menus/PanelSelectionHandler.h"
#include "menus/PlaySkin.h"
#include "menus/bodyPart.h"
#include "menus/buttonHandler.h"
#include "scenes/AdsPrefab.h"
#include "scenes/ArenaPictures.h"
#include "scenes/Arenas.h"
#include "scenes/FighterPrefab.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MusicLoops.h"
#include "scenes/OnlineOpponents.h"
#include "scenes/ShopPrices.h"
#include "scenes/SkinTable.h"
#include "scenes/Scenes.h"
#include "scenes/StickFigureArt.h"
#include "scenes/WeaponSlots.h"

namespace {

const Color kBackdrop = Color::hex(0x14213d);
const Color kCardEdge = Color::hex(0x0d1117, 0.95f);
const Color kCardFill = Color::hex(0x1b2433);
const Color kDim{0.02f, 0.03f, 0.06f, 0.7f};
const Color kGold = Color::hex(0xffd23f);
const Color kBlue = Color::hex(0x2d7ff9);
const Color kRed = Color::hex(0xf0433a);
const Color kGreen = Color::hex(0x38b000);
const Color kGrey = Color::hex(0x3a4454);
const Color kStrip = Color::hex(0x0d1117, 0.75f);

// Coins per day of the seven-day reward, day 1 first.
const int kDailyCoins[DailyRewards::kDays] = {50, 75, 100, 150, 200, 300, 500};
// The free-coins offer pays this for one watched advert.
constexpr int kRewardedCoins = 200;
// Number of coin images made for the reward animation; their starting points are spread evenly
// over a full turn.
constexpr int kFlyingCoins = 8;
// Where the figures stand: on the idle menu, on the selection screen, and the player's
// spot while the online search runs.
constexpr float kIdleX = 6.2f, kSelectX = 6.6f, kSearchX = 8.5f;
constexpr float kFigureY = -1.2f;
constexpr float kFigureSlideSeconds = 0.45f;
// The map strip: one picture per arena, after "random".
const std::vector<std::string>& mapNames() {
  // Filled on the first call and kept for the run. "RANDOM" takes index 0, so arena n of the table
  // is entry n + 1, and the pictures paired with these names must follow the same shift.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list = {"RANDOM"};
    for (const ArenaEntry& arena : arenaTable()) list.push_back(arena.name);
    return list;
  }();
  return names;
}
// Distance from one picture to the next along the strip. The pictures are drawn 10 narrower, which
// leaves the gap, and the chooser receives this same number, so strip and scrolling stay in step.
constexpr float kMapPictureWidth = 200;
// The menu is laid out for this frame of the world (half height, width over height);
// other screen shapes see at least all of it, as the canvas shows all of its layout.
constexpr float kViewHalfHeight = 6;
constexpr float kViewAspect = 16.0f / 9.0f;
// The platforms' centres are at -1.2 - 2.05 = -3.25 and they are 0.5 high, so their lower edge, at
// -3.5, dips slightly into the floor.
constexpr float kFloorTop = -3.4f, kFloorDepth = 30;

SpriteRef share(Sprite&& s) { return std::make_shared<const Sprite>(std::move(s)); }

// Drawn as a unit square, edge colour first and a slightly smaller fill on top; the real size
// comes from the image that shows it.
SpriteRef cardArt() {
  Sprite s("menu-card");
  s.roundedRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.06f, kCardEdge);
  s.roundedRect({-0.49f, -0.49f}, {0.49f, 0.49f}, 0.055f, kCardFill);
  return share(std::move(s));
}

SpriteRef starArt(Color fill) {
  Sprite s("star");
  std::vector<Vector2> points;
  // Ten corners, 36 degrees apart, alternate between the outer radius 0.5 and the inner 0.21,
  // which gives five points. Corner 0 is at half a turn's half, straight up.
  for (int i = 0; i < 10; ++i) {
    const float a = 3.14159265f * (0.5f + i / 5.0f);
    const float r = i % 2 == 0 ? 0.5f : 0.21f;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  s.polygon(points, fill);
  return share(std::move(s));
}

SpriteRef gearArt() {
  Sprite s("gear");
  // Eight teeth, one per 45 degrees. They begin at 0.2, inside the disc of radius 0.34 drawn
  // afterwards, so no gap shows at their roots.
  for (int i = 0; i < 8; ++i) {
    const float a = 3.14159265f * i / 4;
    s.line({0.2f * std::cos(a), 0.2f * std::sin(a)}, {0.46f * std::cos(a), 0.46f * std::sin(a)}, 0.16f,
           Color::white());
  }
  // The hub is not cut out but painted in the colour of the button strip, so the gear suits a
  // kStrip background.
  s.circle({0, 0}, 0.34f, Color::white()).circle({0, 0}, 0.14f, kStrip);
  return share(std::move(s));
}

SpriteRef giftArt() {
  Sprite s("gift");
  s.rect({-0.42f, -0.45f}, {0.42f, 0.15f}, kRed).rect({-0.48f, 0.15f}, {0.48f, 0.35f}, kRed);
  s.rect({-0.07f, -0.45f}, {0.07f, 0.35f}, kGold);
  s.circle({-0.15f, 0.42f}, 0.1f, kGold).circle({0.15f, 0.42f}, 0.1f, kGold);
  return share(std::move(s));
}

SpriteRef checkArt() {
  Sprite s("check");
  s.circle({0, 0}, 0.5f, kGreen);
  s.line({-0.24f, 0.0f}, {-0.06f, -0.2f}, 0.12f, Color::white()).line({-0.06f, -0.2f}, {0.26f, 0.22f}, 0.12f,
                                                                       Color::white());
  return share(std::move(s));
}

SpriteRef dayArt(Color fill) {
  Sprite s("day");
  s.roundedRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.12f, fill);
  return share(std::move(s));
}

// Relies on the label being the button's first child, so extra texts and icons must be added after
// it. Returns null when the button has no children, which callers that use the label at once check
// for.
Text* labelOf(Button* button) {
  Transform* t = button->transform();
  return t->childCount() > 0 ? t->child(0)->gameObject()->getComponent<Text>() : nullptr;
}

// A coloured button with a white label.
Button* menuButton(Ui::Parent parent, const std::string& name, const std::string& label, Ui::Anchors anchors,
                   Vector2 position, Vector2 size, Color color, std::function<void()> onClick = {}) {
  Button* b = Ui::createButton(parent, name, label, anchors, position, size, color, std::move(onClick));
  if (Text* t = labelOf(b)) {
    t->color = Color::white();
    // The text follows the button's height up to a cap: a height of 50 gives 21, while 90 would
    // give 37.8 and is held at 36.
    t->fontSize = std::min(size.y * 0.42f, 36.0f);
  }
  return b;
}

Image* icon(Ui::Parent parent, const std::string& name, SpriteRef sprite, Vector2 position, float size) {
  Image* i = Ui::createImage(parent, name, Ui::Anchors::center(), position, {size, size}, Color::white());
  i->sprite = std::move(sprite);
  i->preserveAspect = true;
  // Icons sit on top of buttons, so they must let a tap through to the button below.
  i->raycastTarget = false;
  return i;
}

// A panel over the menu: child 0 dims and blocks what is behind, child 1 is the card
// that grows in. Starts hidden.
struct Panel {
  // Contents are parented to the card, while activation and any panel-wide components go on the
  // root, so hiding the root hides the dimming and the card together.
  GameObject* root = nullptr;
  Image* card = nullptr;
};

// Builds the shell that the panel functions below fill. The pointers it returns refer to objects
// that belong to the world, so the struct itself can be dropped once they have been stored
// elsewhere.
Panel makePanel(Canvas* canvas, const std::string& name, Vector2 cardSize, const std::string& title) {
  Panel p;
  RectTransform* root = Ui::createRect(canvas, name, Ui::Anchors::stretch(), {0, 0}, {0, 0});
  p.root = root->gameObject();
  // Must be created before the card: the order of these two children is what puts the dimming
  // behind it.
  Ui::createPanel(root, "Dim", kDim);
  p.card = Ui::createImage(root, "Card", Ui::Anchors::center(), {0, 0}, cardSize, Color::white());
  p.card->sprite = cardArt();
  // The notices pass an empty title and write their own text on the card.
  if (!title.empty())
    Ui::createText(p.card, "Title", title, Ui::Anchors::topCenter(), {0, -52}, {cardSize.x - 40, 70}, 48, kGold);
  // Hidden before it has any contents, so what the callers add is built inside an inactive panel
  // and must be reachable through stored pointers or a search that includes inactive objects.
  p.root->setActive(false);
  return p;
}

Button* closeButton(Image* card, std::function<void()> onClick) {
  return menuButton(card, "Close", "X", Ui::Anchors::topRight(), {-44, -44}, {64, 64}, kRed, std::move(onClick));
}

// ---- The figures ----

// Sways a part of a figure around its place: breathing, a restless sword arm. The pose
// animator turns the part's resting angle.
class IdleSway : public ComponentOf<IdleSway> {
 public:
  // Largest turn to either side of the resting angle; 0 leaves just the bob and the pose.
  float degrees = 4;
  float bob = 0;  // up and down, world units
  float period = 2.4f;
  float phase = 0;
  float pose = 0;  // degrees added to the resting angle by the current pose
  // The resting place is read once. From then on update writes the rotation and position from
  // these values each frame, so another piece of code that wants to turn the part must go through
  // pose, and one that wants to move it should move a parent.
  void start() override {
    baseRotation_ = transform()->localRotation();
    basePosition_ = transform()->localPosition();
  }
  void update() override {
    // One full swing takes period seconds; phase is in radians and sets where in the swing the
    // part starts.
    const float w = std::sin(static_cast<float>(world().time().time) * 6.2831853f / period + phase);
    // Rest, pose and sway simply add up. The hand rests at -35 and sways by 8: in the "Anim1"
    // pose, which adds 18, it moves between -25 and -9 degrees.
    transform()->setLocalRotation(baseRotation_ + pose + degrees * w);
    transform()->setLocalPosition({basePosition_.x, basePosition_.y + bob * w, basePosition_.z});
  }

 private:
  float baseRotation_ = 0;
  Vector3 basePosition_;
};

// Widens the view on screens narrower than the layout's frame, so the figures stay
// where the interface around them expects them.
class MenuCameraFit : public ComponentOf<MenuCameraFit> {
 public:
  // Fits once at the start and then after each frame's updates, so a resized or rotated window is
  // picked up without an event.
  void start() override { fit(); }
  void lateUpdate() override { fit(); }

 private:
  void fit() {
    auto* cam = getComponent<Camera>();
    const float aspect = cam->aspect();
    // Keeps the visible width at least that of the layout. At 4:3 the half height becomes 6 *
    // 1.778 / 1.333 = 8, and 8 * 1.333 is again about 10.67 units of half width. At 2:1 the
    // formula gives 5.33, so the lower bound of 6 applies and the extra width just shows more. A
    // zero aspect is skipped, as it would divide by zero.
    if (aspect > 0) cam->orthographicSize = std::max(kViewHalfHeight, kViewHalfHeight * kViewAspect / aspect);
  }
};

// Fades the map pictures and names as they scroll away from the chooser's window, which does not
// clip them: a name is whole at the window's centre and gone half a name's width away.
class MapStripFade : public ComponentOf<MapStripFade> {
 public:
  // The frame to measure against. Without it the component does nothing.
  RectTransform* window = nullptr;
  std::vector<Text*> names;
  std::vector<Image*> pictures;
  // Runs after the ordinary updates, so it measures the strip where this frame's scrolling has
  // left it.
  void lateUpdate() override {
    if (!window) return;
    const UiRect frame = window->screenRect();
    // A window with no width yet would make the division below meaningless, so the colours are
    // left alone for that frame.
    if (frame.width <= 0) return;
    auto seen = [&](Component* c) {
      const float off = std::abs(c->getComponent<RectTransform>()->screenRect().center().x - frame.center().x);
      // With a window 190 wide, a picture 47.5 off centre gets an alpha of 0.5 and one 95 off gets
      // 0. The next picture along, 200 away, comes out negative and is clamped to 0.
      return std::clamp(1 - 2 * off / frame.width, 0.0f, 1.0f);
    };
    for (Text* name : names) name->color.a = seen(name);
    for (Image* picture : pictures) picture->color.a = seen(picture);
  }
  // A copy starts out with pointers into the original strip, so each is exchanged for its
  // counterpart. The loops take the elements by reference because remap has to change the vectors
  // themselves.
  void onCloned(const CloneMap& map) override {
    map.remap(window);
    for (Text*& t : names) map.remap(t);
    for (Image*& i : pictures) map.remap(i);
  }
};

struct Figure {
  GameObject* root = nullptr;
  GameObject* body = nullptr;  // the drawn figure, without its platform
  GameObject* hand = nullptr;  // holds the weapon previews
  GameObject* base = nullptr;  // the platform it stands on
  Animator* platform = nullptr;
  Animator* poses = nullptr;  // "Anim0".."Anim12"
  std::vector<GameObject*> weapons;  // one per slot, in the hand
  std::vector<bodyPart*> skin;
};
constexpr float kHeldWeaponSize = 2.4f;
constexpr float kPoseSeconds = 0.5f;

// The parts a pose turns, and the poses: degrees added to each part's resting angle.
enum PosedPart { kFrontLeg, kBackLeg, kTorso, kHead, kSwordArm, kHand, kBackArm, kPosedParts };
// Each row is the state "Anim" plus its row number, and the columns follow PosedPart, so
// reordering the enum reorders the meaning of the whole table. The first row is all zeros, which
// returns the parts to their resting angles; a row left out at the end would be zero too and look
// the same.
constexpr float kPoses[SelectionManager::kPoseCount][kPosedParts] = {
    {0, 0, 0, 0, 0, 0, 0},          // at ease
    {-6, 6, -3, 5, 22, 18, -12},    // blade up
    {5, -5, 4, -6, -28, -22, 14},   // low guard
    {-10, 10, -6, 8, 38, 26, -28},  // ready to lunge
    {4, -8, 3, 0, -10, 42, 20},     // blade over the shoulder
    {-4, 2, 6, -8, 12, -30, 30},    // pointing down
    {8, -4, -5, 10, 50, 10, -5},    // salute
    {-8, 8, 2, -4, -40, -10, 40},   // arms wide
    {3, -3, -8, 12, 30, 40, -20},   // looking up
    {-5, 10, 5, -10, -18, 5, 10},   // leaning back
    {6, -10, -4, 4, 15, -15, -35},  // back arm tucked
    {-12, 4, 8, -6, 5, 30, 25},     // wide stance
    {10, -10, 0, 6, 45, -25, 0},    // blade high, tip down
};

// A figure's parts in the order they are made: where each sits on the body, how far it is
// turned, its drawing (a limb of a length and thickness, the head of a radius, or none),
// its drawing order, how far it sways, the skin layer it wears (< 0: none) and the part
// of the poses it is.
struct FigurePart {
  enum Look { Limb, Head, Bare } look;
  Vector2 local;
  float rotation;
  float size, thickness;
  int order;
  float sway;
  int skinType;
  PosedPart posedAs;
};
const FigurePart kFigureParts[] = {
    {FigurePart::Limb, {-0.3f, -0.9f}, -18, 1.9f, 0.26f, 1, 0, kSkinMenuLeg, kBackLeg},
    {FigurePart::Limb, {0.3f, -0.9f}, 18, 1.9f, 0.26f, 1, 0, kSkinMenuLeg, kFrontLeg},
    {FigurePart::Limb, {0, 0.7f}, 0, 1.5f, 0.46f, 2, 1.5f, kSkinMenuTorso, kTorso},
    {FigurePart::Head, {0, 1.95f}, 0, 0.45f, 0, 3, 3, kSkinHead, kHead},
    {FigurePart::Limb, {0.62f, 1.55f}, -70.8f, 1.25f, 0.26f, 3, 5, kSkinMenuArm, kSwordArm},
    // The hand holds one preview per weapon slot; the selection shows one of them.
    {FigurePart::Bare, {1.2f, 1.75f}, -35, 0, 0, 4, 8, -1, kHand},
    {FigurePart::Limb, {-0.3f, 0.93f}, -35.2f, 1.05f, 0.26f, 0, 4, kSkinMenuBackArm, kBackArm},
};

SpriteRef figurePartArt(const FigurePart& part, const FighterPalette& p) {
  switch (part.look) {
    case FigurePart::Limb:
      return Art::limb(part.size, part.thickness, p.body, p.outline);
    case FigurePart::Head:
      return Art::head(part.size, p.face, p.outline);
    case FigurePart::Bare:
      break;
  }
  return nullptr;
}

// The platform the figure stands on.
void figurePlatform(World& world, Figure& f, const FighterPalette& p) {
  auto* base = world.createObject("Platform", f.root);
  f.base = base;
  base->transform()->setLocalPosition({0, -2.05f});
  auto* baseArt = base->addComponent<SpriteRenderer>();
  baseArt->sprite = Art::box({3.2f, 0.5f}, Color::hex(0x2a3b5c), p.body, 0.2f);
  baseArt->sortingOrder = 0;
}

// One weapon preview per filled slot in the hand, the first shown.
void figureWeapons(World& world, Figure& f) {
  for (int slot = 0; slot < kWeaponSlotCount && weaponSlotFilled(slot); ++slot) {
    auto* held = world.createObject(std::string(kWeaponSlotNames[slot]), f.hand);
    held->transform()->setLocalScale({kHeldWeaponSize, kHeldWeaponSize, 1});
    auto* art = held->addComponent<SpriteRenderer>();
    art->sprite = weaponSlot(slot).icon();
    art->sortingOrder = 4;
    held->setActive(slot == 0);
    f.weapons.push_back(held);
  }
}

// The body's parts from kFigureParts, each swaying and dressed from the skin table; the
// sway of each posed part goes into posed.
void figureParts(World& world, Figure& f, const FighterPalette& p, bool facingLeft, float phase,
                 IdleSway* (&posed)[kPosedParts]) {
  for (const FigurePart& part : kFigureParts) {
    auto* o = world.createObject("part", f.body);
    o->transform()->setLocalPosition(part.local);
    o->transform()->setLocalRotation(part.rotation);
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = figurePartArt(part, p);
    r->sortingOrder = part.order;
    auto* s = o->addComponent<IdleSway>();
    s->degrees = part.sway;
    s->phase = phase;
    posed[part.posedAs] = s;
    if (part.skinType >= 0) f.skin.push_back(addSkinLayer(world, o, part.skinType, true, facingLeft, p.body));
    if (part.posedAs == kHand) {
      f.hand = o;
      figureWeapons(world, f);
    }
  }
}

// The poses ease every posed part to its angle.
void figurePoses(Figure& f, IdleSway* const (&posed)[kPosedParts]) {
  f.poses = f.body->addComponent<Animator>();
  for (int i = 0; i < SelectionManager::kPoseCount; ++i) {
    std::vector<std::pair<IdleSway*, float>> targets;
    for (int k = 0; k < kPosedParts; ++k) targets.push_back({posed[k], kPoses[i][k]});
    f.poses->addState("Anim" + std::to_string(i), [targets] {
      for (auto [sway, degrees] : targets) {
        IdleSway* s = sway;
        Tweens::killTweensOf(s->gameObject());
        Tweens::floatTo([s] { return s->pose; }, [s](float v) { s->pose = v; }, degrees, kPoseSeconds)
            .setEase(Ease::QuadInOut)
            .setTarget(s->gameObject());
      }
    });
  }
}

// The platform slides the figure in for the selection screen and out for the search.
void figureSlides(Figure& f, float side) {
  f.platform = f.root->addComponent<Animator>();
  Transform* t = f.root->transform();
  auto slideTo = [t](float x) {
    return [t, x] {
      Tweens::killTweensOf(t->gameObject());
      Tweens::moveTo(t, {x, kFigureY, 0}, kFigureSlideSeconds).setEase(Ease::BackOut);
    };
  };
  f.platform->addState("Idle", slideTo(side * kIdleX));
  f.platform->addState("Right", slideTo(side * kSelectX));
  f.platform->addState("Left", slideTo(side * kSearchX));
}

Figure figure(World& world, GameObject* parent, const std::string& name, FighterPalette p, bool facingLeft,
              float phase) {
  const float side = facingLeft ? 1.0f : -1.0f;
  Figure f;
  f.root = world.createObject(name, parent);
  f.root->transform()->setPosition({side * kIdleX, kFigureY});
  figurePlatform(world, f, p);
  f.body = world.createObject("Body", f.root);
  f.body->transform()->setLocalScale({facingLeft ? -1.0f : 1.0f, 1, 1});
  auto* breathe = f.body->addComponent<IdleSway>();
  breathe->degrees = 0;
  breathe->bob = 0.06f;
  breathe->period = 2.2f;
  breathe->phase = phase;
  IdleSway* posed[kPosedParts]{};
  figureParts(world, f, p, facingLeft, phase, posed);
  figurePoses(f, posed);
  figureSlides(f, side);
  return f;
}

SkinBtn* figureTap(Canvas* canvas, const std::string& name, const Figure& f, bool isPlayer,
                   SelectionManager* selection) {
  Button* b = Ui::createButton(canvas, name, "", Ui::Anchors::center(), {0, 0}, {0, 0}, Color(1, 1, 1, 0));
  auto* tap = b->gameObject()->addComponent<SkinBtn>();
  tap->IsPlayer = isPlayer;
  tap->selection = selection;
  tap->figure = f.body;
  tap->leftOut = {f.hand};
  b->onClick.addListener([tap] { tap->OnClicked(); });
  return tap;
}

// The name of the skin a figure wears, just under its platform while the selection screen
// shows: clear of the figure's feet (and the clear button over them) and of the back button.
void nameCard(GameObject* screen, const std::string& name, const Figure& f, bool isPlayer,
              SelectionManager* selection) {
  RectTransform* place = Ui::createRect(screen, name + "Card", Ui::Anchors::center(), {0, 0}, {180, 30});
  auto* card = place->gameObject()->addComponent<SkinNameCard>();
  card->IsPlayer = isPlayer;
  card->selection = selection;
  card->platform = f.base;
  card->offset = {0, -32};  // the platform is 30 reference pixels high
  Image* plate = Ui::createImage(place, "Card", Ui::Anchors::stretch(), {0, 0}, {0, 0}, kStrip);
  plate->raycastTarget = false;
  card->card = plate->gameObject();
  card->label = Ui::createText(plate, name, "", Ui::Anchors::stretch(), {0, 0}, {0, 0}, 24, kGold);
  card->label->raycastTarget = false;
  card->label->outlineColor = Color::hex(0x05070b);
  card->label->outlineWidth = 2;
}

// ---- The settings switches ----

struct Switch {
  // The handles a settings row needs: the button takes the tap, while the animator and mark show
  // the result. Nothing here stores whether the switch is on.
  Button* button = nullptr;
  Animator* animator = nullptr;
  GameObject* mark = nullptr;  // the lit track, shown while on
};

Switch makeSwitch(Ui::Parent parent, const std::string& name, const std::string& label, float y) {
  Ui::createText(parent, name + "Label", label, Ui::Anchors::center(), {-70, y}, {300, 56}, 32, Color::white(),
                 TextAlign::Left);
  Switch s;
  s.button = Ui::createButton(parent, name, "", Ui::Anchors::center(), {190, y}, {120, 56}, kGrey);
  Image* lit = Ui::createImage(s.button, "Selected", Ui::Anchors::stretch(), {0, 0}, {0, 0}, kGreen);
  lit->raycastTarget = false;
  s.mark = lit->gameObject();
  Ui::createText(lit, "On", "ON", Ui::Anchors::center(), {-20, 0}, {60, 40}, 24, Color::white());
  Image* knob = icon(s.button, "Knob", Art::disc(0.5f, Color::white()), {-30, 0}, 46);
  s.animator = knob->gameObject()->addComponent<Animator>();
  Transform* k = knob->transform();
  auto slide = [k](float x) {
    return [k, x] {
      Tweens::killTweensOf(k->gameObject());
      Tweens::localMoveTo(k, {x, 0, 0}, 0.15f);
    };
  };
  s.animator->addState("On", slide(30));
  s.animator->addState("Off", slide(-30));
  return s;
}

// ---- The selection screen ----

// Shows the selection screen while one of its side panels is open, and the main page's
// buttons otherwise, however the panels were opened or closed.
class MenuPages : public ComponentOf<MenuPages> {
 public:
  GameObject* mainPage = nullptr;
  GameObject* selectionScreen = nullptr;
  SelectionManager* selection = nullptr;
  // Checks the panels each frame instead of being told, so code that opens or closes one needs no
  // call here. The component must sit on an object outside both pages, or hiding a page would stop
  // the checks that bring it back.
  void lateUpdate() override {
    // The panels' own flags are read on purpose: they are children of the selection screen, so a
    // test that included their parents would be false while the screen is hidden and it could
    // never open.
    const bool selecting = selection && ((selection->SkinPlayerPanel && selection->SkinPlayerPanel->activeSelf()) ||
                                         (selection->EnemySkinPanel && selection->EnemySkinPanel->activeSelf()));
    // Switches only on a difference, so the pages are not activated again each frame.
    if (selectionScreen && selectionScreen->activeSelf() != selecting) selectionScreen->setActive(selecting);
    // The main page is always the opposite of the selection screen, so equality with selecting is
    // the case that needs correcting.
    if (mainPage && mainPage->activeSelf() == selecting) mainPage->setActive(!selecting);
  }
};

// A column takes 62 + 6 = 68, so the seven columns of the weapon grid span 476.
constexpr float kCell = 62, kCellGap = 6;
constexpr int kGridColumns = 7;
constexpr float kGridY = -40;
// The skins page has fewer, bigger buttons: a face must read at phone size.
constexpr float kSkinCell = 74;
// Five columns of 74 + 6 = 80 span 400, narrower than the weapon grid.
constexpr int kSkinColumns = 5;
constexpr float kSkinGridY = -45;

// Shows one item grid at a time in the middle column: the open page's (skins or weapons)
// for the player's side, or for the opponent's while the mode has one to choose.
class SideTabs : public ComponentOf<SideTabs> {
 public:
  struct Grid {
    GameObject* grid;
    bool enemySide;
    GameObject* page;  // shown only while this page is open
  };
  std::vector<Grid> grids;
  GameObject* enemyTab = nullptr;
  Text* enemyTabLabel = nullptr;
  Text* playerTabLabel = nullptr;
  Button* playerTab = nullptr;
  Button* enemyTabButton = nullptr;
  bool enemyShown = false;
  void lateUpdate() override {
    bool enemyOpen = false;
    for (const Grid& g : grids)
      if (g.enemySide && g.grid->transform()->parent()->gameObject()->activeSelf()) enemyOpen = true;
    if (!enemyOpen) enemyShown = false;
    for (const Grid& g : grids) {
      const bool visible = g.enemySide == enemyShown && (!g.page || g.page->activeSelf());
      if (g.grid->activeSelf() != visible) g.grid->setActive(visible);
    }
    if (enemyTab && enemyTab->activeSelf() != enemyOpen) enemyTab->setActive(enemyOpen);
    // The names the fight's bars use: YOU against the CPU (survival is one person too), or two
    // numbered players.
    const bool onePerson = GameManager::OnePlayer || GameManager::Survival;
    if (enemyTabLabel) enemyTabLabel->text = onePerson ? "CPU" : "PLAYER 2";
    if (playerTabLabel) playerTabLabel->text = onePerson ? "YOU" : "PLAYER 1";
    if (playerTab) playerTab->targetGraphic->color = enemyShown ? kGrey : kBlue;
    if (enemyTabButton) enemyTabButton->targetGraphic->color = enemyShown ? kRed : kGrey;
  }
};

// Describes whose items a grid offers. The flags are copied to each button, and highlights points
// at the manager's list for that side, which collects the rings as the buttons are made.
struct ItemList {
  const char* prefix;  // button names: prefix + index
  bool isPlayer, isCpu, isTwoPlayer;
  std::vector<GameObject*>* highlights;
};

// One item button: picture, selection ring, price tag and advert badge.
buttonHandler* itemButton(RectTransform* grid, const ItemList& list, BtnType type, int index, int price, int columns,
                          float cell, SelectionManager* selection) {
  const int col = index % columns, row = index / columns;
  Button* b = Ui::createButton(grid, list.prefix + std::to_string(index), "", Ui::Anchors::topLeft(),
                               {cell / 2 + col * (cell + kCellGap), -cell / 2 - row * (cell + kCellGap)},
                               {cell, cell}, Color::hex(0x0d1117, 0.85f));
  auto* item = b->gameObject()->addComponent<buttonHandler>();
  item->BtnType = type;
  item->price = price;
  item->IsUnlockByDeafult = price == 0;
  item->IsPlayer = list.isPlayer;
  item->isCpu = list.isCpu;
  item->isTwoPlayer = list.isTwoPlayer;
  item->selection = selection;
  item->MyBtn = b;
  item->MainImage = icon(b, "Picture", nullptr, {0, 4}, cell - 12);
  Image* mark = Ui::createImage(b, "Chosen", Ui::Anchors::stretch(), {0, 0}, {0, 0}, Color::white());
  mark->sprite = Art::ring(0.5f, 0.06f, kGold);
  mark->raycastTarget = false;
  item->HighlightedImage = mark->gameObject();
  list.highlights->push_back(mark->gameObject());
  Image* tag = Ui::createImage(b, "Price", Ui::Anchors::bottomCenter(), {0, 9}, {cell - 4, 18}, kStrip);
  tag->raycastTarget = false;
  Ui::createText(tag, "Amount", std::to_string(price), Ui::Anchors::stretch(), {0, 0}, {0, 0}, 15, kGold);
  item->PriceTag = tag->gameObject();
  // Small and pushed into the corner: larger, it hid the heads and tips of the pictures.
  Image* ad = Ui::createImage(b, "Ad", Ui::Anchors::topRight(), {-8, -7}, {22, 16}, Color::white());
  ad->sprite = Art::adBadge();
  ad->raycastTarget = false;
  item->AdIcon = ad->gameObject();
  return item;
}

// One button per filled weapon slot, in slot order, so a button's position is its slot.
GameObject* weaponGrid(GameObject* panel, SelectionManager* selection, const ItemList& list) {
  // The prefix names both the grid and its buttons, so it should differ between lists. The area is
  // laid out for three rows of seven, 21 weapons; the position of a cell does not depend on it.
  RectTransform* grid = Ui::createRect(panel, std::string(list.prefix) + "Grid", Ui::Anchors::center(), {0, kGridY},
                                       {kGridColumns * (kCell + kCellGap), 3 * (kCell + kCellGap)});
  for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
    if (!weaponSlotFilled(slot)) {
      // A gap would shift every later button onto another slot's unlock key.
      Log::error("Weapon slot " + std::to_string(slot) + " is empty: the weapon list stops before it");
      // Ends the loop instead of skipping the slot, so the grid never has holes.
      break;
    }
    itemButton(grid, list, BtnType::Weapon, slot, kWeaponPrices[slot], kGridColumns, kCell, selection);
  }
  return grid->gameObject();
}

// One button per skin of the table, in its order.
GameObject* skinGrid(GameObject* panel, SelectionManager* selection, const ItemList& list) {
  // Rounds up to whole rows: 12 skins in 5 columns would give (12 + 4) / 5 = 3.
  const int rows = (kSkinCount + kSkinColumns - 1) / kSkinColumns;
  RectTransform* grid =
      Ui::createRect(panel, std::string(list.prefix) + "Grid", Ui::Anchors::center(), {0, kSkinGridY},
                     {kSkinColumns * (kSkinCell + kCellGap), rows * (kSkinCell + kCellGap)});
  for (int skin = 0; skin < kSkinCount; ++skin)
    itemButton(grid, list, BtnType::PlayerSkin, skin, kSkinPrices[skin], kSkinColumns, kSkinCell, selection);
  return grid->gameObject();
}

struct SelectionScreen {
  GameObject* root = nullptr;
  Button* blueSide = nullptr;  // the tabs that show each side's lists
  Button* redSide = nullptr;
};

struct SelectionPages {
  GameObject* skins = nullptr;
  GameObject* weapons = nullptr;
};

// The two pages and their tabs; each time the screen opens, the skins page is first.
SelectionPages selectionPages(RectTransform* root, MainMenuController* menu) {
  SelectionPages pages;
  pages.skins = Ui::createRect(root, "SkinsPage", Ui::Anchors::stretch(), {0, 0}, {0, 0})->gameObject();
  pages.weapons = Ui::createRect(root, "WeaponsPage", Ui::Anchors::stretch(), {0, 0}, {0, 0})->gameObject();
  menu->selectionPanels = {pages.skins, pages.weapons};
  Sprite tabShape("tab");
  tabShape.roundedRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.12f, kBlue);
  const SpriteRef tabArt = share(std::move(tabShape));
  auto tab = [&](const std::string& name, const std::string& label, float x) {
    Button* b = menuButton(root, name, label, Ui::Anchors::topCenter(), {x, -150}, {200, 60}, Color::white());
    Image* image = b->getComponent<Image>();
    image->sprite = tabArt;
    return b;
  };
  Button* skinsTab = tab("SkinsTab", "SKINS", -110);
  Button* weaponsTab = tab("WeaponsTab", "WEAPONS", 110);
  skinsTab->selectedColor = Color(0.7f, 0.85f, 1, 1);
  menu->skinSelectionBtn = skinsTab;
  for (Button* b : {skinsTab, weaponsTab}) {
    auto* handler = b->gameObject()->addComponent<PanelSelectionHandler>();
    handler->selectionPanels = {pages.skins, pages.weapons};
    handler->skinBtn = b == skinsTab;
    handler->currentBtn = b->getComponent<Image>();
    handler->otherBtn = (b == skinsTab ? weaponsTab : skinsTab)->getComponent<Image>();
    const int page = b == skinsTab ? 0 : 1;
    b->onClick.addListener([handler, page] { handler->SelectPanel(page); });
  }
  pages.weapons->setActive(false);
  return pages;
}

// The side panels, each with a skin grid and a weapon grid per list, and the tabs of the
// two sides; the middle column shows the open page's grid of the side whose tab is lit.
SideTabs* selectionSides(RectTransform* root, SelectionManager* selection, const SelectionPages& pages,
                         SelectionScreen& screen) {
  auto sidePanel = [&](const std::string& name) {
    return Ui::createRect(root, name, Ui::Anchors::stretch(), {0, 0}, {0, 0})->gameObject();
  };
  auto* tabs = root->gameObject()->addComponent<SideTabs>();
  auto lists = [&](GameObject* panel, const ItemList& skins, const ItemList& weapons, bool enemySide) {
    tabs->grids.push_back({skinGrid(panel, selection, skins), enemySide, pages.skins});
    tabs->grids.push_back({weaponGrid(panel, selection, weapons), enemySide, pages.weapons});
  };
  selection->SkinPlayerPanel = sidePanel("SkinPlayerPanel");
  lists(selection->SkinPlayerPanel, {"PlayerSkin", true, false, false, &selection->PlayerSkinBtnHighlight},
        {"PlayerWeapon", true, false, false, &selection->playerWeaponBtnHighlight}, false);
  selection->singleEnemySkinPanel = sidePanel("singleEnemySkinPanel");
  lists(selection->singleEnemySkinPanel, {"CpuSkin", false, true, false, &selection->cpuEnemySkinBtnHighlight},
        {"CpuWeapon", false, true, false, &selection->cpuEnemyWeaponBtnHighlight}, true);
  selection->EnemySkinPanel = sidePanel("EnemySkinPanel");
  lists(selection->EnemySkinPanel, {"BlueSkin", true, false, true, &selection->playerEnemySkin},
        {"BlueWeapon", true, false, true, &selection->playerEnemyWeapon}, false);
  lists(selection->EnemySkinPanel, {"RedSkin", false, false, false, &selection->EnemySkinBtnHighlight},
        {"RedWeapon", false, false, false, &selection->enemyWeaponBtnHighlight}, true);
  // A clear gap between the two sides' tabs for the "VS" laid over it.
  tabs->playerTab = menuButton(root, "BlueSide", "BLUE", Ui::Anchors::center(), {-137, 105}, {180, 50}, kBlue,
                               [tabs] { tabs->enemyShown = false; });
  tabs->enemyTabButton = menuButton(root, "RedSide", "CPU", Ui::Anchors::center(), {137, 105}, {180, 50}, kGrey,
                                    [tabs] { tabs->enemyShown = true; });
  tabs->enemyTab = tabs->enemyTabButton->gameObject();
  tabs->enemyTabLabel = labelOf(tabs->enemyTabButton);
  tabs->playerTabLabel = labelOf(tabs->playerTab);
  screen.blueSide = tabs->playerTab;
  screen.redSide = tabs->enemyTabButton;
  return tabs;
}

// The weapon the lit side's figure holds, named with a line on how it plays, in the band
// just over the side tabs; both lines shrink to fit a narrow screen.
void weaponInfoCard(RectTransform* root, SelectionManager* selection, SideTabs* tabs) {
  auto* info = root->gameObject()->addComponent<WeaponInfoCard>();
  info->selection = selection;
  info->title = Ui::createText(root, "WeaponName", "", Ui::Anchors::center(), {0, 163}, {760, 24}, 22, kGold);
  info->plays = Ui::createText(root, "WeaponPlays", "", Ui::Anchors::center(), {0, 141}, {760, 20}, 17,
                               Color::white());
  for (Text* t : {info->title, info->plays}) {
    t->raycastTarget = false;
    t->outlineColor = Color::hex(0x05070b);
    t->outlineWidth = 2;
  }
  ComponentRef<SideTabs> lit(tabs);
  info->opponentShown = [lit] { return lit && lit->enemyShown; };
}

// The shared offer for the locked item tapped last: its price in coins, or an advert.
void selectionOffer(RectTransform* root, SelectionManager* selection) {
  Button* buy = menuButton(root, "BuyItem", "BUY", Ui::Anchors::bottomCenter(), {120, 165}, {220, 56}, kGold);
  if (Text* t = labelOf(buy)) {
    t->getComponent<RectTransform>()->setAnchoredPosition({-50, 0});
    t->color = Color::hex(0x0d1117);
  }
  Ui::createText(buy, "Price", "0", Ui::Anchors::center(), {50, 0}, {110, 50}, 28, Color::hex(0x0d1117));
  Button* watch = menuButton(root, "WatchAdItem", "FREE WITH AD", Ui::Anchors::bottomCenter(), {-120, 165},
                             {220, 56}, kGreen);
  // The label stands right of the video mark, which would otherwise cover its first letter.
  if (Text* t = labelOf(watch)) {
    t->fontSize = 22;
    t->getComponent<RectTransform>()->setAnchoredPosition({18, 0});
  }
  addRewardedBadge(watch, Ui::Anchors::center(), {-88, 0}, {34, 24});
  // Where BUY stands, while the balance falls short: how many coins are missing.
  Image* need = Ui::createImage(root, "NeedCoins", Ui::Anchors::bottomCenter(), {120, 165}, {220, 56}, kStrip);
  need->raycastTarget = false;
  Text* needLabel = Ui::createText(need, "NeedCoinsLabel", "", Ui::Anchors::stretch(), {0, 0}, {0, 0}, 24, kGold);
  need->gameObject()->setActive(false);
  selection->needCoinsNote = need->gameObject();
  selection->needCoinsLabel = needLabel;
  selection->buyItemBtn = buy;
  selection->watchAdBtn = watch;
}

// The strip of arena pictures behind the chooser's window, each with its name on a plate.
void mapStripPictures(RectTransform* strip, MapStripFade* fade, SelectionManager* selection) {
  for (size_t i = 0; i < mapNames().size() && i < selection->mapSprites.size(); ++i) {
    Image* picture = Ui::createImage(strip, "MapPicture" + std::to_string(i), Ui::Anchors::point(0, 0.5f),
                                     {kMapPictureWidth * i, 0}, {kMapPictureWidth - 10, 100}, Color::white());
    picture->sprite = selection->mapSprites[i];
    picture->raycastTarget = false;
    fade->pictures.push_back(picture);
    Image* plate = Ui::createImage(picture, "Plate", Ui::Anchors::topCenter(), {0, -14}, {kMapPictureWidth - 10, 28},
                                   kStrip);
    plate->raycastTarget = false;
    fade->pictures.push_back(plate);
    fade->names.push_back(Ui::createText(plate, mapNames()[i], mapNames()[i], Ui::Anchors::stretch(), {0, 0}, {0, 0},
                                         20, kGold));
  }
}

// The map chooser: a strip of arena pictures scrolling behind a window, and the arrows.
void mapChooser(World& world, RectTransform* root, MainMenuController* menu, SelectionManager* selection) {
  selection->mapSprites = mapPictures(world);
  Image* maps = Ui::createImage(root, "MapSelection", Ui::Anchors::bottomCenter(), {0, 72}, {420, 112}, kStrip);
  Image* window = Ui::createImage(maps, "MapWindow", Ui::Anchors::center(), {0, 0}, {kMapPictureWidth - 10, 100},
                                  Color(1, 1, 1, 0.3f));
  window->raycastTarget = false;
  RectTransform* strip = Ui::createRect(window, "mapContent", Ui::Anchors::point(0.5f, 0.5f), {0, 0},
                                        {kMapPictureWidth * mapNames().size(), 104});
  // The strip's origin is the window's centre: picture i sits at i widths along it.
  strip->setPivot({0, 0.5f});
  auto* fade = maps->gameObject()->addComponent<MapStripFade>();
  fade->window = window->getComponent<RectTransform>();
  mapStripPictures(strip, fade, selection);
  menu->mapContent = strip;
  auto* chooser = maps->gameObject()->addComponent<MapSelection>();
  chooser->MainImage = window;
  chooser->strip = strip;
  chooser->pictureWidth = kMapPictureWidth;
  menuButton(maps, "MapLeft", "<", Ui::Anchors::point(0, 0.5f), {44, 0}, {72, 96}, kGrey,
             [chooser] { chooser->ChangeMap(false); });
  menuButton(maps, "MapRight", ">", Ui::Anchors::point(1, 0.5f), {-44, 0}, {72, 96}, kGrey,
             [chooser] { chooser->ChangeMap(true); });
  menu->mapSelectionPanel = maps->gameObject();
  selection->mapSelectionPanel = maps->gameObject();
}

// Play, and back to the menu.
void selectionExits(RectTransform* root, MainMenuController* menu, SelectionManager* selection) {
  Button* play = menuButton(root, "Play", "PLAY", Ui::Anchors::bottomRight(), {-150, 70}, {220, 90}, kGreen,
                            [menu] { menu->LoadScene(kFightScene); });
  selection->PlayBtn = play->gameObject();
  // Leaving the selection for the menu is a pause between screens: an interstitial's place
  // (shown only once the advert gap is over).
  menuButton(root, "Back", "BACK", Ui::Anchors::bottomLeft(), {130, 70}, {180, 80}, kGrey, [menu, selection] {
    menu->CloseTopPanel();
    selection->PlyInterstital("Selection_Back");
  });
}

SelectionScreen buildSelectionScreen(World& world, Canvas* canvas, MainMenuController* menu,
                                     SelectionManager* selection) {
  SelectionScreen screen;
  RectTransform* root = Ui::createRect(canvas, "SelectionScreen", Ui::Anchors::stretch(), {0, 0}, {0, 0});
  screen.root = root->gameObject();
  root->gameObject()->addComponent<AdsCaller>()->hideSmallBanner = true;
  const SelectionPages pages = selectionPages(root, menu);
  SideTabs* tabs = selectionSides(root, selection, pages, screen);
  weaponInfoCard(root, selection, tabs);
  selectionOffer(root, selection);
  mapChooser(world, root, menu, selection);
  selectionExits(root, menu, selection);
  return screen;
}

// ---- The panels ----

void buildControlPanel(Canvas* canvas, MainMenuController* menu) {
  Panel p = makePanel(canvas, "ControllPanel", {700, 440}, "CHOOSE YOUR CONTROLS");
  // Makes one option. The flag picks what a tap saves, how the sketch is laid out and which of the
  // menu's lists gets the tick, so the tick always matches the option that was saved.
  auto choice = [&](const std::string& name, const std::string& label, float x, bool withButton) {
    Button* b = menuButton(p.card, name, label, Ui::Anchors::center(), {x, 10}, {300, 160}, kGrey,
                           [menu, withButton] { menu->SaveControlles(withButton); });
    if (Text* t = labelOf(b)) {
      t->fontSize = 28;
      t->getComponent<RectTransform>()->setAnchoredPosition({0, -50});
    }
    // Alone, the stick is centred; with the special button it moves to -50 and the orange disc
    // stands at 60.
    icon(b, "Stick", Art::ring(0.5f, 0.1f, Color::white()), {withButton ? -50.0f : 0.0f, 20}, 70);
    if (withButton) icon(b, "Special", Art::disc(0.5f, Color::hex(0xff6b00)), {60, 20}, 50);
    Image* mark = icon(b, "Chosen", checkArt(), {125, 55}, 44);
    (withButton ? menu->AttackActive : menu->JoystickActive).push_back(mark->gameObject());
  };
  choice("ControlWithEffect", "STICK + SPECIAL", -165, true);
  choice("ControlJoystickOnly", "STICK ONLY", 165, false);
  GameObject* panel = p.root;
  // Only hides the panel: the choice itself was passed on when its button was tapped.
  menuButton(p.card, "ControlOk", "OK", Ui::Anchors::bottomCenter(), {0, 60}, {200, 70}, kGreen,
             [panel] { panel->setActive(false); });
  menu->ControllPanel = panel;
}

void buildRateUsPanel(Canvas* canvas, MainMenuController* menu) {
  Panel p = makePanel(canvas, "RateUsPanel", {640, 400}, "ENJOYING THE FIGHTS?");
  Ui::createText(p.card, "Ask", "Tap the stars to rate us", Ui::Anchors::center(), {0, 70}, {560, 44}, 30);
  // Stars stand 100 apart from -200 to 200. Their names count from 1, but FillStars receives the
  // index from 0, which is also the star's place in rateUsStarImages.
  for (int i = 0; i < 5; ++i) {
    Button* star = Ui::createButton(p.card, "Star" + std::to_string(i + 1), "", Ui::Anchors::center(),
                                    {-200.0f + 100 * i, -5}, {86, 86}, Color::white(),
                                    [menu, i] { menu->FillStars(i); });
    Image* image = star->getComponent<Image>();
    image->sprite = starArt(Color::white());
    image->preserveAspect = true;
    menu->rateUsStarImages.push_back(image);
  }
  menuButton(p.card, "RateLater", "LATER", Ui::Anchors::bottomCenter(), {-120, 60}, {200, 70}, kGrey,
             [menu] { menu->OpenRateUsPanel(false); });
  menuButton(p.card, "RateSubmit", "RATE", Ui::Anchors::bottomCenter(), {120, 60}, {200, 70}, kGreen,
             [menu] { menu->RateUs(); });
  menu->rateUsPanelObj = p.root;
}

void buildDailyRewardPanels(World& world, Canvas* canvas, MainMenuController* menu) {
  Panel p = makePanel(canvas, "DailyRewardPanel", {1040, 470}, "DAILY REWARD");
  auto* timing = p.root->addComponent<DailyRewards>();
  auto* display = p.root->addComponent<DailyRewardsInterface>();
  display->dailyRewards = timing;
  auto* days = p.root->addComponent<DailyRewardManager>();
  days->dailyRewards = timing;
  days->dailyRewardInterface = display;
  days->claimRewardButtonColor = dayArt(Color::hex(0x245c2a));
  days->notClaimRewardButtonColor = dayArt(Color::hex(0x2f3a4d));
  for (int i = 0; i < DailyRewards::kDays; ++i) {
    days->rewardsForYou.push_back({"DAY " + std::to_string(i + 1), kDailyCoins[i]});
    Button* day = Ui::createButton(p.card, "Day" + std::to_string(i + 1), "", Ui::Anchors::center(),
                                   {-426.0f + 142 * i, -20}, {130, 230}, Color::white());
    day->getComponent<Image>()->sprite = days->notClaimRewardButtonColor;
    // The first child is the label the timing writes its count-down into.
    Ui::createText(day, "Status", "24 : 00 : 00", Ui::Anchors::bottomCenter(), {0, 28}, {126, 36}, 19);
    Ui::createText(day, "Day", "DAY " + std::to_string(i + 1), Ui::Anchors::topCenter(), {0, -26}, {126, 40}, 26,
                   kGold);
    icon(day, "Coin", Art::coin(0.5f), {0, 18}, 62);
    Ui::createText(day, "Coins", std::to_string(kDailyCoins[i]), Ui::Anchors::center(), {0, -34}, {126, 36}, 28,
                   kGold);
    // On the coin's corner, clear of the "DAY n" title.
    Image* mark = icon(day, "Claimed", checkArt(), {36, 44}, 36);
    mark->gameObject()->setActive(false);
    day->interactable = false;
    days->claimRewardButtons.push_back(day);
    days->claimedImg.push_back(mark->gameObject());
  }
  closeButton(p.card, [menu] { menu->OpenDailyRewardPanel(false); });
  menu->dailyRewardPanelObj = p.root;

  Panel given = makePanel(canvas, "DailyRewardGivenPanel", {620, 340}, "REWARD");
  icon(given.card, "Gift", giftArt(), {0, 30}, 90);
  menu->dailyRewardGivenText =
      Ui::createText(given.card, "GivenText", "", Ui::Anchors::center(), {0, -45}, {580, 50}, 32, Color::white());
  menuButton(given.card, "GivenOk", "OK", Ui::Anchors::bottomCenter(), {0, 55}, {200, 70}, kGreen,
             [menu] { menu->OpenDailyRewardGivenPanel(false); });
  menu->dailyRewardedGivenPanelObj = given.root;
  (void)world;
}

void buildRewardedCoinsPanel(Canvas* canvas, MainMenuController* menu) {
  Panel p = makePanel(canvas, "RewardedCoinsPanel", {600, 380}, "FREE COINS");
  icon(p.card, "Coin", Art::coin(0.5f), {-150, 20}, 90);
  // The amount shown and the amount passed to the controller come from the same constant, so the
  // promise and the payment cannot drift apart.
  Ui::createText(p.card, "Offer", "+" + std::to_string(kRewardedCoins), Ui::Anchors::center(), {40, 20}, {260, 80},
                 64, kGold);
  Ui::createText(p.card, "Ask", "Watch a short video", Ui::Anchors::center(), {0, -50}, {540, 40}, 28);
  Button* watch = menuButton(p.card, "WatchAd", "WATCH", Ui::Anchors::bottomCenter(), {0, 60}, {240, 76}, kGreen,
                             [menu] { menu->GiveRewardedCoins(kRewardedCoins); });
  addRewardedBadge(watch, Ui::Anchors::center(), {-92, 0}, {34, 24});
  closeButton(p.card, [menu] { menu->OpenRewardedCoinsPanel(false); });
  menu->rewardedCoinsPanelObj = p.root;
}

void buildNotices(Canvas* canvas, MainMenuController* menu) {
  // This notice has no button, so code has to close it again.
  Panel offline = makePanel(canvas, "NoInternetPanel", {560, 170}, "");
  Ui::createText(offline.card, "Text", "NO INTERNET CONNECTION", Ui::Anchors::center(), {0, 0}, {520, 60}, 36, kRed);
  menu->noInternetPanelObj = offline.root;

  // The search: a spinning mark, then the opponent found, three seconds in.
  Panel search = makePanel(canvas, "PlayerSearchingPanel", {760, 300}, "");
  // Searching and found are two layers over the same card area. Just one should be visible at a
  // time, which is why the found layer is switched off at the end of this function.
  RectTransform* loading = Ui::createRect(search.card, "showLoading", Ui::Anchors::stretch(), {0, 0}, {0, 0});
  Ui::createText(loading, "Title", "SEARCHING FOR AN OPPONENT", Ui::Anchors::topCenter(), {0, -52}, {720, 70}, 40,
                 kGold);
  Image* spinner = icon(loading, "Spinner", Art::ring(0.5f, 0.12f, kGold), {0, -20}, 80);
  // One turn in 1.2 seconds, repeated without end. The linear ease keeps the speed constant; any
  // other would make the ring slow down and speed up at each turn.
  Tweens::localRotateTo(spinner->transform(), -360, 1.2f).setEase(Ease::Linear).setLoops(-1);
  RectTransform* found = Ui::createRect(search.card, "enemyPlayer", Ui::Anchors::stretch(), {0, 0}, {0, 0});
  Ui::createText(found, "Title", "OPPONENT FOUND", Ui::Anchors::topCenter(), {0, -52}, {720, 70}, 40, kGreen);
  Image* picture = Ui::createImage(found, "onlinePlayerImage", Ui::Anchors::center(), {-170, -25}, {130, 130},
                                   Color::white());
  Text* name = Ui::createText(found, "currentPlayerName", " ", Ui::Anchors::center(), {125, -25}, {390, 70}, 46,
                              Color::white(), TextAlign::Left);
  auto* opponent = search.root->addComponent<OnlineModeHandler>();
  opponent->showLoading = loading->gameObject();
  opponent->enemyPlayer = found->gameObject();
  opponent->onlinePlayerImage = picture;
  opponent->currentPlayerName = name;
  // Copies the pointer as it is now, so the menu must have been given its selection manager before
  // this function runs.
  opponent->selection = menu->selection;
  // Pictures and names come from the same source as two parallel lists.
  opponent->onlinePlayers = onlineOpponents().pictures;
  opponent->playerNames = onlineOpponents().names;
  found->gameObject()->setActive(false);
  menu->playerSearchingPanel = search.root;
}

struct SettingsPanel {
  GameObject* root = nullptr;
  // Returned so that the caller can tell these three buttons apart when it adds the click sound to
  // the others.
  Switch sound, music, effect;
};

SettingsPanel buildSettingsPanel(Canvas* canvas, MainMenuController* menu, SoundMusic* switches) {
  SettingsPanel s;
  Panel p = makePanel(canvas, "SettingsPanel", {620, 500}, "SETTINGS");
  s.root = p.root;
  s.sound = makeSwitch(p.card, "SoundSwitch", "SOUND", 125);
  s.music = makeSwitch(p.card, "MusicSwitch", "MUSIC", 55);
  icon(p.card, "SoundIcon", Art::soundIcon(), {-252, 125}, 44);
  icon(p.card, "MusicIcon", Art::musicIcon(), {-252, 55}, 44);
  s.effect = makeSwitch(p.card, "EffectSwitch", "SPECIAL BUTTON", -15);
  Switch analytics = makeSwitch(p.card, "AnalyticsSwitch", "ANALYTICS", -85);
  s.sound.button->onClick.addListener([switches] { switches->SetSoundSetting(true); });
  s.music.button->onClick.addListener([switches] { switches->SetMusicSetting(true); });
  s.effect.button->onClick.addListener([switches] { switches->SetEffectBtn(true); });
  auto* recording = analytics.button->gameObject()->addComponent<AnalyticsSwitch>();
  recording->Image = analytics.animator;
  recording->SelectedImage = analytics.mark;
  analytics.button->onClick.addListener([switches, recording] {
    recording->Toggle();
    switches->PlayButtonSound();
  });
  menuButton(p.card, "PrivacyPolicy", "PRIVACY POLICY", Ui::Anchors::bottomCenter(), {0, 60}, {320, 64}, kGrey,
             [menu] { menu->OpenPrivacyPolicy(); });
  GameObject* panel = p.root;
  closeButton(p.card, [menu, panel] { menu->OpenPanel(panel, false); });
  // The banner stays at the bottom, below the card: at the top it covered the title, the
  // coin box and the panel's close button.
  auto* onOpen = p.root->addComponent<SettingPanel>();
  onOpen->SoundImage = s.sound.animator;
  onOpen->MusicImage = s.music.animator;
  switches->SoundImage = s.sound.animator;
  switches->MusicImage = s.music.animator;
  switches->EffectImage = s.effect.animator;
  switches->SelectedSoundImage = s.sound.mark;
  switches->SelectedMusicImage = s.music.mark;
  switches->SelectedEffectImage = s.effect.mark;
  menu->otherPanels.push_back(p.root);
  return s;
}

// Playing a friend on another device: HOST or JOIN, then that side's page.
GameObject* buildPlayFriendPanel(Canvas* canvas, MainMenuController* menu) {
  const Vector2 cardSize{960, 600};
  Panel p = makePanel(canvas, "PlayFriendPanel", cardSize, "PLAY A FRIEND");
  auto* friends = p.root->addComponent<PlayFriendPanel>();
  GameObject* panel = p.root;
  closeButton(p.card, [menu, panel] { menu->OpenPanel(panel, false); });
  auto page = [&](const std::string& name) {
    RectTransform* r = Ui::createRect(p.card, name, Ui::Anchors::stretch(), {0, 0}, {0, 0});
    return r;
  };

  RectTransform* choose = page("FriendChoose");
  menuButton(choose, "FriendHost", "HOST", Ui::Anchors::center(), {-180, 20}, {300, 130}, kBlue,
             [friends] { friends->Host(); });
  menuButton(choose, "FriendJoin", "JOIN", Ui::Anchors::center(), {180, 20}, {300, 130}, kRed,
             [friends] { friends->OpenJoin(); });
  Ui::createText(choose, "FriendHint", "Both devices on the same network", Ui::Anchors::center(), {0, -110},
                 {800, 40}, 28);

  RectTransform* host = page("FriendHostPage");
  Ui::createText(host, "HostAsk", "Your friend joins this device at", Ui::Anchors::center(), {0, 110}, {800, 40}, 30);
  friends->hostAddress = Ui::createText(host, "HostAddress", "", Ui::Anchors::center(), {0, 40}, {900, 70}, 48, kGold);

  RectTransform* join = page("FriendJoinPage");
  Ui::createText(join, "JoinFound", "Games on this network", Ui::Anchors::center(), {0, 170}, {800, 36}, 28);
  for (int i = 0; i < PlayFriendPanel::kListedGames; ++i) {
    Button* game = menuButton(join, "FriendGame" + std::to_string(i + 1), "-", Ui::Anchors::center(),
                              {0, 118.0f - 58 * i}, {760, 50}, kGrey, [friends, i] { friends->JoinListed(i); });
    Text* label = labelOf(game);
    label->fontSize = 26;
    game->gameObject()->setActive(false);
    friends->gameButtons.push_back(game);
    friends->gameLabels.push_back(label);
  }
  Image* field = Ui::createImage(join, "AddressField", Ui::Anchors::center(), {-110, -115}, {540, 64},
                                 Color::hex(0x1a2238));
  field->raycastTarget = false;
  Ui::createText(field, "AddressHint", "or type the address:", Ui::Anchors::topLeft(), {140, 18}, {280, 30}, 20);
  friends->typedAddress = Ui::createText(field, "TypedAddress", "", Ui::Anchors::center(), {0, 0}, {520, 56}, 32);
  menuButton(join, "FriendJoinTyped", "JOIN", Ui::Anchors::center(), {290, -115}, {200, 64}, kGreen,
             [friends] { friends->JoinTyped(); });

  friends->status = Ui::createText(p.card, "FriendStatus", "", Ui::Anchors::bottomCenter(), {90, 100}, {640, 36}, 26);
  for (RectTransform* back : {host, join})
    menuButton(back, "FriendBack", "BACK", Ui::Anchors::bottomLeft(), {130, 60}, {180, 70}, kGrey,
               [friends] { friends->ShowChoice(); });
  friends->choosePage = choose->gameObject();
  friends->hostPage = host->gameObject();
  friends->joinPage = join->gameObject();
  friends->ShowChoice();
  menu->otherPanels.push_back(p.root);
  return p.root;
}

// Escape (the back key) with nothing left to close asks before the game ends.
void buildQuitPanel(Canvas* canvas, MainMenuController* menu) {
  Panel p = makePanel(canvas, "QuitPanel", {560, 300}, "QUIT?");
  Ui::createText(p.card, "Ask", "Leave the game?", Ui::Anchors::center(), {0, 10}, {500, 44}, 30);
  GameObject* panel = p.root;
  menuButton(p.card, "QuitStay", "STAY", Ui::Anchors::bottomCenter(), {-120, 60}, {200, 70}, kGrey,
             [menu, panel] { menu->OpenPanel(panel, false); });
  menuButton(p.card, "QuitYes", "QUIT", Ui::Anchors::bottomCenter(), {120, 60}, {200, 70}, kRed,
             [menu] { menu->world().requestQuit(); });
  // A medium rectangle in the bottom-left corner while the player decides; the card moves
  // right, clear of it (on a 720-high screen it reaches past the middle).
  p.root->addComponent<AdsCaller>()->ShowRectBanner = true;
  // The card is 560 wide, so at 330 its left edge lies at 330 - 280 = 50, just right of the
  // screen's centre.
  p.card->getComponent<RectTransform>()->setAnchoredPosition({330, 0});
  menu->quitPanel = p.root;
  menu->otherPanels.push_back(p.root);
}

// ---- The main page ----

GameObject* buildMainPage(Canvas* canvas, MainMenuController* menu, Button** friendButton) {
  RectTransform* page = Ui::createRect(canvas, "MainPage", Ui::Anchors::stretch(), {0, 0}, {0, 0});
  // Five modes in a column kept clear of the advert banner along the bottom.
  const Vector2 size{340, 70};
  menuButton(page, "OnePlayer", "1 PLAYER", Ui::Anchors::center(), {0, 140}, size, kBlue,
             [menu] { menu->PlaySingleMode(); });
  Button* two = menuButton(page, "TwoPlayers", "2 PLAYERS", Ui::Anchors::center(), {0, 60}, size, kRed,
                           [menu] { menu->PlayMultiplayer(); });
  menu->MutliplayerBtn = two->getComponent<Image>();
  menu->MutltiplayerText = labelOf(two);
  menu->Unlockcolor = Color::white();
  menuButton(page, "Survival", "SURVIVAL", Ui::Anchors::center(), {0, -20}, size, Color::hex(0x9b5de5),
             [menu] { menu->PlaySurvivalMode(); });
  menuButton(page, "Online", "ONLINE", Ui::Anchors::center(), {0, -100}, size, Color::hex(0x00a6a6),
             [menu] { menu->PlayOnlineMode(); });
  *friendButton = menuButton(page, "PlayFriend", "PLAY A FRIEND", Ui::Anchors::center(), {0, -180}, size,
                             Color::hex(0xe07a00));

  // A narrow column under the settings, kept to the top: at 4:3 the blue platform comes close to the
  // screen's left edge, and the bottom strip is the advert banner's.
  Button* daily = menuButton(page, "DailyReward", "", Ui::Anchors::topLeft(), {72, -175}, {110, 100}, kStrip,
                             [menu] { menu->OpenDailyRewardPanel(true); });
  icon(daily, "Gift", giftArt(), {0, 12}, 56);
  Ui::createText(daily, "Label", "DAILY", Ui::Anchors::bottomCenter(), {0, 16}, {106, 30}, 22);
  Button* free = menuButton(page, "FreeCoins", "", Ui::Anchors::topLeft(), {72, -290}, {110, 100}, kStrip,
                            [menu] { menu->OpenRewardedCoinsPanel(true); });
  icon(free, "Coin", Art::coin(0.5f), {0, 12}, 52);
  Ui::createText(free, "Label", "FREE", Ui::Anchors::bottomCenter(), {0, 16}, {106, 30}, 22);
  return page->gameObject();
}

// What the menu's steps hand on to the later ones, filled in the order they run.
struct MenuParts {
  Button* friendButton = nullptr;  // PLAY A FRIEND, wired to its panel once that is built
  GameObject* figures = nullptr;
  Figure blue, red;
  SoundSource* click = nullptr;
  SoundSource* music = nullptr;
  Canvas* canvas = nullptr;
  GameObject* menuObject = nullptr;
  MainMenuController* menu = nullptr;
  SelectionManager* selection = nullptr;
  SoundMusic* switches = nullptr;
  Button* settings = nullptr;
};

void buildMenuCamera(World& world) {
  auto* cameraObject = world.createObject("Main Camera");
  cameraObject->setTag("MainCamera");
  auto* cam = cameraObject->addComponent<Camera>();
  cam->orthographicSize = kViewHalfHeight;
  cam->backgroundColor = kBackdrop;
  cameraObject->addComponent<MenuCameraFit>();
}

// Sound: the click source and the music, a loop picked at random.
void buildMenuSound(World& world, MenuParts& m) {
  m.click = world.createObject("ButtonSound")->addComponent<SoundSource>();
  m.click->setClip("click");
  auto* musicObject = world.createObject("MenuMusic");
  m.music = musicObject->addComponent<SoundSource>();
  m.music->loop = true;
  m.music->playOnAwake = true;
  m.music->volume = MusicLoops::kMusicVolume;
  auto* tracks = musicObject->addComponent<RandomSoundChanger>();
  tracks->BgSounds = MusicLoops::menuLoops();
  tracks->Source = m.music;
  // The fight's loops are made while the menu shows, so the fight's music starts with it.
  for (const ClipPtr& loop : MusicLoops::fightLoops()) world.audio().prepare(loop);
}

// The figures on their platforms, and the floor they stand on.
void buildMenuFigures(World& world, MenuParts& m) {
  m.figures = world.createObject("MenuFigures");
  m.blue = figure(world, m.figures, "PlayerOnPlatform", bluePalette(), false, 0);
  m.red = figure(world, m.figures, "EnemyOnPlatform", redPalette(), true, 1.7f);
  auto* floor = world.createObject("Floor");
  // Its top edge is where the platforms stand; it reaches far down for tall screens.
  floor->transform()->setPosition({0, kFloorTop - kFloorDepth / 2});
  auto* floorArt = floor->addComponent<SpriteRenderer>();
  floorArt->sprite = Art::box({40, kFloorDepth}, Color::hex(0x2a3b5c), Color::hex(0x1a2238), 0.1f);
  floorArt->sortingOrder = -1;
}

// The canvas, the menu's controller and the selection, wired to the figures.
void buildMenuControllers(World& world, MenuParts& m) {
  m.canvas = Ui::createCanvas(world, "Canvas");
  m.canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
  m.menuObject = world.createObject("MainMenuController");
  MainMenuController* menu = m.menu = m.menuObject->addComponent<MainMenuController>();
  SelectionManager* selection = m.selection = world.createObject("SelectionManager")->addComponent<SelectionManager>();
  menu->selection = selection;
  menu->player = m.figures;
  menu->playerOnPlatform = m.blue.root;
  menu->enemyPlayerOnPlatform = m.red.root;
  selection->PlayerPlatformAnim = m.blue.platform;
  selection->EnemyPlatformAnim = m.red.platform;
  selection->enemyPlayerCharacter = m.red.root;
  selection->playerWeapons = m.blue.weapons;
  selection->enemyWeapons = m.red.weapons;
  selection->PlayerSkin = m.blue.skin;
  selection->EnemySkin = m.red.skin;
  selection->SkinData = &skinTable();
  selection->BtnSprites = skinPictures();
  selection->PlayerAnim = m.blue.poses;
  selection->EnemyAnim = m.red.poses;
  for (int slot = 0; slot < kWeaponSlotCount && weaponSlotFilled(slot); ++slot)
    selection->weaponBtnSprites.push_back(Art::sticker(weaponSlot(slot).icon()));
}

// The title, the main page and the selection screen, with the figures' taps and names.
void buildMenuScreens(World& world, MenuParts& m) {
  // The figures take taps through clear buttons kept over them, first in the canvas so that
  // every other element lies above them.
  SkinBtn* blueTap = figureTap(m.canvas, "PlayerFigure", m.blue, true, m.selection);
  SkinBtn* redTap = figureTap(m.canvas, "EnemyFigure", m.red, false, m.selection);

  Text* title = Ui::createText(m.canvas, "Title", "STICK FIGHT", Ui::Anchors::topCenter(), {0, -70}, {640, 100}, 84);
  title->outlineColor = Color::hex(0x05070b);
  title->outlineWidth = 4;
  title->shadowColor = Color(0, 0, 0, 0.5f);
  title->shadowOffset = {0, -7};
  GameObject* mainPage = buildMainPage(m.canvas, m.menu, &m.friendButton);
  SelectionScreen screen = buildSelectionScreen(world, m.canvas, m.menu, m.selection);
  Text* versus = Ui::createText(screen.root, "Versus", "VS", Ui::Anchors::center(), {0, 105}, {60, 50}, 40, kGold);
  m.selection->EnemyPlayer = versus->gameObject();
  nameCard(screen.root, "PlayerSkinName", m.blue, true, m.selection);
  nameCard(screen.root, "EnemySkinName", m.red, false, m.selection);
  blueTap->sideTab = screen.blueSide;
  redTap->sideTab = screen.redSide;
  blueTap->mapSelection = redTap->mapSelection = m.menu->mapSelectionPanel;
  auto* pages = m.menuObject->addComponent<MenuPages>();
  pages->mainPage = mainPage;
  pages->selectionScreen = screen.root;
  pages->selection = m.selection;
}

// The top strip: settings and rate-us on the left, the balance on the right, and the
// coins that fly in after a reward, spread over the middle of the screen at the start.
void buildTopStrip(MenuParts& m) {
  MainMenuController* menu = m.menu;
  m.switches = m.menuObject->addComponent<SoundMusic>();
  m.switches->_audio = m.click;
  m.switches->_BgSource = m.music;
  m.settings = menuButton(m.canvas, "Settings", "", Ui::Anchors::topLeft(), {60, -55}, {80, 80}, kStrip);
  icon(m.settings, "Gear", gearArt(), {0, 0}, 56);
  Button* rate = menuButton(m.canvas, "RateUs", "", Ui::Anchors::topLeft(), {155, -55}, {80, 80}, kStrip,
                            [menu] { menu->OpenRateUsPanel(true); });
  icon(rate, "Star", starArt(kGold), {0, 0}, 56);
  menu->rateUsButton = rate->gameObject();
  Image* coins = Ui::createImage(m.canvas, "Coins", Ui::Anchors::topRight(), {-140, -55}, {230, 64}, kStrip);
  icon(coins, "Coin", Art::coin(0.5f), {-80, 0}, 46);
  menu->coinsText = Ui::createText(coins, "UserCoins", "0", Ui::Anchors::center(), {22, 0}, {160, 60}, 36, kGold);
  for (int i = 0; i < kFlyingCoins; ++i) {
    const float a = 6.2831853f * i / kFlyingCoins;
    Image* coin = icon(coins, "FlyingCoin", Art::coin(0.5f),
                       {-480 + 110 * std::cos(a), -300 + 80 * std::sin(a)}, 44);
    coin->gameObject()->addComponent<ReceivedCoins>()->finalPos = {-80, 0};
    coin->gameObject()->setActive(false);
    menu->coinsAnimation.push_back(coin);
  }
}

// The panels over the menu; the settings button opens its own. Every button clicks but the
// sound and music switches, which click by themselves, and a purchase's coin sounds play on
// the click source, so the sound switch silences them too.
void buildMenuPanels(World& world, MenuParts& m) {
  MainMenuController* menu = m.menu;
  buildControlPanel(m.canvas, menu);
  buildRateUsPanel(m.canvas, menu);
  buildDailyRewardPanels(world, m.canvas, menu);
  buildRewardedCoinsPanel(m.canvas, menu);
  buildNotices(m.canvas, menu);
  buildQuitPanel(m.canvas, menu);
  GameObject* friendPanel = buildPlayFriendPanel(m.canvas, menu);
  m.friendButton->onClick.addListener([menu, friendPanel] { menu->OpenPanel(friendPanel, true); });
  SettingsPanel settingsPanel = buildSettingsPanel(m.canvas, menu, m.switches);
  GameObject* settingsRoot = settingsPanel.root;
  m.settings->onClick.addListener([menu, settingsRoot] { menu->OpenPanel(settingsRoot, true); });

  SoundMusic* switches = m.switches;
  for (Button* b : world.findObjectsOfType<Button>(true)) {
    if (b == settingsPanel.sound.button || b == settingsPanel.music.button || b == settingsPanel.effect.button)
      continue;
    b->onClick.addListener([switches] { switches->PlayButtonSound(); });
  }
  for (buttonHandler* item : world.findObjectsOfType<buttonHandler>(true)) item->coinSource = m.click;
}

// Every visit to the menu opens out of black.
void buildMenuFade(Canvas* canvas) {
  Image* fade = Ui::createPanel(canvas, "TransisionScene", Color::black());
  fade->raycastTarget = false;
  auto* t = fade->gameObject()->addComponent<TransisionScene>();
  t->Transparent = 1;
  t->SpeedTrans = 0.04f;
}

}  // namespace

void buildMainMenu(World& world) {
  MenuParts m;
  buildMenuCamera(world);
  buildMenuSound(world, m);
  buildMenuFigures(world, m);
  buildMenuControllers(world, m);
  buildMenuScreens(world, m);
  buildTopStrip(m);
  buildMenuPanels(world, m);
  buildMenuFade(m.canvas);
}
