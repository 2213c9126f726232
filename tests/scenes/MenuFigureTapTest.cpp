// Taps on the menu figures, through the real menu scene and the pointer events a finger
// makes at the figure's place on screen: on the idle menu they open a mode's selection, on
// the selection screen they show that side's lists.
#include "engine/platform/Letterbox.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "menus/SkinBtn.h"
#include "menus/bodyPart.h"
#include "scenes/MenuSceneFixture.h"
#include "scenes/SkinTable.h"

namespace {

class MenuFigureTapTest : public MenuSceneFixture {
 protected:
  void setScreen(int w, int h) {
    const GameViewport v = letterbox(w, h);
    const Vector2 size{static_cast<float>(v.w), static_cast<float>(v.h)};
    world.graphics().setBackend(makeNullBackend(size));
    world.input().setScreenSize(size);
  }
  // Where a figure's part is drawn now, in world units.
  Vector2 partOf(bool player, int type) const {
    const SelectionManager* s = SelectionManager::instance;
    for (bodyPart* part : player ? s->PlayerSkin : s->EnemySkin)
      if (part->MyBodyPartType == type) {
        const Vector3 p = part->transform()->position();
        return {p.x, p.y};
      }
    ADD_FAILURE() << "no part of type " << type;
    return {};
  }
  void tapWorld(Vector2 at) {
    const Vector2 screen = Camera::main(world)->worldToScreen(at);
    world.input().pushPointer({PointerEvent::Type::Down, 4, screen});
    world.input().pushPointer({PointerEvent::Type::Up, 4, screen});
    world.runFrame(0.02f);
    run(0.1f);
  }
  void tapFigure(bool player) { tapWorld(partOf(player, kSkinMenuTorso)); }
  bool open(const char* name) const { return shown(name); }
};

TEST_F(MenuFigureTapTest, ThePlayersFigureOpensTheOnePlayerSelectionWithTheMapChooser) {
  openPlainMenu();
  ASSERT_FALSE(open("SkinPlayerPanel"));
  tapFigure(true);
  EXPECT_TRUE(GameManager::OnePlayer);
  EXPECT_FALSE(GameManager::Survival || GameManager::OnlineMode);
  EXPECT_TRUE(open("SkinPlayerPanel"));
  EXPECT_TRUE(open("singleEnemySkinPanel"));
  EXPECT_FALSE(open("EnemySkinPanel"));
  EXPECT_TRUE(open("MapSelection"));
  EXPECT_TRUE(open("Play"));
}

// After backing out of the online selection the online flag is still up: the figure's tap
// must give a two-player fight, not an online search.
TEST_F(MenuFigureTapTest, TheOpponentsFigureOpensTheTwoPlayerSelectionWithTheMapChooserAfterOnlineToo) {
  openPlainMenu();
  ASSERT_TRUE(press("Online"));
  ASSERT_TRUE(press("Back"));
  run(0.5f);
  ASSERT_FALSE(open("SkinPlayerPanel"));
  ASSERT_TRUE(GameManager::OnlineMode);
  tapWorld(partOf(false, kSkinHead));
  EXPECT_TRUE(open("EnemySkinPanel"));
  EXPECT_FALSE(open("SkinPlayerPanel"));
  EXPECT_TRUE(open("MapSelection"));
  EXPECT_FALSE(GameManager::OnePlayer || GameManager::Survival || GameManager::OnlineMode);
  ASSERT_TRUE(press("Play"));
  run(0.5f);
  EXPECT_FALSE(open("PlayerSearchingPanel"));
  EXPECT_EQ(world.sceneName(), kFightScene);
}

TEST_F(MenuFigureTapTest, OnTheSelectionScreenAFigureShowsItsSidesListsAndKeepsTheMode) {
  struct Case {
    const char* mode;
    const char* blueList;
    const char* redList;
  };
  for (const Case& c : {Case{"OnePlayer", "PlayerSkin0", "CpuSkin0"}, Case{"TwoPlayers", "BlueSkin0", "RedSkin0"}}) {
    SCOPED_TRACE(c.mode);
    openPlainMenu();
    ASSERT_TRUE(press(c.mode));
    run(0.6f);
    const bool onePlayer = GameManager::OnePlayer;
    tapFigure(false);
    EXPECT_TRUE(open(c.redList));
    EXPECT_FALSE(open(c.blueList));
    tapFigure(true);
    EXPECT_TRUE(open(c.blueList));
    EXPECT_FALSE(open(c.redList));
    EXPECT_EQ(GameManager::OnePlayer, onePlayer);
  }
}

// The clear button follows the figure onto every screen shape, and covers the figure only.
TEST_F(MenuFigureTapTest, TheTapFindsTheFigureOnEveryScreenShapeAndNothingBesideIt) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2520, 1080}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    setScreen(w, h);
    openPlainMenu();
    const Vector2 head = partOf(true, kSkinHead);
    tapWorld({head.x, head.y + 1.6f});  // above the head: nothing there
    tapWorld({head.x + 2.2f, head.y});  // beside it, towards the middle
    EXPECT_FALSE(open("SkinPlayerPanel"));
    tapWorld(partOf(true, kSkinMenuLeg));
    EXPECT_TRUE(open("SkinPlayerPanel"));
  }
}

// The button keeps its list of the figure's parts between frames: a part that joins the
// figure, or one hidden, must still move its edges on the next frame.
TEST_F(MenuFigureTapTest, TheTapRectFollowsPartsThatJoinOrLeaveTheFigure) {
  setScreen(1280, 720);
  openPlainMenu();
  SkinBtn* tap = nullptr;
  for (SkinBtn* b : world.findObjectsOfType<SkinBtn>())
    if (b->IsPlayer) tap = b;
  ASSERT_TRUE(tap && tap->figure);
  UiRect before;
  ASSERT_TRUE(tap->figureScreenRect(before));

  auto drawn = tap->figure->getComponentsInChildren<SpriteRenderer>();
  ASSERT_FALSE(drawn.empty());
  GameObject* extra = world.createObject("extra part", tap->figure);
  extra->addComponent<SpriteRenderer>()->sprite = drawn[0]->sprite;
  const Vector3 at = tap->figure->transform()->position();
  extra->transform()->setPosition({at.x + 6, at.y, at.z});
  run(0.1f);
  UiRect grown;
  ASSERT_TRUE(tap->figureScreenRect(grown));
  EXPECT_GT(grown.x + grown.width, before.x + before.width + 50);

  extra->setActive(false);
  run(0.1f);
  UiRect back;
  ASSERT_TRUE(tap->figureScreenRect(back));
  EXPECT_NEAR(back.x + back.width, before.x + before.width, 10);  // the idle sway moves it a little
}

}  // namespace
