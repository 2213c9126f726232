// The map chooser on the selection screen: its pictures, drawn from the arenas, its
// steps and their ends, and the arena it hands the fight.
#include "engine/ui/Image.h"
#include "match/GameBegin.h"
#include "scenes/ArenaPictures.h"
#include "scenes/Arenas.h"
#include "scenes/MenuSceneFixture.h"

namespace {

class MenuMapChooserTest : public MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    openPlainMenu();
    ASSERT_TRUE(press("OnePlayer"));
    run(0.05f);
  }
  // A tap two frames after the last one, quicker than the strip scrolls.
  void quickTap(const std::string& name) {
    const Vector2 at = world.find(name)->getComponent<RectTransform>()->screenRect().center();
    world.input().pushPointer({PointerEvent::Type::Down, 3, at});
    world.input().pushPointer({PointerEvent::Type::Up, 3, at});
    world.runFrame(0.02f);
    world.runFrame(0.02f);
  }
  const std::vector<SpriteRef>& pictures() const { return SelectionManager::instance->mapSprites; }
  SpriteRef mainPicture() const { return world.find("MapWindow")->getComponent<Image>()->sprite; }
  // The picture whose centre is at the chooser window's centre.
  int pictureInWindow() const {
    GameObject* window = world.find("MapWindow");
    if (!window) return -1;
    const float centre = window->getComponent<RectTransform>()->screenRect().center().x;
    for (size_t i = 0; i < pictures().size(); ++i) {
      GameObject* picture = world.find("MapPicture" + std::to_string(i));
      if (picture && std::abs(picture->getComponent<RectTransform>()->screenRect().center().x - centre) < 1)
        return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(MenuMapChooserTest, OnePictureForRandomAndForEveryArenaEachFramedTheSame) {
  const int arenas = static_cast<int>(arenaTable().size());
  ASSERT_EQ(static_cast<int>(pictures().size()), arenas + 1);
  for (int k = 2; k <= arenas; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NE(pictures()[k], pictures()[1]);
    // Nothing of an arena sticks out of the frame and shrinks its picture.
    EXPECT_EQ(pictures()[k]->boundsMin().x, pictures()[1]->boundsMin().x);
    EXPECT_EQ(pictures()[k]->boundsMax().y, pictures()[1]->boundsMax().y);
    EXPECT_GT(pictures()[k]->shapes().size(), 10u);
  }
  EXPECT_EQ(&mapPictures(world), &mapPictures(world));  // drawn once per process
}

TEST_F(MenuMapChooserTest, StepsStopAtBothEndsAndPictureZeroIsRandomAgain) {
  const int last = static_cast<int>(pictures().size()) - 1;
  ASSERT_TRUE(press("MapLeft"));
  EXPECT_EQ(SelectionManager::SelectedMapIndex, 0);
  EXPECT_TRUE(MapSelection::IsRandom);
  // Quick taps: the strip still ends on the chosen picture.
  run(kTapDelay);
  for (int i = 0; i < last + 2; ++i) quickTap("MapRight");
  EXPECT_EQ(SelectionManager::SelectedMapIndex, last);
  EXPECT_FALSE(MapSelection::IsRandom);
  run(0.5f);
  EXPECT_EQ(pictureInWindow(), last);
  EXPECT_EQ(mainPicture(), pictures()[last]);
  while (SelectionManager::SelectedMapIndex > 1) ASSERT_TRUE(press("MapLeft"));
  EXPECT_FALSE(MapSelection::IsRandom);
  ASSERT_TRUE(press("MapLeft"));
  EXPECT_EQ(SelectionManager::SelectedMapIndex, 0);
  EXPECT_TRUE(MapSelection::IsRandom);
  run(0.5f);
  EXPECT_EQ(pictureInWindow(), 0);
  EXPECT_EQ(mainPicture(), pictures()[0]);
}

TEST_F(MenuMapChooserTest, TheFightIsOnTheChosenArenaOrTheRotationWhenRandom) {
  ASSERT_TRUE(press("MapRight"));
  ASSERT_TRUE(press("MapRight"));
  ASSERT_TRUE(press("Play"));
  run(0.2f);
  auto* setup = world.findObjectOfType<GameBegin>();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->RandomMap, 2);
  EXPECT_EQ(GameBegin::MapInt, 0);  // the rotation did not move

  // Back in the menu the chooser shows the arena chosen last; random again, the fight
  // takes the rotation.
  world.loadSceneNow(kMenuScene);
  run(0.1f);
  ASSERT_TRUE(press("OnePlayer"));
  run(0.05f);
  EXPECT_EQ(pictureInWindow(), 2);
  EXPECT_EQ(SelectionManager::SelectedMapIndex, 2);
  EXPECT_FALSE(MapSelection::IsRandom);
  ASSERT_TRUE(press("MapLeft"));
  ASSERT_TRUE(press("MapLeft"));
  EXPECT_TRUE(MapSelection::IsRandom);
  ASSERT_TRUE(press("Play"));
  run(0.2f);
  setup = world.findObjectOfType<GameBegin>();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->RandomMap, setup->MapsIndex[0]);
  EXPECT_EQ(GameBegin::MapInt, 1);
  GameBegin::MapInt = 0;
}

}  // namespace
