#pragma once
// The analytics outbox: accepted events wait here, in their own SQLite file (WAL mode) in
// the data directory, until the uploader has delivered them. add() never touches the disk
// on the caller's thread: a writer thread commits what was added in one short transaction.
// Each event gets a sequence number that is never reused (even after deletes), and its id
// is the install's random id and that number, so ids never repeat across runs or crashes.
// Past the limit the oldest events are dropped, and counted. Even the file is opened on the
// writer thread, so a slow disk never holds up the start of the game.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct OutboxEvent {
  std::string service;     // which analytics service it is for
  std::string name;
  std::string paramsJson;  // a JSON object
  double time = 0;         // seconds since 1970
};

struct StoredEvent {
  std::int64_t seq = 0;
  std::string id;
  OutboxEvent event;
};

class EventOutbox {
 public:
  EventOutbox() = default;
  ~EventOutbox();
  EventOutbox(const EventOutbox&) = delete;
  EventOutbox& operator=(const EventOutbox&) = delete;

  // Opens or creates "<directory>/analytics.sqlite3" on the writer thread. False (with why)
  // when the directory cannot take it; a file that then fails to open is logged, and from
  // then on events are ignored.
  bool open(const std::string& directory, std::string& why);
  // Waits for the file to be open: false when it could not be.
  bool waitOpen();
  std::string filePath() const { return path_; }
  // The install's random id (waits for the file).
  std::string installId();
  void setLimit(int maxEvents);

  // Any thread: queues the event for the writer thread. Ignored while closed.
  void add(OutboxEvent event);
  // Waits until everything added before the call is committed.
  void flush();

  // The oldest stored events, oldest first (claimed or not).
  std::vector<StoredEvent> oldest(int count);
  // Claims the oldest events no uploader holds, for `leaseSeconds` of wall-clock time, in
  // one transaction of the file: several programs on one data directory never send the
  // same events, and the claim of a program that died runs out so another sends them.
  std::vector<StoredEvent> claim(int count, double leaseSeconds);
  // Gives this outbox's claim on events back (their post failed), for the next claim.
  void release(const std::vector<std::int64_t>& seqs);
  // Removes delivered events by sequence number.
  void remove(const std::vector<std::int64_t>& seqs);
  int pendingCount();
  long long droppedCount();

  static constexpr const char* kFileName = "analytics.sqlite3";
  static constexpr int kDefaultLimit = 10000;

 private:
  void runWriter();
  bool openDatabase(std::string& why);  // on the writer thread; leaves nothing open when it fails
  bool setUpDatabase(std::string& why);
  void commit(const std::vector<OutboxEvent>& batch);
  std::vector<StoredEvent> readEvents(sqlite3_stmt* st) const;
  std::string idFor(std::int64_t seq) const { return installId_ + "-" + std::to_string(seq); }
  void close();

  std::string path_;
  std::string installId_;
  std::string claimant_;  // this outbox's mark on the events it has claimed
  bool busyAtOpen_ = false;  // the last open failed on another program's lock
  static constexpr int kOpenAttempts = 10;
  sqlite3* writer_ = nullptr;  // the writer thread's connection
  sqlite3* reader_ = nullptr;  // the uploader's and queries' connection
  std::mutex readerMutex_;

  std::mutex queueMutex_;
  std::condition_variable queueWake_, queueDone_, opened_;
  enum class State { Closed, Opening, Open, Failed } state_ = State::Closed;
  std::deque<OutboxEvent> queue_;
  std::uint64_t added_ = 0, committed_ = 0;
  int limit_ = kDefaultLimit;
  bool stop_ = false;
  std::thread writerThread_;
};
