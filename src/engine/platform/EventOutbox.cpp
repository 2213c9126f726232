/*
 * Moves events from the game's threads into an SQLite file and hands them out again for sending.
 * add() only appends to a queue in memory; the writer thread opens the file, then takes the whole
 * queue at a time and commits it through its own connection. The calls that read, claim, release
 * or remove events first wait for the opening to finish, then share a second connection under
 * readerMutex_. queueMutex_ guards the queue, the state and the counters, and is not held during
 * disk work. A claim is a lease stored in the file, so it also holds between programs that share
 * the file.
 */
#include "engine/platform/EventOutbox.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Log.h"

namespace {
constexpr int kBusyTimeoutMs = 2000;

// Runs one or more statements separated by semicolons and stops at the first that fails; `why` is
// written only on failure. SQLite allocates the message, so SQLite must free it.
bool exec(sqlite3* db, const char* sql, std::string* why = nullptr) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  if (why) *why = error ? error : "unknown error";
  sqlite3_free(error);
  return false;
}

// Returns null with `why` filled on failure. A failed open usually still yields a handle, which
// holds the message and has to be closed, so the text is copied first.
sqlite3* openConnection(const std::string& path, std::string& why) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // WAL: the uploader reads while the writer commits. NORMAL sync keeps every commit
  // across a crash of the program; only a power cut can take the last ones.
  if (!exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", &why)) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

bool hasColumn(sqlite3* db, const char* table, const char* column) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, (std::string("PRAGMA table_info(") + table + ")").c_str(), -1, &st, nullptr);
  bool found = false;
  while (st && !found && sqlite3_step(st) == SQLITE_ROW)
    found = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) == column;
  sqlite3_finalize(st);
  return found;
}

// Leases are compared between programs and across restarts, which needs the wall clock: a steady
// clock has no shared starting point.
double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// 32 hex digits make 128 random bits. Used for the install's id and also for each opening's
// claimant mark.
std::string newInstallId() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> hexDigit(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[hexDigit(device)];
  return id;
}
}  // namespace

EventOutbox::~EventOutbox() { close(); }

// True means only that the directory exists and the writer thread has started; waitOpen() tells
// whether the file opened.
bool EventOutbox::open(const std::string& directory, std::string& why) {
  close();
  std::error_code ec;
  if (!std::filesystem::is_directory(directory, ec)) {
    why = directory + " is not a directory";
    return false;
  }
  path_ = (std::filesystem::path(directory) / kFileName).string();
  {
    std::lock_guard lock(queueMutex_);
    stop_ = false;
    // Set before the thread starts, so a waitOpen() or add() right after open() already sees an
    // opening in progress.
    state_ = State::Opening;
  }
  writerThread_ = std::thread([this] { runWriter(); });
  return true;
}

bool EventOutbox::openDatabase(std::string& why) {
  if (setUpDatabase(why)) return true;
  // Read before the connection is closed, as the error goes with it. The low byte of an extended
  // code is the primary code, so every variety of "busy" matches.
  busyAtOpen_ = writer_ && (sqlite3_extended_errcode(writer_) & 0xff) == SQLITE_BUSY;
  {
    std::lock_guard lock(readerMutex_);
    sqlite3_close(reader_);
    reader_ = nullptr;
  }
  sqlite3_close(writer_);
  writer_ = nullptr;
  // An id whose transaction was rolled back must not survive into the next attempt, which has to
  // read the file again.
  installId_.clear();
  return false;
}

// Every step can be repeated on a file that is already set up, so retries and later runs pass
// through the same code. On failure openDatabase() closes what was opened here.
bool EventOutbox::setUpDatabase(std::string& why) {
  writer_ = openConnection(path_, why);
  if (!writer_) return false;
  if (!exec(writer_,
            "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT NOT NULL, "
            "name TEXT NOT NULL, params TEXT NOT NULL, time REAL NOT NULL);"
            "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
            "INSERT OR IGNORE INTO meta VALUES ('dropped', '0');",
            &why))
    return false;
  // The claim columns (who is sending an event, until when, in seconds since 1970), added
  // to older files unclaimed, and the install's id: in one transaction, so two programs
  // opening one file at once neither add the columns twice nor write two ids.
  if (!exec(writer_, "BEGIN IMMEDIATE", &why)) return false;
  // Both columns are added in this one transaction, so finding the first stands for both. The
  // write lock is already held, so no other program can add them between the check and the change.
  bool ok = hasColumn(writer_, "events", "claimed_until") ||
            exec(writer_,
                 "ALTER TABLE events ADD COLUMN claimed_until REAL NOT NULL DEFAULT 0;"
                 "ALTER TABLE events ADD COLUMN claimant TEXT NOT NULL DEFAULT '';",
                 &why);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(writer_, "SELECT value FROM meta WHERE key='install_id'", -1, &st, nullptr);
  if (ok && st && sqlite3_step(st) == SQLITE_ROW) installId_ = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  if (ok && installId_.empty()) {
    installId_ = newInstallId();
    std::string sql = "INSERT INTO meta VALUES ('install_id', '" + installId_ + "')";  // hex digits only
    ok = exec(writer_, sql.c_str(), &why);
  }
  if (!ok || !exec(writer_, "COMMIT", &why)) {
    exec(writer_, "ROLLBACK");
    return false;
  }
  // New at each opening, so release() cannot free claims left by an earlier run; those simply run
  // out.
  claimant_ = newInstallId();
  std::lock_guard lock(readerMutex_);
  reader_ = openConnection(path_, why);
  return reader_ != nullptr;
}

// Blocks only while the file is being opened. When closed or failed it returns false at once, and
// the query methods then return empty results.
bool EventOutbox::waitOpen() {
  std::unique_lock lock(queueMutex_);
  opened_.wait(lock, [&] { return state_ != State::Opening; });
  return state_ == State::Open;
}

std::string EventOutbox::installId() { return waitOpen() ? installId_ : std::string(); }

// The writer thread drains the queue before it ends, so this can wait for a last commit. The join
// must come before the connections are closed, because the thread uses them. A thread whose
// opening failed is joined here too, since open() could not otherwise assign a new one.
void EventOutbox::close() {
  if (writerThread_.joinable()) {
    {
      std::lock_guard lock(queueMutex_);
      stop_ = true;
    }
    queueWake_.notify_all();
    writerThread_.join();
  }
  sqlite3_close(reader_);
  sqlite3_close(writer_);
  reader_ = writer_ = nullptr;
  installId_.clear();
  std::lock_guard lock(queueMutex_);
  state_ = State::Closed;
  queue_.clear();
}

void EventOutbox::setLimit(int maxEvents) {
  std::lock_guard lock(queueMutex_);
  // At least 1 is kept. A lower limit takes effect at the next commit, not here.
  limit_ = std::max(1, maxEvents);
}

void EventOutbox::add(OutboxEvent event) {
  {
    std::lock_guard lock(queueMutex_);
    // Events are accepted while the file is still opening and wait in the queue. Refused events
    // are not counted in added_, so flush() does not wait for them.
    if (state_ != State::Opening && state_ != State::Open) return;
    queue_.push_back(std::move(event));
    ++added_;
  }
  queueWake_.notify_one();
}

// Takes the count at the moment of the call, so events added later by other threads do not prolong
// the wait. A failed or closed outbox ends it too, as nothing would commit the rest.
void EventOutbox::flush() {
  std::unique_lock lock(queueMutex_);
  std::uint64_t target = added_;
  queueDone_.wait(lock, [&] { return committed_ >= target || state_ == State::Failed || state_ == State::Closed; });
}

void EventOutbox::runWriter() {
  std::string why;
  bool ok = openDatabase(why);
  // Another program setting up the same new file (two games started at once) can hold it
  // for a moment past the busy wait, where SQLite gives up at once to avoid a deadlock.
  for (int attempt = 1; !ok && busyAtOpen_ && attempt < kOpenAttempts; ++attempt) {
    // The pauses grow from 20 ms to 180 ms over at most nine retries, 900 ms in all, besides
    // SQLite's own busy waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
    why.clear();
    ok = openDatabase(why);
  }
  std::unique_lock lock(queueMutex_);
  state_ = ok ? State::Open : State::Failed;
  opened_.notify_all();
  if (!ok) {
    Log::error("Analytics events are not kept this run: " + (why.empty() ? path_ : why));
    queue_.clear();
    queueDone_.notify_all();
    return;
  }
  while (true) {
    queueWake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    // Stopping is honoured only with an empty queue, so events queued before close() are still
    // written.
    if (queue_.empty() && stop_) break;
    std::vector<OutboxEvent> batch(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
    // commit() locks queueMutex_ itself to read the limit, so holding it here would deadlock. It
    // also lets add() go on during the disk write; those events form the next batch.
    lock.unlock();
    commit(batch);
    lock.lock();
    // Advances even when commit() logged a failure and lost the batch, so that flush() is not left
    // waiting for it.
    committed_ += batch.size();
    queueDone_.notify_all();
  }
}

// All or nothing: a failure at any step loses the whole batch, with a log line and no retry.
void EventOutbox::commit(const std::vector<OutboxEvent>& batch) {
  int limit;
  {
    std::lock_guard lock(queueMutex_);
    limit = limit_;
  }
  std::string why;
  if (!exec(writer_, "BEGIN IMMEDIATE", &why)) {
    Log::error("Analytics events not kept: " + why);
    return;
  }
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(writer_, "INSERT INTO events (service, name, params, time) VALUES (?, ?, ?, ?)", -1, &insert,
                     nullptr);
  bool ok = insert != nullptr;
  for (const auto& e : batch) {
    if (!ok) break;
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    sqlite3_bind_text(insert, 1, e.service.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, e.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, e.paramsJson.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 4, e.time);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  // Past the limit the oldest go, and are counted.
  std::string trim =
      "UPDATE meta SET value = value + max(0, (SELECT count(*) FROM events) - " + std::to_string(limit) +
      ") WHERE key='dropped';"
      "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT max(0, (SELECT count(*) FROM events) - " +
      std::to_string(limit) + "));";
  // The count is raised before the delete, while the surplus can still be measured. With a limit
  // of 10000 and 10003 rows, 3 is added to 'dropped' and the three lowest seq go, claimed or not.
  ok = ok && exec(writer_, trim.c_str(), &why);
  if (ok && exec(writer_, "COMMIT", &why)) return;
  Log::error("Analytics events not kept: " + (why.empty() ? std::string(sqlite3_errmsg(writer_)) : why));
  // Ends the transaction, so that the next batch can begin its own.
  exec(writer_, "ROLLBACK");
}

// The rows of a query of (seq, service, name, params, time).
std::vector<StoredEvent> EventOutbox::readEvents(sqlite3_stmt* st) const {
  std::vector<StoredEvent> out;
  // The three text columns are declared NOT NULL, so there is text to build the string from.
  auto text = [&](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, column))); };
  while (sqlite3_step(st) == SQLITE_ROW) {
    StoredEvent e;
    e.seq = sqlite3_column_int64(st, 0);
    e.id = idFor(e.seq);
    e.event = {text(1), text(2), text(3), sqlite3_column_double(st, 4)};
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<StoredEvent> EventOutbox::oldest(int count) {
  std::vector<StoredEvent> out;
  if (!waitOpen()) return out;
  std::lock_guard lock(readerMutex_);
  if (!reader_) return out;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(reader_, "SELECT seq, service, name, params, time FROM events ORDER BY seq LIMIT ?", -1, &st,
                     nullptr);
  if (!st) return out;
  sqlite3_bind_int(st, 1, count);
  out = readEvents(st);
  sqlite3_finalize(st);
  return out;
}

// The immediate transaction takes the write lock before the select, so two programs cannot pick
// the same rows. With a lease of 60 taken at time 1000, a claim at 1059 passes the event over and
// one at 1060 may take it.
std::vector<StoredEvent> EventOutbox::claim(int count, double leaseSeconds) {
  std::vector<StoredEvent> out;
  if (!waitOpen()) return out;
  std::lock_guard lock(readerMutex_);
  if (!reader_ || !exec(reader_, "BEGIN IMMEDIATE")) return out;
  const double now = wallSeconds();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(reader_,
                     "SELECT seq, service, name, params, time FROM events WHERE claimed_until <= ? ORDER BY seq LIMIT ?",
                     -1, &st, nullptr);
  if (st) {
    sqlite3_bind_double(st, 1, now);
    sqlite3_bind_int(st, 2, count);
    out = readEvents(st);
  }
  sqlite3_finalize(st);
  sqlite3_stmt* mark = nullptr;
  sqlite3_prepare_v2(reader_, "UPDATE events SET claimed_until = ?, claimant = ? WHERE seq = ?", -1, &mark, nullptr);
  bool ok = mark != nullptr;
  for (const StoredEvent& e : out) {
    if (!ok) break;
    sqlite3_bind_double(mark, 1, now + leaseSeconds);
    sqlite3_bind_text(mark, 2, claimant_.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(mark, 3, e.seq);
    ok = sqlite3_step(mark) == SQLITE_DONE;
    sqlite3_reset(mark);
  }
  sqlite3_finalize(mark);
  if (ok && exec(reader_, "COMMIT")) return out;
  // Without a committed mark the events are not ours, so none are returned and the caller sends
  // nothing.
  exec(reader_, "ROLLBACK");
  return {};
}

void EventOutbox::release(const std::vector<std::int64_t>& seqs) {
  if (!waitOpen()) return;
  std::lock_guard lock(readerMutex_);
  if (!reader_ || seqs.empty() || !exec(reader_, "BEGIN IMMEDIATE")) return;
  sqlite3_stmt* st = nullptr;
  // The claimant test protects events whose lease ran out and which another program has since
  // claimed. Setting the time to 0 is enough to free a row, as claim() looks only at that.
  sqlite3_prepare_v2(reader_, "UPDATE events SET claimed_until = 0 WHERE seq = ? AND claimant = ?", -1, &st, nullptr);
  for (auto seq : seqs) {
    sqlite3_bind_int64(st, 1, seq);
    sqlite3_bind_text(st, 2, claimant_.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (!exec(reader_, "COMMIT")) exec(reader_, "ROLLBACK");
}

// Unlike release(), this ignores the claimant: a delivered event goes even if another program now
// holds it. Numbers no longer in the file match nothing.
void EventOutbox::remove(const std::vector<std::int64_t>& seqs) {
  if (!waitOpen()) return;
  std::lock_guard lock(readerMutex_);
  if (!reader_ || seqs.empty()) return;
  exec(reader_, "BEGIN IMMEDIATE");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(reader_, "DELETE FROM events WHERE seq = ?", -1, &st, nullptr);
  for (auto seq : seqs) {
    sqlite3_bind_int64(st, 1, seq);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (!exec(reader_, "COMMIT")) exec(reader_, "ROLLBACK");
}

// Counts claimed events as well. 0 can also mean that the file is not open.
int EventOutbox::pendingCount() {
  if (!waitOpen()) return 0;
  std::lock_guard lock(readerMutex_);
  if (!reader_) return 0;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(reader_, "SELECT count(*) FROM events", -1, &st, nullptr);
  int n = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  return n;
}

// The total lives in the file, so it carries over from run to run. It is stored as text, which
// SQLite converts to a number here.
long long EventOutbox::droppedCount() {
  if (!waitOpen()) return 0;
  std::lock_guard lock(readerMutex_);
  if (!reader_) return 0;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(reader_, "SELECT value FROM meta WHERE key='dropped'", -1, &st, nullptr);
  long long n = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
  sqlite3_finalize(st);
  return n;
}
