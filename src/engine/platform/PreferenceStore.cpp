#include "engine/platform/PreferenceStore.h"

#include <SDL.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
constexpr int kSchemaVersion = 1;
// The table exactly as this game creates it: anything else in the file is not our store.
constexpr const char* kTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
const std::string kPlayingWithoutSaving = "Progress will not be saved this run.";
const std::string kMemoryNote = "using in-memory preferences, changes will not be saved";

// Runs a query and hands back the first column of its first row ("" when there is none).
int queryText(sqlite3* db, const char* sql, std::string& out) {
  out.clear();
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  // Only the first row is read. That is enough for the single-value queries used here, and for the
  // integrity check, whose first row is "ok" only when nothing was found.
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    if (const unsigned char* text = sqlite3_column_text(statement, 0))
      out = reinterpret_cast<const char*>(text);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

// True when the file holds our table, its key index and nothing else.
int schemaMatches(sqlite3* db, bool& matches) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name", -1,
                              &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  auto column = [&](int i) {
    const unsigned char* text = sqlite3_column_text(statement, i);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string("<null>");
  };
  std::vector<std::string> rows;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    rows.push_back(column(0) + "|" + column(1) + "|" + column(2) + "|" + column(3));
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return rc;
  // The index is the one SQLite makes for the text primary key; it has no SQL of its own, hence
  // "<null>". Sorting by name puts prefs before it. The SQL is compared as text, so even a changed
  // space in kTableSql would make existing stores fail this test.
  matches = rows == std::vector<std::string>{std::string("table|prefs|prefs|") + kTableSql,
                                             "index|sqlite_autoindex_prefs_1|prefs|<null>"};
  return SQLITE_OK;
}

// SQLite's integrity report runs over several lines; the log wants one.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text.size() > 300 ? text.substr(0, 300) + "..." : text;
}

// Renames a damaged file out of the way. Its companions go too, or SQLite would replay a
// stale journal into the fresh store.
bool moveAside(const std::string& path, std::string& aside, std::string& why) {
  const std::string base = path + ".damaged-" + std::to_string(std::time(nullptr));
  std::error_code ec;
  aside = base;
  // A second file set aside within the same second gets ".1", the next ".2". The "-wal" name is
  // tested too, so this file's companions do not land on those of an earlier one.
  for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
    aside = base + "." + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-journal", "-shm"}) {
    const std::string from = path + suffix;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, aside + suffix, ec);
    // A companion that cannot be renamed is deleted instead, since it must not stay under the old
    // name. Only when both fail does the move count as failed.
    if (ec && !fs::remove(from, ec)) {
      why = "cannot move '" + from + "': " + ec.message();
      return false;
    }
  }
  return true;
}

// The schema version in the file's own header, read without SQLite: opening a WAL file
// makes its companions, and a newer build's store is not to be touched at all. Nothing
// when the file is no SQLite store or a journal may hold a later header.
std::optional<int> headerVersion(const std::string& path) {
  std::error_code ec;
  // With a WAL present the newest header page may be in it and not in the main file, so the
  // question is left to setUp(), which asks through SQLite.
  if (fs::exists(path + "-wal", ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  unsigned char header[64] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  // The 16 bytes compared are the 15 visible characters and the literal's closing zero, which is
  // part of the file's signature.
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return std::nullopt;
  // The version is stored big-endian: bytes 0, 0, 0, 2 give 2. Widening each byte to unsigned 32
  // bits first keeps the shift by 24 clear of the sign bit.
  return static_cast<int>((uint32_t{header[60]} << 24) | (uint32_t{header[61]} << 16) |
                          (uint32_t{header[62]} << 8) | uint32_t{header[63]});
}

// A URI naming the file, for the open flags a plain name cannot carry.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  // These three characters have a meaning in a URI, so a path holding them would otherwise be cut
  // short or misread. "/a#b" with the query "immutable=1" becomes "file:/a%23b?immutable=1".
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// Adds in 64 bits and clamps, so a total at INT_MAX plus 5 stays at INT_MAX instead of overflowing
// to a negative number.
int saturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// The low byte is the primary result code. attach() turns extended codes on, so a busy file may
// also answer 517 (SQLITE_BUSY_SNAPSHOT), whose low byte is 5, SQLITE_BUSY.
bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

const char* typeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "NULL";
  }
}
}  // namespace

const char* PreferenceStore::statusName(Status status) {
  switch (status) {
    case Status::Ok: return "ok";
    case Status::Replaced: return "replaced";
    case Status::Memory: return "memory";
    case Status::Unreadable: return "unreadable";
    case Status::ReadOnly: return "read-only";
    case Status::NewerVersion: return "newer-version";
    case Status::Locked: return "locked";
  }
  return "memory";
}

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::string& directory) { open(directory); }

// A last attempt that does not wait for another program's lock; call flush() beforehand to give
// waiting writes more time. Nothing is kept after this.
PreferenceStore::~PreferenceStore() {
  std::lock_guard lock(mutex_);
  tryWrite();
  detach(false);
}

// Created at the first call and without a file until open() is called on it; until then writes
// live only in the view.
PreferenceStore& PreferenceStore::global() {
  static PreferenceStore store;
  return store;
}

// An empty result can go straight to open(), which then runs on memory and tells the player.
std::string PreferenceStore::defaultDirectory(const std::string& org, const std::string& app) {
  char* path = SDL_GetPrefPath(org.c_str(), app.c_str());
  if (!path) {
    Log::error(std::string("Preferences: no per-user data directory (") + SDL_GetError() + ")");
    return "";
  }
  std::string directory(path);
  SDL_free(path);
  return directory;
}

// ---- Opening ----

// The store in use before is let go: its last saves tried, its view and notices cleared.
void PreferenceStore::letGoBeforeOpen() {
  tryWrite();
  if (!pending_.empty())
    Log::error("Preferences: " + std::to_string(pending_.size()) + " change(s) to '" + path_ +
               "' could not be saved before switching stores (" + lastWriteError_ + ")");
  detach(false);
  view_.clear();
  pending_.clear();
  damageReported_.clear();
  lastWriteError_.clear();
  writeTroubleTold_ = false;
  notice_.clear();
}

// Where the file goes in the directory (made if need be), and whether it is there and may
// be written; false when it cannot be used at all, the store running on memory already.
bool PreferenceStore::findFile(const std::string& directory, FileSpot& spot) {
  if (directory.empty()) {
    runOnMemory(Status::Memory, "Preferences: no data directory given; " + kMemoryNote,
                "No place to save progress. " + kPlayingWithoutSaving);
    return false;
  }
  // Absolute, so no directory name can be taken for a special or URI filename.
  std::error_code ec;
  const fs::path dir = fs::absolute(directory, ec);
  if (!ec) fs::create_directories(dir, ec);
  if (ec) {
    runOnMemory(Status::Memory, "Preferences: cannot create directory '" + directory + "' (" + ec.message() +
                                    "); " + kMemoryNote,
                "No place to save progress. " + kPlayingWithoutSaving);
    return false;
  }
  const std::string path = (dir / kFileName).string();

  // A link in the store's place (or its journal's) would have SQLite read or create a
  // file elsewhere: it is reported and left alone.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (!fs::is_symlink(fs::symlink_status(path + suffix, ec))) continue;
    runOnMemory(Status::Unreadable,
                "Preferences file '" + path + suffix + "' is a link; left as it is, " + kMemoryNote,
                "Saved progress is not a plain file. " + kPlayingWithoutSaving);
    return false;
  }
  const bool exists = fs::exists(path, ec);
  if (exists && ::access(path.c_str(), R_OK) != 0) {
    runOnMemory(Status::Unreadable,
                "Preferences file '" + path + "' may not be read (" + std::strerror(errno) + "); left as it is, " +
                    kMemoryNote,
                "Saved progress can't be read (no permission). " + kPlayingWithoutSaving);
    return false;
  }
  spot.path = path;
  spot.exists = exists;
  spot.mayWrite = (!exists || ::access(path.c_str(), W_OK) == 0) && ::access(dir.c_str(), W_OK) == 0;
  return true;
}

// Attaches the file (a damaged one is set aside first and a fresh one started); nothing
// when a damaged one cannot be moved, the store running on memory already.
std::optional<PreferenceStore::Outcome> PreferenceStore::attachFile(const FileSpot& spot, std::string& why,
                                                                    bool& replaced) {
  const std::string& path = spot.path;
  Outcome outcome = Outcome::ReadOnly;
  if (const auto version = spot.exists ? headerVersion(path) : std::nullopt; version && *version > kSchemaVersion) {
    why = "made by a newer version of the game (schema " + std::to_string(*version) + ", this build reads " +
          std::to_string(kSchemaVersion) + ")";
    outcome = Outcome::NewerVersion;
  } else if (spot.mayWrite || spot.exists) {
    outcome = attach(path, !spot.mayWrite, why);
  }
  if (!spot.mayWrite && why.empty()) why = "no write permission";
  if (outcome != Outcome::Damaged) return outcome;
  std::string aside, moveError;
  if (!moveAside(path, aside, moveError)) {
    view_.clear();
    runOnMemory(Status::Memory,
                "Preferences file '" + path + "' is damaged (" + why + ") and could not be moved aside (" +
                    moveError + "); " + kMemoryNote,
                "Saved progress is damaged. " + kPlayingWithoutSaving);
    return std::nullopt;
  }
  Log::error("Preferences file '" + path + "' is damaged (" + why + "); moved it to '" + aside +
             "' and started a fresh one");
  view_.clear();
  replaced = true;
  return attach(path, false, why);
}

// The store's status and the player's notice for how the attach came out.
bool PreferenceStore::settleOpen(Outcome outcome, const std::string& path, const std::string& why, bool replaced) {
  switch (outcome) {
    case Outcome::Ok:
      status_ = replaced ? Status::Replaced : Status::Ok;
      if (replaced) notice_ = "Saved progress was damaged; it was set aside and a fresh one started.";
      return true;
    case Outcome::ReadOnly:
      // What could be read stays in the view: the player keeps this run's coins and unlocks.
      runOnMemory(Status::ReadOnly,
                  "Preferences file '" + path + "' cannot be written (" + why + "); left as it is, " + kMemoryNote,
                  "Saved progress is read-only. " + kPlayingWithoutSaving);
      return false;
    case Outcome::NewerVersion:
      view_.clear();
      runOnMemory(Status::NewerVersion,
                  "Preferences file '" + path + "' was " + why + "; not touching it, " + kMemoryNote,
                  "Saved progress is from a newer version of the game. " + kPlayingWithoutSaving);
      return false;
    case Outcome::Busy:
      view_.clear();
      runOnMemory(Status::Locked,
                  "Preferences file '" + path + "' is held by another program (" + why + "); " + kMemoryNote,
                  "Saved progress is in use by another program. " + kPlayingWithoutSaving);
      return false;
    case Outcome::Damaged:
    case Outcome::Unavailable:
      break;
  }
  view_.clear();
  runOnMemory(Status::Memory, "Preferences file '" + path + "' cannot be used (" + why + "); " + kMemoryNote,
              "Saved progress can't be opened. " + kPlayingWithoutSaving);
  return false;
}

bool PreferenceStore::open(const std::string& directory) {
  std::lock_guard lock(mutex_);
  letGoBeforeOpen();
  FileSpot spot;
  if (!findFile(directory, spot)) return false;
  std::string why;
  bool replaced = false;
  const std::optional<Outcome> outcome = attachFile(spot, why, replaced);
  return outcome && settleOpen(*outcome, spot.path, why, replaced);
}

// Unlike open(), this drops waiting writes without trying to save them.
void PreferenceStore::openInMemory() {
  std::lock_guard lock(mutex_);
  detach(false);
  view_.clear();
  pending_.clear();
  damageReported_.clear();
  notice_.clear();
  status_ = Status::Memory;
}

// The handle outlives open() only when attach() returned Ok; every other outcome closes it, so a
// store that was read but cannot be written counts as not persistent.
bool PreferenceStore::isPersistent() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

PreferenceStore::Status PreferenceStore::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::string PreferenceStore::filePath() const {
  std::lock_guard lock(mutex_);
  return path_;
}

PreferenceStore::Outcome PreferenceStore::attach(const std::string& path, bool readOnly, std::string& why) {
  // A file we may not write, with no journal beside it, has no writer of this game: it is
  // read as it stands, so SQLite makes no companions beside a store we leave alone.
  std::error_code ec;
  const bool asItStands = readOnly && !fs::exists(path + "-wal", ec);
  int rc = asItStands ? sqlite3_open_v2(fileUri(path, "immutable=1").c_str(), &db_,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                      : sqlite3_open_v2(path.c_str(), &db_,
                                        SQLITE_OPEN_NOFOLLOW |
                                            (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE),
                                        nullptr);
  Outcome outcome = Outcome::Unavailable;
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(kOpenPatience.count()));
    outcome = setUp(readOnly, why);
  } else {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    outcome = classify(rc);
  }
  if (outcome == Outcome::Ok) {
    // From here on nothing waits on another program's lock: writes are kept and retried.
    sqlite3_busy_timeout(db_, 0);
    path_ = path;
    return outcome;
  }
  detach(true);
  return outcome;
}

// Sorts on the primary code in the low byte, so 1032 (SQLITE_READONLY_DBMOVED) is handled as 8,
// SQLITE_READONLY. Damaged is the one answer that makes open() rename the file, so add codes to it
// only when they prove the content is bad.
PreferenceStore::Outcome PreferenceStore::classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Outcome::Damaged;
    case SQLITE_READONLY:
      return Outcome::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Outcome::Busy;
    default:
      // Permissions, I/O, a full disk: the file may well be fine. Never move it aside.
      return Outcome::Unavailable;
  }
}

PreferenceStore::Outcome PreferenceStore::setUp(bool readOnly, std::string& why) {
  auto failed = [&](int rc) {
    why = sqlite3_errmsg(db_);
    return classify(rc);
  };

  // Nothing here may write before the file is known to be ours and of our version: a
  // damaged file is kept aside byte for byte, a newer one is left for its own build.
  std::string text;
  // SQLite opens files lazily, so this first query is where a file that is not a database or is
  // locked shows itself.
  if (int rc = queryText(db_, "PRAGMA user_version", text); rc != SQLITE_OK) return failed(rc);
  const int version = std::atoi(text.c_str());
  if (version > kSchemaVersion) {
    why = "made by a newer version of the game (schema " + std::to_string(version) + ", this build reads " +
          std::to_string(kSchemaVersion) + ")";
    return Outcome::NewerVersion;
  }
  if (int rc = queryText(db_, "PRAGMA integrity_check", text); rc != SQLITE_OK) return failed(rc);
  if (text != "ok") {
    why = "integrity check failed: " + oneLine(text);
    return Outcome::Damaged;
  }
  if (int rc = queryText(db_, "SELECT count(*) FROM sqlite_master", text); rc != SQLITE_OK) return failed(rc);
  const int objects = std::atoi(text.c_str());
  // A new or zero-length file reports version 0 and no objects. Both must hold: version 0 with a
  // table in it is somebody else's database and is refused below.
  const bool fresh = version == 0 && objects == 0;
  if (!fresh) {
    bool matches = false;
    if (int rc = schemaMatches(db_, matches); rc != SQLITE_OK) return failed(rc);
    if (version != kSchemaVersion || !matches) {
      why = "not a preferences file: schema version " + std::to_string(version) + ", " + std::to_string(objects) +
            " tables/indexes" + (matches ? "" : ", unexpected schema");
      return Outcome::Damaged;
    }
    if (int rc = prepareAll(); rc != SQLITE_OK) return failed(rc);
    if (int rc = loadAll(); rc != SQLITE_OK) return failed(rc);
  }
  // The check comes after loadAll(), so a store that cannot be written has still filled the view.
  // Since a read-only open never gets past here, Ok means that saving is possible.
  if (readOnly) {
    why = "no write permission";
    return Outcome::ReadOnly;
  }

  // WAL with a full sync on every commit: a write is on disk when it returns, and a crash
  // mid-write leaves only an uncommitted tail that SQLite discards.
  if (int rc = queryText(db_, "PRAGMA journal_mode=WAL", text); rc != SQLITE_OK) return failed(rc);
  if (text != "wal") Log::warning("Preferences: WAL journal unavailable, using '" + text + "'");
  if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return failed(rc);
  if (fresh) {
    // Table and version are committed together. A crash in between would otherwise leave a table
    // with version 0, which the next start would take for damage.
    const std::string schema = std::string("BEGIN;") + kTableSql + ";PRAGMA user_version=1;COMMIT;";
    if (int rc = sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    // Statements naming prefs cannot be prepared before the table exists, so a fresh file gets
    // them only now.
    if (int rc = prepareAll(); rc != SQLITE_OK) return failed(rc);
  }

  // One real write now, so a store that would refuse every save says so at start. Setting
  // the version it already has rewrites the header page and changes nothing.
  if (int rc = sqlite3_exec(db_, "PRAGMA user_version=1", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    // A lock held by someone else passes, so the store still opens and its writes queue up. Other
    // errors mean that saves would be refused for good.
    if (!isBusy(rc)) return failed(rc);
    Log::warning("Preferences: '" + std::string(sqlite3_db_filename(db_, "main")) +
                 "' is busy with another program; saves will be retried");
  }
  // SQLite may quietly open a file read-only although writing was asked for, so the handle itself
  // is asked.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "file is read-only";
    return Outcome::ReadOnly;
  }
  return Outcome::Ok;
}

int PreferenceStore::prepareAll() {
  struct Wanted {
    sqlite3_stmt** statement;
    const char* sql;
  };
  // The value column has no declared type, so SQLite keeps each value in the type it was bound
  // with; decode() relies on this. If one prepare fails, those already made stay in their members
  // for detach() to finalize.
  for (const Wanted& w : {
           Wanted{&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
           Wanted{&set_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
           Wanted{&delete_, "DELETE FROM prefs WHERE key = ?1"},
           Wanted{&deleteAll_, "DELETE FROM prefs"},
       }) {
    if (int rc = sqlite3_prepare_v2(db_, w.sql, -1, w.statement, nullptr); rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

int PreferenceStore::loadAll() {
  sqlite3_stmt* all = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT kind, value, key FROM prefs", -1, &all, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    // Bytes and length are taken instead of a C string, so a key with a zero byte inside stays
    // whole. An empty key comes back as a null pointer.
    const auto* key = static_cast<const char*>(sqlite3_column_blob(all, 2));
    const std::string name = key ? std::string(key, static_cast<size_t>(sqlite3_column_bytes(all, 2))) : "";
    view_[name] = decode(name, all);
  }
  sqlite3_finalize(all);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The view is left alone on purpose: a read-only store keeps what it loaded, and callers that must
// not show it clear the view themselves.
void PreferenceStore::runOnMemory(Status status, const std::string& logLine, const std::string& notice) {
  detach(true);
  pending_.clear();
  status_ = status;
  Log::error(logLine);
  notice_ = notice;
}

void PreferenceStore::detach(bool keepFileAsItIs) {
  // Statements go first because sqlite3_close() refuses to close a connection that still has some.
  // Finalizing a null one does nothing, so a half-finished prepareAll() is fine here.
  for (sqlite3_stmt** statement : {&get_, &set_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // Closing the last connection would otherwise checkpoint the WAL into a file we were
  // told to leave alone.
  if (db_ && keepFileAsItIs) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db_);
  db_ = nullptr;
  path_.clear();
}

// ---- Reading ----

// Columns 0 and 1 of the row are the kind and the value.
PreferenceStore::Value PreferenceStore::decode(const std::string& key, sqlite3_stmt* row) {
  // The type is read before the value, because asking for the text, as the log line below does,
  // may convert the column and make its type meaningless.
  const int valueType = sqlite3_column_type(row, 1);
  const long long kind = sqlite3_column_type(row, 0) == SQLITE_INTEGER ? sqlite3_column_int64(row, 0) : -1;
  if (kind == static_cast<int>(Kind::Int) && valueType == SQLITE_INTEGER) {
    const long long value = sqlite3_column_int64(row, 1);
    // A stored 3000000000 does not fit an int; it is not cut down but falls through to the report
    // and reads as the default.
    if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
  } else if (kind == static_cast<int>(Kind::Float) && valueType == SQLITE_FLOAT) {
    const double value = sqlite3_column_double(row, 1);
    // Tested as a double, since converting a value beyond the float range is undefined.
    if (std::isfinite(value) && std::fabs(value) <= FLT_MAX) return static_cast<float>(value);
  } else if (kind == static_cast<int>(Kind::String) && valueType == SQLITE_TEXT) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 1));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 1))) : std::string();
  }
  // insert() succeeds only the first time, so a bad key is logged once per opened store and not at
  // every read.
  if (damageReported_.insert(key).second) {
    const auto* shown = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    Log::error("Preferences: '" + key + "' holds " + typeName(valueType) + " '" + oneLine(shown ? shown : "") +
               "' of kind " + std::to_string(kind) + ", which this game never writes; using the default");
  }
  // The empty value keeps the key in the view: hasKey() says true while the getters return their
  // default.
  return std::monostate{};
}

void PreferenceStore::refresh(const std::string& key) {
  // Kept writes are newer than the file; so is the view while they wait.
  if (!get_ || !pending_.empty()) return;
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  // Another instance may have changed the row since, so each lookup asks the file again. The reset
  // afterwards ends the read; left open, it would hold on to its old snapshot of the file.
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW)
    view_[key] = decode(key, get_);
  else if (rc == SQLITE_DONE)
    view_.erase(key);
  // Busy or failing: the view already holds the last value seen.
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
}

// The stored type must match exactly and nothing is converted: getInt() on a key saved with
// setFloat() returns the default.
template <typename T>
T PreferenceStore::read(const std::string& key, T defaultValue) {
  std::lock_guard lock(mutex_);
  refresh(key);
  auto it = view_.find(key);
  if (it == view_.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) { return read<int>(key, defaultValue); }

float PreferenceStore::getFloat(const std::string& key, float defaultValue) {
  return read<float>(key, defaultValue);
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) {
  return read<std::string>(key, defaultValue);
}

bool PreferenceStore::hasKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  refresh(key);
  return view_.count(key) > 0;
}

// ---- Writing ----

void PreferenceStore::setInt(const std::string& key, int value) { submit({Op::Type::Set, key, value}); }

void PreferenceStore::setFloat(const std::string& key, float value) {
  // SQLite stores NaN as NULL and decode() rejects infinities, so neither would read back. The
  // earlier value stays.
  if (!std::isfinite(value)) {
    Log::error("Preferences: refusing to save '" + key + "' = " + std::to_string(value) + ": not a finite number");
    return;
  }
  submit({Op::Type::Set, key, value});
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
  submit({Op::Type::Set, key, value});
}

// The default stands in for a missing or non-integer value: with default 100 and delta 5 the
// result is 105. The view read back holds the file's total if the write landed, or the local sum
// while it waits.
int PreferenceStore::addInt(const std::string& key, int delta, int defaultValue) {
  submit({Op::Type::Add, key, delta, defaultValue});
  std::lock_guard lock(mutex_);
  const int* value = std::get_if<int>(&view_[key]);
  return value ? *value : defaultValue;
}

void PreferenceStore::deleteKey(const std::string& key) { submit({Op::Type::Delete, key, {}}); }

void PreferenceStore::deleteAll() { submit({Op::Type::DeleteAll, "", {}}); }

void PreferenceStore::submit(Op op) {
  std::lock_guard lock(mutex_);
  // The view changes at once, so the game reads its own writes even while they wait.
  if (op.type == Op::Type::Add) refresh(op.key);
  applyToView(op);
  // Without a file the view is the whole store, so nothing is queued that could never land.
  if (!db_) return;
  // Marks when the queue last stopped being empty; retryPending() measures the wait from here.
  if (pending_.empty()) pendingSince_ = Clock::now();
  pending_.push_back(std::move(op));
  // Inside a Batch the queue only grows. Outside one, the first write is tried at once, and later
  // ones only when the retry time has come, so a locked file is not tried at every set.
  if (batchDepth_ > 0) return;
  // Later writes wait behind earlier ones, so the file sees them in order.
  if (pending_.size() == 1 || Clock::now() >= nextRetry_) tryWrite();
}

PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(store) {
  std::lock_guard lock(store_.mutex_);
  ++store_.batchDepth_;
}

// Batches may nest; only the outermost one writes. The depth belongs to the store, so writes from
// other threads are held back too while a batch is open.
PreferenceStore::Batch::~Batch() {
  std::lock_guard lock(store_.mutex_);
  if (--store_.batchDepth_ == 0) store_.tryWrite();
}

void PreferenceStore::applyToView(const Op& op) {
  switch (op.type) {
    case Op::Type::Set:
      view_[op.key] = op.value;
      break;
    case Op::Type::Add: {
      // A value of another type counts as missing, just as in applyToFile(), so view and file
      // arrive at the same sum from the same start.
      auto it = view_.find(op.key);
      const int* current = it == view_.end() ? nullptr : std::get_if<int>(&it->second);
      view_[op.key] = saturatingAdd(current ? *current : op.addDefault, std::get<int>(op.value));
      break;
    }
    case Op::Type::Delete:
      view_.erase(op.key);
      break;
    case Op::Type::DeleteAll:
      view_.clear();
      break;
  }
}

// All kept writes go in one transaction: they land together or wait together.
bool PreferenceStore::tryWrite() {
  if (!db_ || pending_.empty()) return true;
  std::vector<Op> landed;  // the kept writes as done; they stay as they were if this fails
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    landed.reserve(pending_.size());
    for (const Op& op : pending_) {
      landed.push_back(op);
      if ((rc = applyToFile(landed.back())) != SQLITE_OK) break;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  // Taken before the rollback, which would leave "not an error" in its place.
  const std::string error = rc == SQLITE_OK ? std::string() : sqlite3_errmsg(db_);
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    // Additions now hold the file's total, which counts other instances' coins too.
    for (const Op& op : landed) applyToView(op);
    pending_.clear();
    lastWriteError_.clear();
    return true;
  }

  nextRetry_ = Clock::now() + kRetryInterval;
  if (error != lastWriteError_) {
    const std::string line = "Preferences: saving to '" + path_ + "' failed (" + error + "); " +
                             std::to_string(pending_.size()) + " change(s) kept and retried";
    if (isBusy(rc)) {
      Log::warning(line);
    } else {
      Log::error(line);
      if (!writeTroubleTold_) notice_ = "Progress can't be saved right now (" + error + "). Retrying.";
      writeTroubleTold_ = true;
    }
  }
  lastWriteError_ = error;
  lastWriteBusy_ = isBusy(rc);
  return false;
}

std::string PreferenceStore::pendingReason() const {
  std::lock_guard lock(mutex_);
  if (lastWriteBusy_ || lastWriteError_.empty()) return "another program holds the file";
  return lastWriteError_;
}

// An addition turns into the set it amounted to, so the view can take the file's total.
int PreferenceStore::applyToFile(Op& op) {
  // Resets after a failure as well, so the statement can be bound again and holds nothing open.
  // Deleting a key that is not there also ends in SQLITE_DONE and counts as success.
  auto step = [this](sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  if (op.type == Op::Type::DeleteAll) return step(deleteAll_);
  if (op.type == Op::Type::Delete) {
    sqlite3_bind_text(delete_, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_TRANSIENT);
    return step(delete_);
  }
  if (op.type == Op::Type::Add) {
    sqlite3_bind_text(get_, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_TRANSIENT);
    int current = op.addDefault;
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
      const Value stored = decode(op.key, get_);
      if (const int* value = std::get_if<int>(&stored)) current = *value;
    }
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    // A failed read must not pass for a missing row, or the default plus the delta would overwrite
    // a good total.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
    // If the view went from 10 to 15 while an addition of 5 waited, and another instance has since
    // saved 30, this becomes a set to 35, which tryWrite() then copies into the view.
    op = {Op::Type::Set, op.key, saturatingAdd(current, std::get<int>(op.value))};
  }
  sqlite3_bind_text(set_, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_TRANSIENT);
  if (const int* i = std::get_if<int>(&op.value)) {
    sqlite3_bind_int(set_, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int(set_, 3, *i);
  } else if (const float* f = std::get_if<float>(&op.value)) {
    sqlite3_bind_int(set_, 2, static_cast<int>(Kind::Float));
    // Every float fits a double exactly, so the value reads back unchanged.
    sqlite3_bind_double(set_, 3, *f);
  } else if (const std::string* s = std::get_if<std::string>(&op.value)) {
    sqlite3_bind_int(set_, 2, static_cast<int>(Kind::String));
    sqlite3_bind_text(set_, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  }
  return step(set_);
}

size_t PreferenceStore::pendingWrites() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void PreferenceStore::retryPending() {
  std::lock_guard lock(mutex_);
  // Meant to be called often: it does nothing while the queue is empty, a batch is open or the
  // retry time has not come.
  if (pending_.empty() || batchDepth_ > 0) return;
  const auto now = Clock::now();
  if (now < nextRetry_) return;
  if (tryWrite()) return;
  // The age is that of the oldest waiting write, not of the last attempt. The flag keeps this from
  // being repeated at each retry.
  if (!writeTroubleTold_ && now - pendingSince_ >= kTellAfter) {
    writeTroubleTold_ = true;
    notice_ = "Saving is waiting: another program is using the saved progress.";
    Log::warning("Preferences: " + std::to_string(pending_.size()) + " change(s) waiting to be saved for " +
                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now - pendingSince_).count()) +
                 " s (" + lastWriteError_ + ")");
  }
}

// Tries at least once, even with no patience, and regards neither the retry time nor an open
// batch. The lock is released during each sleep so other threads can go on. With 50 ms it tries at
// about 0, 20, 40 and 60 ms, then gives up; the writes stay queued.
bool PreferenceStore::flush(std::chrono::milliseconds patience) {
  const auto deadline = Clock::now() + patience;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (tryWrite()) return true;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Hands the notice over and empties it, so it is shown once. There is room for one only: a newer
// notice replaces one not yet taken.
std::string PreferenceStore::takeNotice() {
  std::lock_guard lock(mutex_);
  return std::exchange(notice_, std::string());
}
