#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "match/GameBegin.h"
#include "menus/MainMenuController.h"
#include "menus/MapSelection.h"
#include "menus/SelectionManager.h"

namespace {

// Process-wide values as a new process starts: checked in a freshly started copy of this
// test program, so other tests' changes cannot hide a wrong initial value.
TEST(SelectionManagerTest, ProcessStartsWithFirstItemsRandomMapAndComputerOpponent) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool ok = SelectionManager::SelectedPlayerSkin == 0 && SelectionManager::SelectedPlayerWeapon == 0 &&
                  SelectionManager::SelectedEnemySkin == 0 && SelectionManager::SelectedEnemyWeapon == 0 &&
                  SelectionManager::SelectedMapIndex == 0 && SelectionManager::IsCpu &&
                  !SelectionManager::SkinChanged && MapSelection::IsRandom && GameBegin::MapInt == 0 &&
                  MainMenuController::_menuVisibilityCount == 0 && SelectionManager::instance == nullptr;
        if (!ok) std::fprintf(stderr, "a process-wide value starts wrong\n");
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
