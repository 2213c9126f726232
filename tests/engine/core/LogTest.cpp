#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string readAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

// A long run keeps at most two files of the bound, the newest lines in the live one.
TEST(LogFile, StaysWithinItsBoundAndKeepsTheNewestLines) {
  const fs::path dir = fs::temp_directory_path() / ("log-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "debug.log";
  constexpr std::size_t kBound = 1000;
  ASSERT_TRUE(Log::openFile(file.string(), kBound));
  Log::setEcho(false);
  for (int i = 0; i < 500; ++i) Log::info("line " + std::to_string(i));
  Log::warning("last words");
  Log::closeFile();
  Log::setEcho(true);

  EXPECT_LE(fs::file_size(file), kBound);
  EXPECT_LE(fs::file_size(file.string() + ".1"), kBound);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  const std::string live = readAll(file);
  EXPECT_NE(live.find("line 499\n[warning] last words\n"), std::string::npos);
  EXPECT_EQ(live.find("line 0\n"), std::string::npos);

  // Reopened, it goes on from its size rather than starting a fresh bound.
  ASSERT_TRUE(Log::openFile(file.string(), kBound));
  Log::setEcho(false);
  for (int i = 0; i < 100; ++i) Log::info("again " + std::to_string(i));
  Log::closeFile();
  Log::setEcho(true);
  EXPECT_LE(fs::file_size(file), kBound);
  fs::remove_all(dir);
}

// A link planted in the log's place is not written through.
TEST(LogFile, ALinkInItsPlaceIsLeftAlone) {
  const fs::path dir = fs::temp_directory_path() / ("log-link-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "theirs.txt";
  std::ofstream(target) << "theirs\n";
  fs::create_symlink(target, dir / "debug.log");
  Log::setEcho(false);
  EXPECT_FALSE(Log::openFile((dir / "debug.log").string(), 1000));
  Log::info("not for them");
  Log::closeFile();
  Log::setEcho(true);
  EXPECT_EQ(readAll(target), "theirs\n");
  fs::remove_all(dir);
}
