#pragma once
// Small typed key/value settings, saved to an SQLite file in the player's data directory.
//
// The process keeps its own view of every value, so reads never fail and never wait. A
// write is committed and synced before it returns whenever the file is free; when another
// program holds the file, the write is kept in order and retried (retryPending, once a
// frame) instead of waiting on the lock or being dropped. Integer additions (the coin
// total) are one read-modify-write transaction on the file, so two game instances never
// lose each other's coins.
//
// Only a file SQLite reports corrupt, or one that is not this game's store, is moved aside
// and replaced. A store that cannot be read, cannot be written, or was made by a newer
// build is left untouched and the game runs on memory; status() says which, and
// takeNotice() gives the player one line about it.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class PreferenceStore {
 public:
  enum class Status {
    Ok,            // backed by the file
    Replaced,      // the file was damaged: moved aside, a fresh one in its place
    Memory,        // no file: nothing is kept after the run
    Unreadable,    // the file may not be read: kept, running on memory
    ReadOnly,      // the file (or its journal) may not be written: values read, running on memory
    NewerVersion,  // made by a newer build: not touched, running on memory
    Locked,        // another program held the file through start-up: running on memory
  };
  // "ok", "replaced", "memory", "unreadable", "read-only", "newer-version", "locked".
  static const char* statusName(Status status);

  // Starts as an in-memory store; call open() to back it by a file.
  PreferenceStore();
  explicit PreferenceStore(const std::string& directory);
  // Makes a last bounded attempt at writes still waiting.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The store the game's components share. In-memory until global().open(dir) is called.
  static PreferenceStore& global();

  // The per-user data directory for this game (created if needed); empty if there is none.
  static std::string defaultDirectory(const std::string& org, const std::string& app);

  // Opens or creates "<directory>/prefs.sqlite3" and tries one write. Returns false when
  // the store runs on memory (status() tells why). Waits up to kOpenPatience for another
  // program's lock; nothing after open() waits on one.
  bool open(const std::string& directory);
  // Drops any file and starts an empty in-memory store.
  void openInMemory();

  bool isPersistent() const;
  Status status() const;
  // Path of the backing file; empty for an in-memory store.
  std::string filePath() const;

  // A missing key, one stored with another type, or a stored value this program would never
  // write (logged once) reads as the default.
  int getInt(const std::string& key, int defaultValue = 0);
  float getFloat(const std::string& key, float defaultValue = 0.0f);
  std::string getString(const std::string& key, const std::string& defaultValue = "");

  void setInt(const std::string& key, int value);
  // NaN and infinities are refused (logged): nothing the game keeps is one.
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  // Adds to the stored integer (the default when absent or damaged) in one transaction,
  // saturating at the int range. Returns the new value as this process sees it.
  int addInt(const std::string& key, int delta, int defaultValue = 0);

  bool hasKey(const std::string& key);
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes made while a Batch lives reach the file together, in one transaction, when the
  // outermost batch ends (a purchase: the coins taken and the item unlocked, or neither).
  // The view still changes at once. Batches nest.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferenceStore& store_;
  };

  // Writes kept because the file was busy or refused them.
  size_t pendingWrites() const;
  // Tries the kept writes again, at most every kRetryInterval; never waits. Once a frame.
  void retryPending();
  // Tries the kept writes until they land or `patience` runs out (at exit). True when
  // nothing is left waiting.
  bool flush(std::chrono::milliseconds patience);

  // A line for the player about a new store problem, once; empty when there is none.
  std::string takeNotice();
  // Why the kept writes could not land, the last time they were tried: "another program
  // holds the file" for a lock, else the database's own words ("database or disk is full").
  std::string pendingReason() const;

  static constexpr const char* kFileName = "prefs.sqlite3";
  static constexpr std::chrono::milliseconds kOpenPatience{2000};
  static constexpr std::chrono::milliseconds kRetryInterval{100};
  // Writes waiting longer than this are worth telling the player about.
  static constexpr std::chrono::milliseconds kTellAfter{3000};

 private:
  enum class Kind { Int = 1, Float = 2, String = 3 };
  // monostate: the key is stored, with a value this program never writes.
  using Value = std::variant<std::monostate, int, float, std::string>;
  struct Op {
    enum class Type { Set, Add, Delete, DeleteAll } type;
    std::string key;
    Value value;  // Set: the value; Add: the delta (int)
    int addDefault = 0;
  };
  enum class Outcome { Ok, Damaged, ReadOnly, NewerVersion, Busy, Unavailable };

  // open's steps: the store before let go, the file found, attached, the outcome settled.
  struct FileSpot {
    std::string path;
    bool exists = false, mayWrite = false;
  };
  void letGoBeforeOpen();
  bool findFile(const std::string& directory, FileSpot& spot);
  std::optional<Outcome> attachFile(const FileSpot& spot, std::string& why, bool& replaced);
  bool settleOpen(Outcome outcome, const std::string& path, const std::string& why, bool replaced);
  Outcome attach(const std::string& path, bool readOnly, std::string& why);
  static Outcome classify(int sqliteCode);
  Outcome setUp(bool readOnly, std::string& why);
  int prepareAll();
  int loadAll();
  void runOnMemory(Status status, const std::string& logLine, const std::string& notice);
  void detach(bool keepFileAsItIs);

  Value decode(const std::string& key, sqlite3_stmt* row);
  void refresh(const std::string& key);
  template <typename T>
  T read(const std::string& key, T defaultValue);
  void submit(Op op);
  void applyToView(const Op& op);
  bool tryWrite();
  int applyToFile(Op& op);

  int batchDepth_ = 0;
  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string path_;
  Status status_ = Status::Memory;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;

  std::map<std::string, Value> view_;
  std::set<std::string> damageReported_;
  std::vector<Op> pending_;
  std::chrono::steady_clock::time_point pendingSince_{};
  std::chrono::steady_clock::time_point nextRetry_{};
  std::string lastWriteError_;
  bool lastWriteBusy_ = false;  // the last failed write met another program's lock
  bool writeTroubleTold_ = false;
  std::string notice_;
};
