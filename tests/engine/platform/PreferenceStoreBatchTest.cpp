// Writes in a batch reach the file together when the batch ends, never one without the other.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "menus/MenusTestSupport.h"

namespace {

TEST(PreferenceStoreBatchTest, WritesLandTogetherWhenTheOutermostBatchEnds) {
  Log::setEcho(false);
  TempDataDir dir;
  PreferenceStore store(dir.path);
  store.setInt("AddCoins", 500);
  {
    PreferenceStore::Batch outer(store);
    store.addInt("AddCoins", -300);
    {
      PreferenceStore::Batch inner(store);
      store.setInt("SkinType4WeaponTrue", 1);
    }
    // The game sees its writes at once; the file has neither yet.
    EXPECT_EQ(store.getInt("AddCoins"), 200);
    PreferenceStore reader(dir.path);
    EXPECT_EQ(reader.getInt("AddCoins"), 500);
    EXPECT_FALSE(reader.hasKey("SkinType4WeaponTrue"));
  }
  PreferenceStore reader(dir.path);
  EXPECT_EQ(reader.getInt("AddCoins"), 200);
  EXPECT_EQ(reader.getInt("SkinType4WeaponTrue"), 1);
}

}  // namespace
