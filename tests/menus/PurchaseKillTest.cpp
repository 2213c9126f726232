// The real program buys weapons and skins one after another and is killed with SIGKILL at any
// moment: the store must always open whole, every coin taken matched by an unlock and every
// unlock paid for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "menus/MenusTestSupport.h"
#include "scenes/ShopPrices.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStartCoins = 100000;

pid_t launch(const char* bin, const std::string& dataDir, const std::string& script) {
  const pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(bin, bin, "--headless", "--scene", "MainMenu", "--data-dir", dataDir.c_str(), "--seconds", "600",
          "--ui-script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// The shop's lists on the player's side: their page, buttons, unlock keys and prices.
struct ShopList {
  const char* tab;
  const char* button;  // + index
  const char* kind;    // in the unlock key
  std::vector<int> prices;
};
const ShopList kLists[] = {
    {"WeaponsTab", "PlayerWeapon", "Weapon", {kWeaponPrices.begin(), kWeaponPrices.end()}},
    {"SkinsTab", "PlayerSkin", "PlayerSkin", {kSkinPrices.begin(), kSkinPrices.end()}},
};

// Coins taken by the unlocked, priced items of the player's lists.
int spent(PreferenceStore& store) {
  int total = 0;
  for (const ShopList& list : kLists)
    for (int i = 0; i < static_cast<int>(list.prices.size()); ++i)
      if (list.prices[i] > 0 && store.getInt("SkinType" + std::to_string(i) + list.kind + "True") == 1)
        total += list.prices[i];
  return total;
}

TEST(PurchaseKillTest, KilledAnywhereInAPurchaseTheCoinsAndTheUnlockLandTogether) {
  const char* bin = std::getenv("STICKFIGHT_BIN");
  if (!bin) GTEST_SKIP() << "no stickfight program: set STICKFIGHT_BIN";
  Log::setEcho(false);
  TempDataDir dir;
  {
    PreferenceStore store(dir.path);
    store.setInt("AddCoins", kStartCoins);
    store.setInt("UseBtn", 0);
  }
  std::string steps = "wait-scene MainMenu\npress \"1 PLAYER\"\nwait 0.5\n";
  int everything = 0;
  for (const ShopList& list : kLists) {
    steps += std::string("press ") + list.tab + "\nwait 0.05\n";
    for (int i = 0; i < static_cast<int>(list.prices.size()); ++i)
      if (list.prices[i] > 0) {
        steps += std::string("press ") + list.button + std::to_string(i) + "\npress BuyItem\nwait 0.05\n";
        everything += list.prices[i];
      }
  }
  const std::string script = dir.path + "/buy.txt";
  std::ofstream(script) << steps;

  // A whole run first: how long the purchases take, and that they all go through.
  const auto before = Clock::now();
  pid_t pid = launch(bin, dir.path, script);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto whole = Clock::now() - before;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  {
    PreferenceStore store(dir.path);
    ASSERT_EQ(spent(store), everything);
    ASSERT_EQ(store.getInt("AddCoins"), kStartCoins - everything);
  }

  std::mt19937 random(12);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    {
      PreferenceStore store(dir.path);
      store.deleteAll();
      store.setInt("AddCoins", kStartCoins);
      store.setInt("UseBtn", 0);
    }
    const auto at = std::chrono::duration_cast<Clock::duration>(
        whole * std::uniform_real_distribution<double>(0.2, 1.0)(random));
    pid = launch(bin, dir.path, script);
    std::this_thread::sleep_for(at);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    PreferenceStore store(dir.path);
    EXPECT_EQ(store.status(), PreferenceStore::Status::Ok);
    EXPECT_EQ(store.getInt("AddCoins") + spent(store), kStartCoins);
  }
}

}  // namespace
