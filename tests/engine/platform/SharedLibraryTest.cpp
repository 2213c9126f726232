/*
 * Checks a loader that tries library file names in turn and fills in function pointers by name,
 * with the C maths library as the one that opens and an invented name as the one that doesn't.
 */
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(SharedLibraryTest, TheFirstNameThatOpensIsUsedAndItsEntryPointsCallThrough) {
  SharedLibrary math({"libno-such-library.so.9", "libm.so.6"});
  std::string error;
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(math.bind(cosine, "cos", error)) << error;
  EXPECT_EQ(cosine(0.5), std::cos(0.5));
  EXPECT_TRUE(error.empty());
}

TEST(SharedLibraryTest, AMissingLibraryOrEntryPointIsRefusedWithItsName) {
  std::string error;
  SharedLibrary missing({"libno-such-library.so.9"});
  void (*fn)() = nullptr;
  // bind opens the library itself, so a failed open is reported here and the pointer stays null.
  EXPECT_FALSE(missing.bind(fn, "anything", error));
  EXPECT_EQ(fn, nullptr);
  EXPECT_NE(error.find("libno-such-library.so.9"), std::string::npos) << error;
  // Asked again, it answers the same without trying again.
  std::string again;
  EXPECT_FALSE(missing.open(again));
  EXPECT_EQ(again, error);

  SharedLibrary math({"libm.so.6"});
  error.clear();
  EXPECT_FALSE(math.bind(fn, "no_such_entry_point", error));
  EXPECT_NE(error.find("no_such_entry_point"), std::string::npos) << error;
}
