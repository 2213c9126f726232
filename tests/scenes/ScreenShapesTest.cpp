// Every interface element of the menu and the fight, whole on screen and clear of the
// others, on the screens a phone game meets: 4:3 tablets, 16:9, 19.5:9 and 21:9 phones,
// held either way up, and after a resize in the middle of a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/AdOverlay.h"
#include "engine/platform/Letterbox.h"
#include "engine/render/DrawBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/VisibleUi.h"
#include "match/barre.h"
#include "keys/ProgressKeys.h"
#include "scenes/Arenas.h"
#include "scenes/FighterPrefab.h"
#include "scenes/MenuSceneFixture.h"
#include "keys/WeaponSlot.h"

namespace {

struct Shape {
  const char* name;
  int w, h;  // the window, in pixels
};

const std::vector<Shape> kShapes = {
    {"4:3", 1024, 768},       {"16:9", 1280, 720},        {"19.5:9", 2340, 1080}, {"21:9", 2520, 1080},
    {"small 4:3", 800, 600},  {"portrait 3:4", 768, 1024}, {"portrait 9:16", 720, 1280},
    {"portrait 9:19.5", 1080, 2340}, {"portrait 500x700", 500, 700}, {"32:9", 3840, 1080},
};

bool inside(const GameObject* inner, const GameObject* outer) {
  for (const Transform* t = inner->transform(); t; t = t->parent())
    if (t->gameObject() == outer) return true;
  return false;
}

class ScreenShapesTest : public MenuSceneFixture {
 protected:
  void setScreen(const Shape& shape) {
    GameViewport v = letterbox(shape.w, shape.h);
    screen = {static_cast<float>(v.w), static_cast<float>(v.h)};
    world.graphics().setBackend(makeNullBackend(screen));
    world.input().setScreenSize(screen);
  }

  // Buttons and labels: whole on screen, and no two sharing area unless one holds the
  // other. Images inside panels are backdrops, so only what a player reads or presses.
  void expectWholeAndClear(const std::string& state) {
    SCOPED_TRACE(state);
    world.runFrame(0.02f);
    std::vector<VisibleUiElement> shown;
    for (VisibleUiElement& e : visibleUiElements(world)) {
      // A backdrop over the whole screen (a panel's dim) covers everything drawn before it.
      const bool coversScreen = e.rect.x <= 0.5f && e.rect.y <= 0.5f && e.rect.width >= screen.x - 1 &&
                                e.rect.height >= screen.y - 1;
      if (e.kind == VisibleUiElement::Kind::Image && coversScreen && e.graphic && e.graphic->raycastTarget)
        shown.clear();
      else if (e.kind != VisibleUiElement::Kind::Image)
        shown.push_back(e);
    }
    ASSERT_FALSE(shown.empty());
    for (size_t i = 0; i < shown.size(); ++i) {
      const VisibleUiElement& a = shown[i];
      EXPECT_TRUE(isWhollyOnScreen(a.rect, screen, 1.0f))
          << a.path << " at " << a.rect.x << "," << a.rect.y << " " << a.rect.width << "x" << a.rect.height << " on "
          << screen.x << "x" << screen.y;
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const VisibleUiElement& b = shown[j];
        if (inside(a.object, b.object) || inside(b.object, a.object)) continue;
        EXPECT_LT(overlapArea(a.rect, b.rect), 1.0f) << a.path << " and " << b.path;
      }
    }
  }

  // The menu's corner buttons keep clear of the platforms the figures stand on, which the
  // world draws under the interface (the figures' parts sway, the platforms hold still).
  void expectButtonsClearOfPlatforms() {
    const Camera* cam = Camera::main(world);
    ASSERT_NE(cam, nullptr);
    for (const char* figure : {"PlayerOnPlatform", "EnemyOnPlatform"}) {
      const Vector3 at = world.find(figure)->transform()->child(0)->position();  // its platform
      // At least a platform's thickness (0.5) apart.
      constexpr float kHalfWidth = 1.6f + 0.5f, kHalfHeight = 0.25f + 0.5f;
      const Vector2 lo = cam->worldToScreen({at.x - kHalfWidth, at.y - kHalfHeight});
      const Vector2 hi = cam->worldToScreen({at.x + kHalfWidth, at.y + kHalfHeight});
      const UiRect platform{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
      for (const char* button : {"DailyReward", "FreeCoins"})
        EXPECT_LT(overlapArea(platform, world.find(button)->getComponent<RectTransform>()->screenRect()), 1.0f)
            << button << " on " << figure << "'s platform";
    }
  }

  // The menu shows the advert banner along the bottom, and it stays up into the fight:
  // nothing a player presses, sticks included, sits under it.
  UiRect bottomBanner() const {
    const AdSize size{AdSize::kFullWidth, 60};  // the anchored banner on a wide screen, the tallest
    const auto [lo, hi] = AdScreenLayout{screen}.bannerRect(size, AdPosition::Bottom);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  void expectButtonsClearOfTheBanner(std::initializer_list<const char*> sticks = {}) {
    const UiRect banner = bottomBanner();
    for (const VisibleUiElement& e : visibleUiElements(world)) {
      if (e.kind != VisibleUiElement::Kind::Button) continue;
      EXPECT_LT(overlapArea(banner, e.rect), 1.0f) << e.path << " under the banner";
    }
    for (const char* stick : sticks) {
      GameObject* found = world.find(stick);
      ASSERT_NE(found, nullptr) << stick;
      EXPECT_LT(overlapArea(banner, found->getComponent<RectTransform>()->screenRect()), 1.0f)
          << stick << " under the banner";
    }
  }

  // A fighter as seen on screen: its body parts' centres, padded by half a unit (the
  // parts' reach from their centres).
  UiRect fighterOnScreen(const char* root) {
    const Camera* cam = Camera::main(world);
    const CameraView view = cam->view(screen);
    std::vector<Vector2> points;
    for (const Transform* part : world.find(root)->transform()->children()) {
      const int layer = part->gameObject()->layer();
      if (part->gameObject()->activeInHierarchy() && (layer == kFirstFighterLayer || layer == kSecondFighterLayer))
        points.push_back(view.worldToScreen(part->position().xy()));
    }
    if (points.empty()) return {};
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 p : points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float pad = 0.5f * view.pixelsPerUnit();
    return {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
  }

  Vector2 screen;
};

TEST_F(ScreenShapesTest, MenuAndFightAreWholeAndClearOnEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    setScreen(shape);
    openPlainMenu();
    run(1.0f);
    expectWholeAndClear("menu");
    expectButtonsClearOfPlatforms();
    expectButtonsClearOfTheBanner();
    escape();
    run(0.5f);
    expectWholeAndClear("asked before quitting");
    escape();
    ASSERT_TRUE(press("OnePlayer"));
    run(1.0f);
    expectWholeAndClear("skin and map choice");
    ASSERT_TRUE(press("WeaponsTab"));
    run(0.2f);
    expectWholeAndClear("weapon and map choice");
    ASSERT_TRUE(press("Play"));
    run(4.0f);
    ASSERT_EQ(world.sceneName(), kFightScene);
    expectWholeAndClear("fight");
    expectButtonsClearOfTheBanner({"JoyStick"});
    ASSERT_TRUE(press("pauseBtn"));
    expectWholeAndClear("paused");
  }
}

// The shop's note of the coins missing beside its advert offer, and survival's game-over
// card with its four buttons, on every shape.
TEST_F(ScreenShapesTest, TheShopsNoteAndSurvivalsCardAreWholeAndClearOnEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    setScreen(shape);
    PreferenceStore::global().setInt("AddCoins", 10);
    openPlainMenu();
    ASSERT_TRUE(press("Survival"));
    run(1.0f);
    ASSERT_TRUE(press("WeaponsTab"));
    run(0.2f);
    ASSERT_TRUE(press("PlayerWeapon15"));  // 1200 coins
    ASSERT_TRUE(shown("NeedCoins"));
    expectWholeAndClear("an item the coins do not cover");
    ASSERT_TRUE(press("PlayerWeapon0"));
    ASSERT_TRUE(press("Play"));
    run(4.0f);
    ASSERT_EQ(world.sceneName(), kFightScene);
    GameManager::instance->PlayerHeathBar->setHp(0);
    run(3.0f);
    ASSERT_TRUE(shown("PlayAgain"));
    expectWholeAndClear("survival's game over");
  }
}

// The first fight ever, on every arena, one person's and two people's: the countdown's
// digit and the controls' hints are clear of the coin box and the other labels, and the
// hints of the bottom banner and of both fighters through the countdown.
TEST_F(ScreenShapesTest, TheCountdownAndTheFirstFightsHintsStandClearOnEveryShape) {
  GameManager::Survival = false;
  GameManager::OnlineMode = false;
  GameManager::UseEffectBtn = true;
  MapSelection::IsRandom = false;
  const int arenas = static_cast<int>(arenaTable().size());
  for (bool onePlayer : {true, false}) {
    GameManager::OnePlayer = onePlayer;
    for (const Shape& shape : kShapes) {
      for (int arena = 1; arena <= arenas; ++arena) {
        SCOPED_TRACE(std::string(onePlayer ? "one player, " : "two players, ") + shape.name + ", arena " +
                     std::to_string(arena));
        setScreen(shape);
        ProgressKeys::ControlsHintShown.set(0);
        // The scythe's move has one of the longest names the special button shows.
        SelectionManager::SelectedPlayerWeapon = kScytheSlot;
        ProgressKeys::SpecialMoveShown(kScytheSlot).set(0);
        SelectionManager::SelectedMapIndex = arena;
        world.loadSceneNow(kFightScene);
        run(0.3f);
        ASSERT_TRUE(world.find("3")) << "the countdown's first digit";
        expectWholeAndClear("the countdown");
        std::vector<const char*> hints = {"StickHint"};
        if (onePlayer) {
          hints.insert(hints.end(), {"SpecialHint", "SpecialMoveName"});
          EXPECT_TRUE(world.find("SpecialMoveName")->activeInHierarchy()) << "the scythe's move is named";
        }
        for (float t = 0.3f; t < 3.0f; t += 0.5f) {
          for (const char* hint : hints) {
            ASSERT_TRUE(world.find(hint)) << hint << " at " << t << " s";
            const UiRect words = world.find(hint)->getComponent<RectTransform>()->screenRect();
            EXPECT_LT(overlapArea(words, bottomBanner()), 1.0f) << hint << " under the banner";
            for (const char* fighter : {"Perso", "Perso 2"})
              EXPECT_LT(overlapArea(words, fighterOnScreen(fighter)), 1.0f) << hint << " over " << fighter << " at "
                                                                            << t << " s";
          }
          run(0.5f);
        }
      }
    }
  }
  GameManager::OnePlayer = true;
  MapSelection::IsRandom = true;
  SelectionManager::SelectedPlayerWeapon = 0;
}

// The window changes shape in the middle of a fight: the interface follows at once.
TEST_F(ScreenShapesTest, AResizeMidFightMovesTheInterfaceWithIt) {
  setScreen(kShapes[1]);
  openPlainMenu();
  ASSERT_TRUE(press("OnePlayer"));
  run(1.0f);
  ASSERT_TRUE(press("Play"));
  run(4.0f);
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    setScreen(shape);
    run(0.1f);
    expectWholeAndClear("fight after the resize");
  }
}

}  // namespace
