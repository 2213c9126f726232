// The settings' switches: stored at once, applied at once to the menu's sources,
// remembered by the next menu and applied by the fight scene; the click is silent while
// sound effects are off; the analytics switch stops recording and pauses uploads.
#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "menus/AnalyticsSwitch.h"
#include "menus/SoundMusic.h"
#include "scenes/MenuSceneFixture.h"

namespace {

// The stored values differ in sense: Sound and Music hold 0 for on and 1 for off, UseBtn holds 10
// for off, while AnalyticsEnabled is 1 for on and 0 for off.
class MenuSettingsTest : public MenuSceneFixture {
 protected:
  // False for an object that is not found as well as for a disabled source; an object that is
  // found must carry a SoundSource.
  bool sourceOn(const std::string& object) const {
    GameObject* o = world.find(object);
    return o && o->getComponent<SoundSource>()->enabled();
  }
  // A running count for the whole world, so tests compare it with an earlier reading.
  int clicks() { return world.audio().playCount("click"); }
  // Looked up on each call because opening the menu again reloads the scene; at(0) throws if there
  // is no SoundMusic.
  SoundMusic* switches() const { return world.findObjectsOfType<SoundMusic>(true).at(0); }
};

// Runs on the fresh in-memory store from SetUp, so these are the defaults with nothing saved.
TEST_F(MenuSettingsTest, FirstRunHasSoundMusicAndTheSpecialButtonOn) {
  openPlainMenu();
  EXPECT_TRUE(sourceOn("ButtonSound"));
  EXPECT_TRUE(sourceOn("MenuMusic"));
  press("Settings");
  EXPECT_TRUE(switches()->SelectedSoundImage->activeSelf());
  EXPECT_TRUE(switches()->SelectedMusicImage->activeSelf());
  EXPECT_TRUE(switches()->SelectedEffectImage->activeSelf());
  EXPECT_TRUE(GameManager::UseEffectBtn);
}

// Only a press clicks: the menu's opening, the first and a later one, plays none.
TEST_F(MenuSettingsTest, TheMenuOpensWithoutAClick) {
  for (int visit : {1, 2}) {
    SCOPED_TRACE(visit);
    const int before = clicks();
    openMenu();
    // With the 0.1 s inside openMenu this gives 5 + 25 = 30 frames in which a late click would be
    // counted.
    run(0.5f);
    EXPECT_EQ(clicks(), before);
  }
  openPlainMenu();
  ASSERT_TRUE(press("Settings"));
  // Read after the Settings press, so that press's own click is not counted.
  const int before = clicks();
  ASSERT_TRUE(press("MusicSwitch"));
  EXPECT_GT(clicks(), before);
}

TEST_F(MenuSettingsTest, SwitchesActAtOnceAndTheClickFollowsTheSoundSwitch) {
  openPlainMenu();
  ASSERT_TRUE(press("Settings"));
  int before = clicks();
  ASSERT_TRUE(press("SoundSwitch"));
  EXPECT_EQ(stored("Sound"), 1);
  EXPECT_FALSE(sourceOn("ButtonSound"));
  EXPECT_FALSE(switches()->SelectedSoundImage->activeSelf());
  // The press that turns sound off is already silent: the new state applies before the click would
  // play.
  EXPECT_EQ(clicks(), before);
  // With sound off no button clicks, the music switch neither.
  ASSERT_TRUE(press("MusicSwitch"));
  EXPECT_EQ(stored("Music"), 1);
  EXPECT_FALSE(sourceOn("MenuMusic"));
  EXPECT_EQ(clicks(), before);

  ASSERT_TRUE(press("SoundSwitch"));
  EXPECT_EQ(stored("Sound"), 0);
  EXPECT_TRUE(sourceOn("ButtonSound"));
  // The reverse holds too: the press that turns sound on is itself heard, hence exactly one more.
  EXPECT_EQ(clicks(), before + 1);
  ASSERT_TRUE(press("MusicSwitch"));  // music back on, and a click
  EXPECT_EQ(stored("Music"), 0);
  EXPECT_TRUE(sourceOn("MenuMusic"));
  EXPECT_EQ(clicks(), before + 2);

  ASSERT_TRUE(press("EffectSwitch"));
  EXPECT_EQ(stored("UseBtn"), 10);
  EXPECT_FALSE(GameManager::UseEffectBtn);
  EXPECT_FALSE(switches()->SelectedEffectImage->activeSelf());
  EXPECT_EQ(clicks(), before + 3);
}

TEST_F(MenuSettingsTest, StoredSwitchesAreAppliedByTheNextMenuAndByTheFight) {
  PreferenceStore::global().setInt("Sound", 1);
  PreferenceStore::global().setInt("Music", 7);  // anything but 0 is off
  PreferenceStore::global().setInt("UseBtn", 10);
  openPlainMenu();
  EXPECT_FALSE(sourceOn("ButtonSound"));
  EXPECT_FALSE(sourceOn("MenuMusic"));
  EXPECT_FALSE(GameManager::UseEffectBtn);
  // Opening the menu reads the stored switch without writing it back.
  EXPECT_EQ(stored("UseBtn"), 10);
  press("Settings");
  EXPECT_FALSE(switches()->SelectedEffectImage->activeSelf());
  // The first press of the music switch turns it on and stores a clean value.
  press("MusicSwitch");
  EXPECT_TRUE(sourceOn("MenuMusic"));
  // From 7, which counts as off, one press goes to 0 rather than to 1.
  EXPECT_EQ(stored("Music"), 0);
  // Off again, so that the fight below loads with both sound and music off.
  press("MusicSwitch");

  world.loadSceneNow(kFightScene);
  run(0.1f);
  EXPECT_FALSE(sourceOn("FightMusic"));
  auto* manager = world.find("GameManager")->getComponent<GameManager>();
  ASSERT_NE(manager->source, nullptr);
  EXPECT_FALSE(manager->source->enabled());
  EXPECT_FALSE(GameManager::UseEffectBtn);

  // Written straight to the store; the fight picks the values up when its scene is loaded again.
  PreferenceStore::global().setInt("Sound", 0);
  PreferenceStore::global().setInt("Music", 0);
  world.loadSceneNow(kFightScene);
  run(0.1f);
  EXPECT_TRUE(sourceOn("FightMusic"));
  EXPECT_TRUE(world.find("GameManager")->getComponent<GameManager>()->source->enabled());
}

TEST_F(MenuSettingsTest, TheAnalyticsSwitchStopsRecordingTellsTheUploaderAndIsRemembered) {
  std::vector<bool> told;
  AnalyticsRecord::SetEnabledListener([&](bool on) { told.push_back(on); });
  openPlainMenu();
  ASSERT_TRUE(press("Settings"));
  // Finds the switch anew each time, since the menu is reloaded midway; the settings must be open
  // for it to be found.
  auto mark = [&] { return world.find("AnalyticsSwitch")->getComponent<AnalyticsSwitch>()->SelectedImage->activeSelf(); };
  EXPECT_TRUE(mark()) << "on by default";
  EXPECT_TRUE(AnalyticsRecord::Record("firebase", "Before", {}));

  ASSERT_TRUE(press("AnalyticsSwitch"));
  EXPECT_EQ(stored("AnalyticsEnabled"), 0);
  EXPECT_FALSE(mark());
  // Exactly one entry: opening the menu told the listener nothing, only the press did.
  EXPECT_EQ(told, std::vector<bool>{false});
  // Drops what was recorded while the switch was on, so an empty list proves the next event was
  // not caught.
  events.clear();
  Vesk_EventHandler::Event("WhileOff");
  EXPECT_TRUE(events.empty());

  openPlainMenu();  // the next menu shows the stored state
  ASSERT_TRUE(press("Settings"));
  EXPECT_FALSE(mark());
  ASSERT_TRUE(press("AnalyticsSwitch"));
  EXPECT_EQ(stored("AnalyticsEnabled"), 1);
  EXPECT_TRUE(mark());
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  Vesk_EventHandler::Event("OnAgain");
  EXPECT_TRUE(sawEvent("OnAgain"));
}

TEST_F(MenuSettingsTest, APurchasesCoinSoundFollowsTheSoundSwitch) {
  for (const bool soundOn : {false, true}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    // Without this the second pass would start with the skin already bought in the first.
    PreferenceStore::global().deleteAll();
    PreferenceStore::global().setInt("Sound", soundOn ? 0 : 1);
    PreferenceStore::global().setInt("AddCoins", 100000);
    openPlainMenu();
    ASSERT_TRUE(press("OnePlayer"));
    run(0.05f);
    // Both passes share one world, so the coin sound is measured as a difference.
    const int before = world.audio().playCount("coin");
    ASSERT_TRUE(press("PlayerSkin2"));
    ASSERT_TRUE(press("BuyItem"));
    ASSERT_EQ(stored("SkinType2PlayerSkinTrue"), 1) << "the skin was bought";
    EXPECT_EQ(world.audio().playCount("coin") - before, soundOn ? 1 : 0);
  }
}

}  // namespace
