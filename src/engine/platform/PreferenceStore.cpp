#include "engine/platform/PreferenceStore.h"

#include <SDL.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr int kSchemaVersion = 1;
const char* const kFallbackNote = "using in-memory preferences, changes will not be saved";

// Runs a query and hands back the first column of its first row ("" when there is none).
int queryText(sqlite3* db, const char* sql, std::string& out) {
  out.clear();
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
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
    if (ec && !fs::remove(from, ec)) {
      why = "cannot move '" + from + "': " + ec.message();
      return false;
    }
  }
  return true;
}
}  // namespace

PreferenceStore::PreferenceStore() { attachMemory(); }

PreferenceStore::PreferenceStore(const std::string& directory) { open(directory); }

PreferenceStore::~PreferenceStore() { detach(); }

PreferenceStore& PreferenceStore::global() {
  static PreferenceStore store;
  return store;
}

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

bool PreferenceStore::open(const std::string& directory) {
  std::lock_guard lock(mutex_);
  detach();
  const std::string path = (fs::path(directory) / kFileName).string();
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec || directory.empty()) {
    Log::error("Preferences: cannot create directory '" + directory + "' (" +
               (ec ? ec.message() : "no directory given") + "); " + kFallbackNote);
    attachMemory();
    return false;
  }

  std::string why;
  const Attach result = attach(path, why);
  if (result == Attach::Ok) return true;
  if (result == Attach::Damaged) {
    std::string aside, moveError;
    if (!moveAside(path, aside, moveError)) {
      Log::error("Preferences file '" + path + "' is damaged (" + why +
                 ") and could not be moved aside (" + moveError + "); " + kFallbackNote);
      attachMemory();
      return false;
    }
    Log::error("Preferences file '" + path + "' is damaged (" + why + "); moved it to '" + aside +
               "' and started a fresh one");
    if (attach(path, why) == Attach::Ok) return true;
  }
  Log::error("Preferences file '" + path + "' cannot be used (" + why + "); " + kFallbackNote);
  attachMemory();
  return false;
}

void PreferenceStore::openInMemory() {
  std::lock_guard lock(mutex_);
  detach();
  attachMemory();
}

bool PreferenceStore::isPersistent() const {
  std::lock_guard lock(mutex_);
  return !path_.empty();
}

std::string PreferenceStore::filePath() const {
  std::lock_guard lock(mutex_);
  return path_;
}

PreferenceStore::Attach PreferenceStore::attach(const std::string& path, std::string& why) {
  std::error_code ec;
  const bool existed = fs::exists(path, ec);
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK)
    rc = setUp(true, why);
  else
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (rc == SQLITE_OK) {
    path_ = path;
    return Attach::Ok;
  }
  // Closing the last connection would otherwise checkpoint the WAL into the damaged file.
  if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  detach();
  switch (rc & 0xff) {
    // The file may be fine; something else is in the way. Never move it aside for these.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
      return Attach::Unavailable;
    case SQLITE_CANTOPEN:
      return existed ? Attach::Damaged : Attach::Unavailable;
    default:
      return Attach::Damaged;
  }
}

int PreferenceStore::setUp(bool onDisk, std::string& why) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  auto failed = [&](int rc) {
    why = sqlite3_errmsg(db_);
    return rc;
  };

  // Nothing here may write before the file is known to be ours: a damaged file is kept
  // aside byte for byte.
  std::string text;
  if (int rc = queryText(db_, "PRAGMA integrity_check", text); rc != SQLITE_OK) return failed(rc);
  if (text != "ok") {
    why = "integrity check failed: " + oneLine(text);
    return SQLITE_CORRUPT;
  }
  if (int rc = queryText(db_, "PRAGMA user_version", text); rc != SQLITE_OK) return failed(rc);
  const int version = std::atoi(text.c_str());
  if (int rc = queryText(db_, "SELECT count(*) FROM sqlite_master", text); rc != SQLITE_OK)
    return failed(rc);
  const int objects = std::atoi(text.c_str());
  const bool fresh = version == 0 && objects == 0;
  if (!fresh && version != kSchemaVersion) {
    why = "not a preferences file: schema version " + std::to_string(version) + ", " +
          std::to_string(objects) + " tables/indexes";
    return SQLITE_CORRUPT;
  }

  struct Wanted {
    sqlite3_stmt** statement;
    const char* sql;
  };
  auto prepareAll = [&]() {
    for (const Wanted& w : {
             Wanted{&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
             Wanted{&set_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
             Wanted{&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
             Wanted{&delete_, "DELETE FROM prefs WHERE key = ?1"},
             Wanted{&deleteAll_, "DELETE FROM prefs"},
         }) {
      if (int rc = sqlite3_prepare_v2(db_, w.sql, -1, w.statement, nullptr); rc != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_ERROR) return failed(rc);
        why = std::string("unexpected schema: ") + sqlite3_errmsg(db_);
        return SQLITE_CORRUPT;
      }
    }
    return SQLITE_OK;
  };
  if (!fresh) {
    if (int rc = prepareAll(); rc != SQLITE_OK) return rc;
  }

  if (onDisk) {
    // WAL with a full sync on every commit: a write is on disk when it returns, and a crash
    // mid-write leaves only an uncommitted tail that SQLite discards.
    if (int rc = queryText(db_, "PRAGMA journal_mode=WAL", text); rc != SQLITE_OK) return failed(rc);
    if (text != "wal") Log::warning("Preferences: WAL journal unavailable, using '" + text + "'");
    if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return failed(rc);
  }

  if (fresh) {
    const char* schema =
        "BEGIN;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        "PRAGMA user_version=1;"
        "COMMIT;";
    if (int rc = sqlite3_exec(db_, schema, nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    if (int rc = prepareAll(); rc != SQLITE_OK) return rc;
  }

  if (onDisk && sqlite3_db_readonly(db_, "main") == 1) {
    why = "file is read-only";
    return SQLITE_READONLY;
  }
  return SQLITE_OK;
}

void PreferenceStore::attachMemory() {
  std::string why;
  int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = setUp(false, why);
  if (rc != SQLITE_OK) {
    // Only out of memory gets here; reads then give defaults and writes do nothing.
    Log::error("Preferences: cannot create an in-memory store (" + why + ")");
    detach();
  }
}

void PreferenceStore::detach() {
  for (sqlite3_stmt** statement : {&get_, &set_, &has_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
  path_.clear();
}

template <typename T, typename ReadValue>
T PreferenceStore::read(const std::string& key, Kind kind, T defaultValue, ReadValue readValue) {
  std::lock_guard lock(mutex_);
  if (!get_) return defaultValue;
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  T result = defaultValue;
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW && sqlite3_column_int(get_, 0) == static_cast<int>(kind))
    result = readValue(get_);
  else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    Log::error("Preferences: reading '" + key + "' failed: " + sqlite3_errmsg(db_));
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return result;
}

template <typename BindValue>
void PreferenceStore::write(const std::string& key, Kind kind, BindValue bindValue) {
  std::lock_guard lock(mutex_);
  if (!set_) return;
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(set_, 2, static_cast<int>(kind));
  bindValue(set_);
  run(set_, "saving", key);
}

// Each statement commits as its own transaction, synced before sqlite3_step returns.
void PreferenceStore::run(sqlite3_stmt* statement, const char* action, const std::string& key) {
  if (sqlite3_step(statement) != SQLITE_DONE)
    Log::error(std::string("Preferences: ") + action + " '" + key + "' failed: " + sqlite3_errmsg(db_));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) {
  return read(key, Kind::Int, defaultValue, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
}

float PreferenceStore::getFloat(const std::string& key, float defaultValue) {
  return read(key, Kind::Float, defaultValue, [](sqlite3_stmt* s) {
    // SQLite keeps NaN as NULL.
    if (sqlite3_column_type(s, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(s, 1));
  });
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) {
  return read(key, Kind::String, defaultValue, [](sqlite3_stmt* s) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 1));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1))) : std::string();
  });
}

void PreferenceStore::setInt(const std::string& key, int value) {
  write(key, Kind::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void PreferenceStore::setFloat(const std::string& key, float value) {
  write(key, Kind::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
  write(key, Kind::String, [&value](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

bool PreferenceStore::hasKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (!has_) return false;
  sqlite3_bind_text(has_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(has_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    Log::error("Preferences: looking up '" + key + "' failed: " + sqlite3_errmsg(db_));
  sqlite3_reset(has_);
  sqlite3_clear_bindings(has_);
  return rc == SQLITE_ROW;
}

void PreferenceStore::deleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (!delete_) return;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  run(delete_, "deleting", key);
}

void PreferenceStore::deleteAll() {
  std::lock_guard lock(mutex_);
  if (deleteAll_) run(deleteAll_, "deleting", "all keys");
}
