#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
struct TempDir {
  std::string path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string file() const { return path + "/" + PreferenceStore::kFileName; }
};

// Error-level log lines written while alive.
struct ErrorLines {
  int id;
  std::vector<std::string> lines;
  ErrorLines() {
    id = Log::addSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) lines.push_back(line);
    });
  }
  ~ErrorLines() { Log::removeSink(id); }
};

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}
}  // namespace

// The same behaviour in memory and on disk; the file variant reopens before reading back.
class PreferenceStoreSemantics : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      ASSERT_TRUE(store.open(dir.path));
    }
  }
  void reopen() {
    if (GetParam()) {
      ASSERT_TRUE(store.open(dir.path));
    }
  }
  TempDir dir;
  PreferenceStore store;
};

INSTANTIATE_TEST_SUITE_P(Backing, PreferenceStoreSemantics, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(PreferenceStoreSemantics, MissingKeysReadAsTheDefault) {
  store.setInt("present", 5);
  reopen();
  EXPECT_EQ(store.getInt("absent"), 0);
  EXPECT_EQ(store.getInt("absent", -7), -7);
  EXPECT_EQ(store.getFloat("absent"), 0.0f);
  EXPECT_EQ(store.getFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(store.getString("absent"), "");
  EXPECT_EQ(store.getString("absent", "fallback"), "fallback");
  EXPECT_FALSE(store.hasKey("absent"));
  EXPECT_TRUE(store.hasKey("present"));
}

TEST_P(PreferenceStoreSemantics, ValuesRoundTripAndOtherTypesReadAsTheDefault) {
  store.setInt("i", -42);
  store.setInt("max", INT_MAX);
  store.setInt("min", INT_MIN);
  store.setFloat("f", 0.1f);
  store.setString("s", "hello");
  store.setString("digits", "123");
  reopen();

  EXPECT_EQ(store.getInt("i"), -42);
  EXPECT_EQ(store.getInt("max"), INT_MAX);
  EXPECT_EQ(store.getInt("min"), INT_MIN);
  EXPECT_EQ(store.getFloat("f"), 0.1f);
  EXPECT_EQ(store.getString("s"), "hello");

  EXPECT_EQ(store.getFloat("i", 9.0f), 9.0f);
  EXPECT_EQ(store.getString("i", "d"), "d");
  EXPECT_EQ(store.getInt("f", 9), 9);
  EXPECT_EQ(store.getString("f", "d"), "d");
  EXPECT_EQ(store.getInt("s", 9), 9);
  EXPECT_EQ(store.getFloat("s", 9.0f), 9.0f);
  EXPECT_EQ(store.getInt("digits", 9), 9);

  store.setString("i", "now text");
  reopen();
  EXPECT_EQ(store.getInt("i", 9), 9);
  EXPECT_EQ(store.getString("i"), "now text");
  EXPECT_TRUE(store.hasKey("i"));
}

TEST_P(PreferenceStoreSemantics, DeleteKeyAndDeleteAll) {
  store.setInt("a", 1);
  store.setString("b", "two");
  store.setFloat("c", 3.0f);
  store.deleteKey("a");
  store.deleteKey("never-stored");
  reopen();
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_EQ(store.getInt("a", 7), 7);
  EXPECT_EQ(store.getString("b"), "two");

  store.deleteAll();
  reopen();
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_FALSE(store.hasKey("c"));
  store.setInt("after", 1);
  EXPECT_EQ(store.getInt("after"), 1);
}

TEST_P(PreferenceStoreSemantics, HostileKeysAndValuesRoundTrip) {
  const std::vector<std::string> hostile = {
      "'", "\"", ";", "'; DROP TABLE prefs; --", "\"); DELETE FROM prefs; --", "?1", "%_*",
      "key with spaces", "", "\\", "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", std::string("nul\0inside", 10)};
  store.setInt("canary", 99);
  for (const std::string& text : hostile) store.setString(text, "v:" + text);
  reopen();
  for (size_t i = 0; i < hostile.size(); ++i)
    EXPECT_EQ(store.getString(hostile[i]), "v:" + hostile[i]) << "case " << i;
  EXPECT_FALSE(store.hasKey("nul"));
  EXPECT_EQ(store.getInt("canary"), 99);
}

// The writer process ends right after its writes return: cleanly, or SIGKILLed.
class PreferenceStoreRestart : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Ending, PreferenceStoreRestart, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Killed" : "Exited"; });

TEST_P(PreferenceStoreRestart, ValuesSurviveTheWriterProcess) {
  const bool killed = GetParam();
  TempDir dir;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PreferenceStore store;
    if (!store.open(dir.path)) _exit(2);
    store.setInt("volume", 7);
    store.setFloat("sensitivity", 0.35f);
    store.setString("name", "Player One");
    if (killed) raise(SIGKILL);
    _exit(0);
  }
  const int status = waitFor(pid);
  if (killed) {
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  } else {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  ErrorLines errors;
  PreferenceStore store;
  ASSERT_TRUE(store.open(dir.path));
  EXPECT_EQ(store.getInt("volume"), 7);
  EXPECT_EQ(store.getFloat("sensitivity"), 0.35f);
  EXPECT_EQ(store.getString("name"), "Player One");
  EXPECT_TRUE(errors.lines.empty());
}

// Kills a writer at varying points in a stream of multi-page writes: the store must open
// cleanly and hold one whole value, consistent with the counter written after it.
TEST(PreferenceStoreCrash, KillDuringWritesLeavesAWholeValue) {
  constexpr size_t kBlobSize = 50000;
  for (int round = 0; round < 5; ++round) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      PreferenceStore store;
      if (!store.open(dir.path)) _exit(2);
      for (int i = 0;; ++i) {
        store.setString("blob", std::string(kBlobSize, static_cast<char>('a' + i % 26)));
        store.setInt("count", i);
        if (i == 0 && write(ready[1], "x", 1) != 1) _exit(3);
      }
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    usleep(1000 + round * 9000);
    kill(pid, SIGKILL);
    const int status = waitFor(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, status " << status;

    ErrorLines errors;
    PreferenceStore store;
    ASSERT_TRUE(store.open(dir.path));
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    const std::string blob = store.getString("blob");
    const int count = store.getInt("count", -1);
    ASSERT_EQ(blob.size(), kBlobSize) << "round " << round;
    EXPECT_TRUE(std::all_of(blob.begin(), blob.end(), [&](char c) { return c == blob[0]; }));
    ASSERT_GE(count, 0);
    const char last = static_cast<char>('a' + count % 26);
    const char next = static_cast<char>('a' + (count + 1) % 26);
    EXPECT_TRUE(blob[0] == last || blob[0] == next) << "blob '" << blob[0] << "' count " << count;
  }
}

struct Damage {
  const char* name;
  std::function<void(const TempDir&)> make;
};
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class PreferenceStoreDamaged : public ::testing::TestWithParam<Damage> {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreDamaged,
    ::testing::Values(
        Damage{"GarbageWithStaleWal",
               [](const TempDir& dir) {
                 std::string garbage;
                 for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919) % 251);
                 writeBytes(dir.file(), garbage);
                 writeBytes(dir.file() + "-wal", "stale journal bytes");
               }},
        Damage{"ForeignDatabase",
               [](const TempDir& dir) {
                 sqlite3* db = nullptr;
                 sqlite3_open(dir.file().c_str(), &db);
                 sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                              nullptr, nullptr, nullptr);
                 sqlite3_close(db);
               }},
        Damage{"CorruptPages",
               [](const TempDir& dir) {
                 {
                   PreferenceStore store(dir.path);
                   for (int i = 0; i < 200; ++i) store.setString("old" + std::to_string(i), std::string(100, 'x'));
                 }
                 std::string bytes = readBytes(dir.file());
                 ASSERT_GT(bytes.size(), 3 * 4096u);
                 for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
                 writeBytes(dir.file(), bytes);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(PreferenceStoreDamaged, IsMovedAsideWithItsBytesAndAFreshStoreWorks) {
  TempDir dir;
  GetParam().make(dir);
  const std::string original = readBytes(dir.file());
  const std::optional<std::string> wal =
      fs::exists(dir.file() + "-wal") ? std::optional(readBytes(dir.file() + "-wal")) : std::nullopt;

  ErrorLines errors;
  PreferenceStore store;
  EXPECT_TRUE(store.open(dir.path));
  EXPECT_TRUE(store.isPersistent());

  std::vector<std::string> aside;
  const std::string prefix = std::string(PreferenceStore::kFileName) + ".damaged-";
  for (const auto& entry : fs::directory_iterator(dir.path)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && std::all_of(name.begin() + prefix.size(), name.end(), ::isdigit))
      aside.push_back(entry.path().string());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), original);
  if (wal) {
    EXPECT_EQ(readBytes(aside[0] + "-wal"), *wal);
  }

  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("damaged"), std::string::npos) << errors.lines[0];
  EXPECT_NE(errors.lines[0].find(dir.file()), std::string::npos) << errors.lines[0];
  EXPECT_NE(errors.lines[0].find(aside[0]), std::string::npos) << errors.lines[0];

  EXPECT_FALSE(store.hasKey("old0"));
  store.setInt("fresh", 1);
  PreferenceStore reopened;
  EXPECT_TRUE(reopened.open(dir.path));
  EXPECT_EQ(reopened.getInt("fresh"), 1);
  EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(PreferenceStoreFallback, UnusableDirectoryGivesAWorkingInMemoryStore) {
  TempDir dir;
  writeBytes(dir.path + "/blocker", "a file, not a directory");
  ErrorLines errors;
  PreferenceStore store;
  EXPECT_FALSE(store.open(dir.path + "/blocker/prefs"));
  EXPECT_FALSE(store.isPersistent());
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("blocker"), std::string::npos) << errors.lines[0];
  store.setInt("k", 3);
  EXPECT_EQ(store.getInt("k"), 3);
}

TEST(PreferenceStoreDirectory, DefaultDirectoryIsCreatedInTheUserDataDir) {
  TempDir dir;
  const char* previous = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
  const std::string prefs = PreferenceStore::defaultDirectory("TestOrg", "TestApp");
  if (saved)
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  EXPECT_EQ(prefs.rfind(dir.path, 0), 0u) << prefs;
  EXPECT_NE(prefs.find("TestApp"), std::string::npos) << prefs;
  EXPECT_TRUE(fs::is_directory(prefs));
  PreferenceStore store;
  EXPECT_TRUE(store.open(prefs));
}
