#pragma once
// Small typed key/value settings, saved to an SQLite file in the player's data directory.
// Every write is committed and synced before it returns, so a crash never loses a saved
// setting, and a damaged file is moved aside rather than stopping the game.
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class PreferenceStore {
 public:
  // Starts as an in-memory store; call open() to back it by a file.
  PreferenceStore();
  explicit PreferenceStore(const std::string& directory);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The store the game's components share. In-memory until global().open(dir) is called.
  static PreferenceStore& global();

  // The per-user data directory for this game (created if needed); empty if there is none.
  static std::string defaultDirectory(const std::string& org, const std::string& app);

  // Opens or creates "<directory>/prefs.sqlite3". A damaged file is renamed aside and a
  // fresh one started. Returns false when the store had to fall back to memory.
  bool open(const std::string& directory);
  // Drops any file and starts an empty in-memory store.
  void openInMemory();

  bool isPersistent() const;
  // Path of the backing file; empty for an in-memory store.
  std::string filePath() const;

  // A missing key, or one stored with another type, reads as the default.
  int getInt(const std::string& key, int defaultValue = 0);
  float getFloat(const std::string& key, float defaultValue = 0.0f);
  std::string getString(const std::string& key, const std::string& defaultValue = "");

  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key);
  void deleteKey(const std::string& key);
  void deleteAll();

  static constexpr const char* kFileName = "prefs.sqlite3";

 private:
  enum class Kind { Int = 1, Float = 2, String = 3 };
  enum class Attach { Ok, Damaged, Unavailable };

  Attach attach(const std::string& path, std::string& why);
  int setUp(bool onDisk, std::string& why);
  void attachMemory();
  void detach();

  template <typename T, typename ReadValue>
  T read(const std::string& key, Kind kind, T defaultValue, ReadValue readValue);
  template <typename BindValue>
  void write(const std::string& key, Kind kind, BindValue bindValue);
  void run(sqlite3_stmt* statement, const char* action, const std::string& key);

  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string path_;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};
