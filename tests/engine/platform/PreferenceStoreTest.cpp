/*
 * Exercises a typed key-value store kept in an SQLite file: values must survive reopening and a
 * killed writer, and damaged files, refused files and locks held elsewhere must be handled without
 * losing data. The tests prepare a TempDir through a store, raw SQL or overwritten bytes, then
 * open a store there and compare its answers, status, logged errors and the files left behind.
 * Work that needs another process runs in a forked child, which reports through a pipe or its exit
 * code because gtest failures recorded in a child don't reach the parent. An ErrorLines object
 * must exist before the call whose log lines it counts.
 */
#include "engine/platform/PreferenceStore.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
// Owns a fresh directory and deletes it with its contents at scope end. Declare it before any
// store that opens files in it, so the store is destroyed first. A forked child has to leave
// through _exit: running this destructor there would delete the directory while the parent still
// needs it.
struct TempDir {
  std::string path;
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer; afterwards
    // pattern holds the real path.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDir() {
    // The error_code overload keeps remove_all from throwing on a file system error, which would
    // end the program if it escaped a destructor.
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
    // The sink captures this, so the object must stay at its address, and the destructor has to
    // remove the sink before lines is destroyed.
    id = Log::addSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) lines.push_back(line);
    });
  }
  ~ErrorLines() { Log::removeSink(id); }
};

// A file that is missing or can't be opened reads as an empty string, not as an error; callers
// that need the difference check existence or size themselves.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes have been handed to
  // the system before the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Blocks until the child ends and returns the raw wait status. Decode it with WIFEXITED,
// WEXITSTATUS or WIFSIGNALED; an exit code of 2, for instance, is not the plain number 2 here.
int waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Runs SQL on the file with a connection of its own, as another program would.
void execOn(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves this helper only. The calling test carries on with the failure
  // recorded.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql;
  // SQLite allocates the message, so it goes back through sqlite3_free, and only after the
  // expectation above has printed it. On success the pointer is null, which sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Root ignores file permissions, and the game never runs as root: whatever must meet the
// permissions runs in a child process, as an unprivileged user when the tests are root.
constexpr uid_t kPlayerId = 65534;

// Hands the directory and the entries directly inside it to the unprivileged user, and does
// nothing unless the tests run as root. Files created later still belong to root, so call it again
// after adding some.
void ownAsPlayer(const std::string& dir) {
  if (geteuid() != 0) return;
  ASSERT_EQ(chown(dir.c_str(), kPlayerId, kPlayerId), 0);
  for (const auto& entry : fs::directory_iterator(dir))
    ASSERT_EQ(chown(entry.path().c_str(), kPlayerId, kPlayerId), 0);
}

// The child's answer, or a line saying how it failed.
std::string asPlayer(const std::function<std::string()>& body) {
  // The body runs in the child's copy of memory, so changes it makes to captured variables are
  // lost; the string sent through this pipe is the one result that comes back.
  int out[2];
  if (pipe(out) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(out[0]);
    // The order matters: groups first, then the group id, then the user id. Once setuid has given
    // up root, the process may no longer change its groups.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kPlayerId) != 0 || setuid(kPlayerId) != 0))
      _exit(3);
    Log::setEcho(false);
    const std::string answer = body();
    if (write(out[1], answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) _exit(4);
    // _exit skips destructors and exit handlers, so the child's copies of the parent's TempDir and
    // of gtest's state do nothing.
    _exit(0);
  }
  // While the parent keeps its own write end open, the read loop below would never see the end of
  // the stream.
  close(out[1]);
  std::string answer;
  char buffer[512];
  // Reads to the end before waiting for the child. Waiting first could hang on a long answer, with
  // the child blocked on a full pipe and the parent blocked on the child.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  const int status = waitFor(pid);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child ended with status " + std::to_string(status);
  return answer;
}

// Every file of the directory with its size and a hash of its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir) {
  // Keyed by file name, so comparing two snapshots also reveals files that were added, renamed or
  // removed. Links are followed: a link counts with its target's bytes, a dangling one with 0
  // bytes.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string bytes = readBytes(entry.path().string());
    files[entry.path().filename().string()] =
        std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}
}  // namespace

// The same behaviour in memory and on disk; the file variant reopens before reading back.
class PreferenceStoreSemantics : public ::testing::TestWithParam<bool> {
 protected:
  // With the parameter false the store is never opened, so the same expectations also run against
  // one that has no directory at all.
  void SetUp() override {
    if (GetParam()) {
      ASSERT_TRUE(store.open(dir.path));
    }
  }
  // Opens the same object on the same directory again. In the memory variant it does nothing,
  // since there is no file to read the values back from.
  void reopen() {
    if (GetParam()) {
      ASSERT_TRUE(store.open(dir.path));
    }
  }
  // Members are destroyed in reverse order, so the store closes its file before dir removes the
  // directory.
  TempDir dir;
  PreferenceStore store;
};

INSTANTIATE_TEST_SUITE_P(Backing, PreferenceStoreSemantics, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(PreferenceStoreSemantics, MissingKeysReadAsTheDefault) {
  // A stored neighbour shows that the misses below come from the missing key and not from a store
  // that answers nothing.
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
  // Both ends of the int range would expose a value narrowed or losing its sign on the way to the
  // file and back.
  store.setInt("max", INT_MAX);
  store.setInt("min", INT_MIN);
  // 0.1f has no exact binary form, so rounding through short decimal text could change it. The
  // comparison below is exact for that reason.
  store.setFloat("f", 0.1f);
  store.setString("s", "hello");
  store.setString("digits", "123");
  reopen();

  EXPECT_EQ(store.getInt("i"), -42);
  EXPECT_EQ(store.getInt("max"), INT_MAX);
  EXPECT_EQ(store.getInt("min"), INT_MIN);
  EXPECT_EQ(store.getFloat("f"), 0.1f);
  EXPECT_EQ(store.getString("s"), "hello");

  // The type is kept with the value and nothing is converted: an int read as a float or string
  // gives the caller's default, and the text \"123\" read as an int gives 9, not 123.
  EXPECT_EQ(store.getFloat("i", 9.0f), 9.0f);
  EXPECT_EQ(store.getString("i", "d"), "d");
  EXPECT_EQ(store.getInt("f", 9), 9);
  EXPECT_EQ(store.getString("f", "d"), "d");
  EXPECT_EQ(store.getInt("s", 9), 9);
  EXPECT_EQ(store.getFloat("s", 9.0f), 9.0f);
  EXPECT_EQ(store.getInt("digits", 9), 9);

  // A key holds one value, not one per type: writing text over -42 replaces the number, so getInt
  // falls back to its default afterwards.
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
  // Deleting a key that was never stored must leave the other entries alone.
  store.deleteKey("never-stored");
  reopen();
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_EQ(store.getInt("a", 7), 7);
  EXPECT_EQ(store.getString("b"), "two");

  store.deleteAll();
  reopen();
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_FALSE(store.hasKey("c"));
  // Clearing must leave a store that still accepts writes, so a value is stored and read
  // afterwards.
  store.setInt("after", 1);
  EXPECT_EQ(store.getInt("after"), 1);
}

TEST_P(PreferenceStoreSemantics, HostileKeysAndValuesRoundTrip) {
  // Quotes, SQL fragments, parameter and wildcard characters, a backslash, non-ASCII bytes and an
  // embedded NUL would each go wrong if text were pasted into SQL or treated as a C string. The
  // last entry passes its length of 10, as the constructor would otherwise stop at the NUL.
  const std::vector<std::string> hostile = {
      "'", "\"", ";", "'; DROP TABLE prefs; --", "\"); DELETE FROM prefs; --", "?1", "%_*",
      "key with spaces", "", "\\", "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", std::string("nul\0inside", 10)};
  // This entry would vanish or change if one of the texts below ran as SQL.
  store.setInt("canary", 99);
  for (const std::string& text : hostile) store.setString(text, "v:" + text);
  reopen();
  for (size_t i = 0; i < hostile.size(); ++i)
    EXPECT_EQ(store.getString(hostile[i]), "v:" + hostile[i]) << "case " << i;
  // A key cut off at its NUL would have been stored under this shorter name.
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
    // The store is opened after the fork because an SQLite connection must not be carried from a
    // parent into its child.
    PreferenceStore store;
    if (!store.open(dir.path)) _exit(2);
    store.setInt("volume", 7);
    store.setFloat("sensitivity", 0.35f);
    store.setString("name", "Player One");
    // SIGKILL runs no cleanup, and _exit below skips destructors too, so neither ending gives the
    // store a late chance to save: the setters must have done it before returning.
    if (killed) raise(SIGKILL);
    _exit(0);
  }
  const int status = waitFor(pid);
  // Checks that the child ended in the intended way; otherwise its exit code 2 for a failed open
  // could pass as a valid run.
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
  // At 4096 bytes a page this covers about 12 pages, so a half-written value would show up as a
  // mix of letters or a wrong size.
  constexpr size_t kBlobSize = 50000;
  for (int round = 0; round < 5; ++round) {
    TempDir dir;
    // The child sends one byte after its first pair of writes, so the kill can't come before a
    // blob and a count exist.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      PreferenceStore store;
      if (!store.open(dir.path)) _exit(2);
      for (int i = 0;; ++i) {
        // The letter encodes the round: 0 gives 'a', 27 gives 'b'. The blob is written before the
        // counter, so after a kill it can be one step ahead but not behind.
        store.setString("blob", std::string(kBlobSize, static_cast<char>('a' + i % 26)));
        store.setInt("count", i);
        if (i == 0 && write(ready[1], "x", 1) != 1) _exit(3);
      }
    }
    close(ready[1]);
    char byte = 0;
    // If the child exits early, the read returns 0 instead of blocking, because the parent has
    // already closed its own write end.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // The rounds wait 1, 10, 19, 28 and 37 milliseconds, so the kills fall at different points of
    // the write stream.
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
    // A kill between the two writes leaves the next letter beside the old counter. With count 25
    // the blob may be all 'z', or all 'a' because 26 % 26 is 0.
    const char last = static_cast<char>('a' + count % 26);
    const char next = static_cast<char>('a' + (count + 1) % 26);
    EXPECT_TRUE(blob[0] == last || blob[0] == next) << "blob '" << blob[0] << "' count " << count;
  }
}

// One way of spoiling a store. make gets an empty directory and must leave a file under the
// store's name, since the test reads it before opening.
struct Damage {
  const char* name;
  std::function<void(const TempDir&)> make;
};
// gtest finds this overload through the namespace of Damage, so it must stay beside the type;
// without it the parameter would print as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class PreferenceStoreDamaged : public ::testing::TestWithParam<Damage> {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreDamaged,
    ::testing::Values(
        Damage{"GarbageWithStaleWal",
               [](const TempDir& dir) {
                 std::string garbage;
                 // A fixed formula gives the same 3000 bytes on each run. They begin with 0 and
                 // 138, which is no SQLite header.
                 for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919) % 251);
                 writeBytes(dir.file(), garbage);
                 // The journal belongs to the damaged file and has to move with it; left behind,
                 // it would lie beside the new store under the name SQLite looks for.
                 writeBytes(dir.file() + "-wal", "stale journal bytes");
               }},
        Damage{"ForeignDatabase",
               [](const TempDir& dir) {
                 // A valid SQLite file with someone else's table: being able to open it is not
                 // enough to treat it as a preference store.
                 sqlite3* db = nullptr;
                 sqlite3_open(dir.file().c_str(), &db);
                 sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                              nullptr, nullptr, nullptr);
                 sqlite3_close(db);
               }},
        Damage{"PrefsTableWithoutItsKey",
               [](const TempDir& dir) {
                 // Table name, columns and version look right, but key is not unique, so nothing
                 // would stop two rows for one key. The check has to look at the table's
                 // definition.
                 execOn(dir.file(),
                        "CREATE TABLE prefs(key TEXT, kind INTEGER, value); PRAGMA user_version=1;"
                        "INSERT INTO prefs VALUES('AddCoins', 1, 900);");
               }},
        Damage{"CorruptPages",
               [](const TempDir& dir) {
                 {
                   // The inner scope closes the store before the bytes are read. When the last
                   // connection closes, SQLite folds the journal into the main file, so the rows
                   // are there to be damaged.
                   PreferenceStore store(dir.path);
                   for (int i = 0; i < 200; ++i) store.setString("old" + std::to_string(i), std::string(100, 'x'));
                 }
                 std::string bytes = readBytes(dir.file());
                 ASSERT_GT(bytes.size(), 3 * 4096u);
                 // Leaves the first 4096 bytes alone, so the header still looks right, and spoils
                 // the next two pages. The 200 values of 100 bytes make the file long enough for
                 // that.
                 for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
                 writeBytes(dir.file(), bytes);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(PreferenceStoreDamaged, IsMovedAsideWithItsBytesAndAFreshStoreWorks) {
  TempDir dir;
  GetParam().make(dir);
  const std::string original = readBytes(dir.file());
  // Remembers whether a journal existed before the open; only then is one expected beside the
  // moved file.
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
    // Requiring digits up to the end leaves out companions such as the moved \"-wal\", so the
    // count below is of main files. The prefix test comes first and keeps the iterator sum within
    // the name.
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

  // Nothing is salvaged: a key that the corrupted store held is absent from the new one.
  EXPECT_FALSE(store.hasKey("old0"));
  store.setInt("fresh", 1);
  PreferenceStore reopened;
  EXPECT_TRUE(reopened.open(dir.path));
  EXPECT_EQ(reopened.getInt("fresh"), 1);
  // Still one line: the second open must find the replacement intact and not move it aside as
  // well.
  EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(PreferenceStoreFallback, UnusableDirectoryGivesAWorkingInMemoryStore) {
  TempDir dir;
  writeBytes(dir.path + "/blocker", "a file, not a directory");
  ErrorLines errors;
  PreferenceStore store;
  // A path below a regular file can't be created even by root, so this case needs no unprivileged
  // child.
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
  // Copies the text, because the pointer from getenv may become invalid once setenv changes the
  // variable.
  const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
  const std::string prefs = PreferenceStore::defaultDirectory("TestOrg", "TestApp");
  // An unset variable is not the same as an empty one, so it is removed again if it was absent
  // before.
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

// An intact store the program may not use as it is: left byte for byte, never moved aside,
// the run goes on memory (with the values when they could be read) and the player is told.
struct Refusal {
  const char* name;
  std::function<void(const TempDir&)> make;  // the store holds 1234 coins and is the player's
  PreferenceStore::Status status;
  // What getInt with default 600 should return: 1234 when the file could be read, 600 when it
  // could not.
  int coinsSeen;
};
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class PreferenceStoreRefused : public ::testing::TestWithParam<Refusal> {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreRefused,
    ::testing::Values(
        Refusal{"Unreadable", [](const TempDir& dir) { chmod(dir.file().c_str(), 0); },
                PreferenceStore::Status::Unreadable, 600},
        Refusal{"ReadOnlyFile", [](const TempDir& dir) { chmod(dir.file().c_str(), 0444); },
                PreferenceStore::Status::ReadOnly, 1234},
        Refusal{"ReadOnlyDirectory", [](const TempDir& dir) { chmod(dir.path.c_str(), 0555); },
                PreferenceStore::Status::ReadOnly, 1234},
        // A crash leaves the journal behind; here it may not be written.
        Refusal{"LeftoverReadOnlyJournal",
                [](const TempDir& dir) {
                  // The killed child never closes its connection, so SQLite doesn't fold the
                  // journal in and both side files stay behind.
                  const pid_t pid = fork();
                  if (pid == 0) {
                    PreferenceStore store(dir.path);
                    store.setInt("AddCoins", 1234);
                    raise(SIGKILL);
                  }
                  waitFor(pid);
                  // Without the side files this case would only repeat the read-only ones, so
                  // their presence is checked first.
                  ASSERT_TRUE(fs::exists(dir.file() + "-wal"));
                  ASSERT_TRUE(fs::exists(dir.file() + "-shm"));
                  // The child ran after the test's own call and may have created these files as
                  // root, so ownership is handed over again.
                  ownAsPlayer(dir.path);
                  chmod((dir.file() + "-wal").c_str(), 0444);
                  chmod((dir.file() + "-shm").c_str(), 0444);
                },
                PreferenceStore::Status::ReadOnly, 1234},
        Refusal{"NewerVersion", [](const TempDir& dir) { execOn(dir.file(), "PRAGMA user_version=2"); },
                PreferenceStore::Status::NewerVersion, 600},
        // Links planted in the store's place: neither read through nor given a file to make.
        Refusal{"LinkToAStore",
                [](const TempDir& dir) {
                  // The link leads to a perfectly readable store, yet 600 coins are expected: its
                  // contents must not be used.
                  fs::rename(dir.file(), dir.path + "/elsewhere.sqlite3");
                  fs::create_symlink(dir.path + "/elsewhere.sqlite3", dir.file());
                },
                PreferenceStore::Status::Unreadable, 600},
        Refusal{"DanglingLink",
                [](const TempDir& dir) {
                  fs::remove(dir.file());
                  fs::create_symlink(dir.path + "/nowhere.sqlite3", dir.file());
                },
                PreferenceStore::Status::Unreadable, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(PreferenceStoreRefused, IsLeftAsItIsAndTheRunGoesOnMemory) {
  TempDir dir;
  {
    PreferenceStore store(dir.path);
    store.setInt("AddCoins", 1234);
  }
  // Comes before make: chown follows links and would fail on the dangling one.
  ownAsPlayer(dir.path);
  GetParam().make(dir);
  const auto before = snapshot(dir.path);

  const std::string answer = asPlayer([&] {
    PreferenceStore store;
    const bool persistent = store.open(dir.path);
    // The two calls run in this order, so notice gets the first answer; the second must be empty,
    // as the player is told once.
    const std::string notice = store.takeNotice(), again = store.takeNotice();
    const int coins = store.getInt("AddCoins", 600);
    // The addition builds on whatever the run could see: 1234 becomes 1284, and the default 600
    // becomes 650.
    const int after = store.addInt("AddCoins", 50, 600);
    return std::string(PreferenceStore::statusName(store.status())) + " persistent=" + std::to_string(persistent) +
           " coins=" + std::to_string(coins) + " after=" + std::to_string(after) +
           (notice.empty() ? " untold" : " told") + (again.empty() ? " once" : " twice");
  });
  // A directory without write permission would keep TempDir from deleting the files in it, so the
  // mode is restored first.
  chmod(dir.path.c_str(), 0755);
  const int coins = GetParam().coinsSeen;
  EXPECT_EQ(answer, std::string(PreferenceStore::statusName(GetParam().status)) + " persistent=0 coins=" +
                        std::to_string(coins) + " after=" + std::to_string(coins + 50) + " told once");
  EXPECT_EQ(snapshot(dir.path), before);
}

TEST(PreferenceStoreValues, ValuesTheGameNeverWritesReadAsTheDefaultAndAreReportedOnce) {
  TempDir dir;
  { PreferenceStore store(dir.path); }
  // As the good rows show, kind 1 is read by getInt and kind 2 by getFloat. The others don't fit
  // their kind: 4294967296 is 2^32 and would shrink to 0 in a 32-bit int, and 1e300 is beyond the
  // range of float.
  execOn(dir.file(),
         "INSERT INTO prefs VALUES('big', 1, 4294967296), ('text', 1, 'abc'), ('null', 1, NULL),"
         "('real', 1, 2.5), ('floatText', 2, 'x'), ('floatNull', 2, NULL), ('floatHuge', 2, 1e300),"
         "('stringNumber', 3, 42), ('strangeKind', 9, 1), ('good', 1, 7), ('goodFloat', 2, 0.5)");
  ErrorLines errors;
  PreferenceStore store;
  ASSERT_TRUE(store.open(dir.path));
  // The second pass repeats the reads, which must give the same defaults without logging again.
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* key : {"big", "text", "null", "real", "strangeKind"}) {
      EXPECT_EQ(store.getInt(key, -5), -5) << key;
      EXPECT_TRUE(store.hasKey(key)) << key;
    }
    for (const char* key : {"floatText", "floatNull", "floatHuge"}) EXPECT_EQ(store.getFloat(key, -5), -5) << key;
    EXPECT_EQ(store.getString("stringNumber", "d"), "d");
    EXPECT_EQ(store.getInt("good"), 7);
    EXPECT_EQ(store.getFloat("goodFloat"), 0.5f);
  }
  // Five keys read as int, three as float and one as string: one line for each, in spite of two
  // passes.
  EXPECT_EQ(errors.lines.size(), 9u);
  for (const char* key : {"'big'", "'text'", "'null'", "'real'", "'strangeKind'", "'floatHuge'"})
    EXPECT_EQ(std::count_if(errors.lines.begin(), errors.lines.end(),
                            [&](const std::string& line) { return line.find(key) != std::string::npos; }),
              1)
        << key;
}

TEST(PreferenceStoreValues, AdditionsSaturateAndADamagedTotalStartsFromTheDefault) {
  TempDir dir;
  PreferenceStore store;
  ASSERT_TRUE(store.open(dir.path));
  store.setInt("high", INT_MAX - 10);
  EXPECT_EQ(store.addInt("high", 50), INT_MAX);
  store.setInt("low", INT_MIN + 10);
  EXPECT_EQ(store.addInt("low", -50), INT_MIN);
  // Written through another connection while the store is open, so the next addition must look at
  // the file and not at a remembered value.
  execOn(dir.file(), "INSERT OR REPLACE INTO prefs VALUES('AddCoins', 1, 4294967296)");
  ErrorLines errors;
  // A total outside the int range can't be built on, so the sum starts from the default: 600 + 50.
  EXPECT_EQ(store.addInt("AddCoins", 50, 600), 650);
  EXPECT_EQ(errors.lines.size(), 1u);

  PreferenceStore reopened(dir.path);
  EXPECT_EQ(reopened.getInt("high"), INT_MAX);
  EXPECT_EQ(reopened.getInt("low"), INT_MIN);
  EXPECT_EQ(reopened.getInt("AddCoins"), 650);

  // Neither value is stored, and each attempt logs one line, which brings the count from 1 to 3.
  store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store.setFloat("inf", std::numeric_limits<float>::infinity());
  EXPECT_FALSE(store.hasKey("nan"));
  EXPECT_FALSE(store.hasKey("inf"));
  EXPECT_EQ(errors.lines.size(), 3u);
}

// Another program holds the file's write lock: saves are kept in order, the game reads its
// own values meanwhile, and everything lands once the lock goes.
TEST(PreferenceStoreLock, SavesKeptBehindAnotherProgramsLockLandInOrder) {
  TempDir dir;
  PreferenceStore store;
  ASSERT_TRUE(store.open(dir.path));
  store.setInt("AddCoins", 600);

  // hold lets the parent tell the child to release the lock; held lets the child report that it
  // has taken it.
  int hold[2], held[2];
  ASSERT_EQ(pipe(hold), 0);
  ASSERT_EQ(pipe(held), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(dir.file().c_str(), &db) != SQLITE_OK) _exit(2);
    // EXCLUSIVE takes the write lock at once; a plain BEGIN would wait for the first write to do
    // so.
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
    char byte = 'x';
    if (write(held[1], &byte, 1) != 1 || read(hold[0], &byte, 1) != 1) _exit(4);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(held[0], &byte, 1), 1);

  ErrorLines errors;
  for (int coin = 0; coin < 20; ++coin) store.addInt("AddCoins", 1, 600);
  store.setString("name", "first");
  store.setString("name", "second");
  store.deleteKey("gone");
  EXPECT_EQ(store.getInt("AddCoins"), 620);
  EXPECT_EQ(store.getString("name"), "second");
  // Each call waits as an entry of its own: 20 additions, 2 strings and 1 deletion. Neither the
  // repeated key nor the missing one is merged away.
  EXPECT_EQ(store.pendingWrites(), 23u);
  store.retryPending();
  EXPECT_EQ(store.pendingWrites(), 23u);
  EXPECT_EQ(PreferenceStore(dir.path).getInt("AddCoins"), 600) << "nothing reached the file yet";

  ASSERT_EQ(write(hold[1], &byte, 1), 1);
  // The holder has ended before the flush begins, so the lock is certainly gone by then.
  ASSERT_TRUE(WIFEXITED(waitFor(holder)));
  EXPECT_TRUE(store.flush(std::chrono::seconds(5)));
  EXPECT_EQ(store.pendingWrites(), 0u);
  PreferenceStore reader(dir.path);
  EXPECT_EQ(reader.getInt("AddCoins"), 620);
  EXPECT_EQ(reader.getString("name"), "second");
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// Two instances on one store: each shows and spends the file's total, not the total it
// saw last, so one never spends coins the other already spent.
TEST(PreferenceStoreLock, TwoInstancesShowAndSpendTheFilesTotal) {
  TempDir dir;
  PreferenceStore first(dir.path), second(dir.path);
  first.setInt("AddCoins", 600);
  EXPECT_EQ(second.getInt("AddCoins"), 600);
  first.addInt("AddCoins", -500, 600);
  EXPECT_EQ(second.getInt("AddCoins"), 100) << "the balance shown";
  // Spending from a remembered 600 would give 550; the file says 100, so 50 is left.
  EXPECT_EQ(second.addInt("AddCoins", -50, 600), 50) << "the balance spent";
  EXPECT_EQ(first.getInt("AddCoins"), 50);
}

// A save whose COMMIT fails (here the file-size limit runs out as the journal is written,
// as on a full disk) is rolled back whole: the file keeps the values before it and the
// writes wait; once there is room again they land, and later saves work.
TEST(PreferenceStoreLock, AFailedCommitRollsItsHalfBackAndLaterSavesWork) {
  TempDir dir;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::setEcho(false);
    // By default SIGXFSZ ends the process. Ignored, the write beyond the limit fails with an error
    // that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    PreferenceStore store;
    if (!store.open(dir.path)) _exit(2);
    store.setInt("AddCoins", 600);
    // Only the soft limit drops to 64 KiB; the hard one stays unlimited so that the child may
    // raise it again.
    rlimit small{64 * 1024, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
    {
      PreferenceStore::Batch purchase(store);
      store.addInt("AddCoins", -300, 600);
      store.setString("Note", std::string(256 * 1024, 'x'));  // more than the limit leaves
    }
    // Both writes of the batch must still be waiting, although the small one would have fitted on
    // its own.
    if (store.pendingWrites() != 2) _exit(4);
    if (PreferenceStore(dir.path).getInt("AddCoins") != 600) _exit(5);  // no half purchase on file
    rlimit none{RLIM_INFINITY, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(6);
    if (!store.flush(std::chrono::seconds(2))) _exit(7);
    store.setInt("Sound", 1);
    _exit(store.pendingWrites() == 0 ? 0 : 8);
  }
  const int status = waitFor(pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child";
  PreferenceStore reader(dir.path);
  EXPECT_EQ(reader.getInt("AddCoins"), 300);
  EXPECT_EQ(reader.getString("Note").size(), 256u * 1024);
  EXPECT_EQ(reader.getInt("Sound"), 1);
}

// Two game instances on one data directory, both paying coins: none is lost.
TEST(PreferenceStoreLock, TwoProcessesAddingToOneTotalLoseNothing) {
  TempDir dir;
  { PreferenceStore(dir.path).setInt("AddCoins", 600); }
  constexpr int kAdds = 300;
  std::vector<pid_t> players;
  for (int p = 0; p < 2; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Log::setEcho(false);
      PreferenceStore store;
      if (!store.open(dir.path)) _exit(2);
      for (int i = 0; i < kAdds; ++i) {
        store.addInt("AddCoins", 1, 600);
        // Gives saves that met the other process's lock another chance while the loop still runs.
        store.retryPending();
      }
      _exit(store.flush(std::chrono::seconds(10)) ? 0 : 3);
    }
    players.push_back(pid);
  }
  for (pid_t pid : players) {
    const int status = waitFor(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // 600 + 2 * 300 = 1200. Reading the total and writing it back in separate steps would let one
  // process overwrite the other's coins.
  EXPECT_EQ(PreferenceStore(dir.path).getInt("AddCoins"), 600 + 2 * kAdds);
}

TEST(PreferenceStoreDirectory, DirectoryNamesAreTakenAsPlainPaths) {
  TempDir dir;
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path);
  // SQLite gives special meaning to names starting with \"file:\" and to \":memory:\". Taken that
  // way, the values would vanish with the store, and the second store below could not read 777.
  for (const std::string name : {"file:x?mode=memory", ":memory:", "file::memory:?cache=shared"}) {
    SCOPED_TRACE(name);
    {
      PreferenceStore store;
      ASSERT_TRUE(store.open(name));
      store.setInt("AddCoins", 777);
    }
    EXPECT_TRUE(fs::exists(fs::path(dir.path) / name / PreferenceStore::kFileName));
    EXPECT_EQ(PreferenceStore(name).getInt("AddCoins"), 777);
  }
  // The working directory belongs to the whole process, so it is restored before TempDir deletes
  // the one in use.
  fs::current_path(previous);
  PreferenceStore empty;
  ErrorLines errors;
  EXPECT_FALSE(empty.open(""));
  EXPECT_EQ(empty.status(), PreferenceStore::Status::Memory);
  EXPECT_FALSE(empty.takeNotice().empty());
}
