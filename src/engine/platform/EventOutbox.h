#pragma once
// The analytics outbox: accepted events wait here, in their own SQLite file (WAL mode) in
// the data directory, until the uploader has delivered them. add() never touches the disk
// on the caller's thread: a writer thread commits what was added in one short transaction.
// Each event gets a sequence number that is never reused (even after deletes), and its id
// is the install's random id and that number, so ids never repeat across runs or crashes.
// Past the limit the oldest events are dropped, and counted.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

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

  // Opens or creates "<directory>/analytics.sqlite3". False (with why) when it cannot.
  bool open(const std::string& directory, std::string& why);
  bool isOpen() const { return writer_ != nullptr; }
  std::string filePath() const { return path_; }
  const std::string& installId() const { return installId_; }
  void setLimit(int maxEvents);

  // Any thread: queues the event for the writer thread. Ignored while closed.
  void add(OutboxEvent event);
  // Waits until everything added before the call is committed.
  void flush();

  // The oldest stored events, oldest first.
  std::vector<StoredEvent> oldest(int count);
  // Removes delivered events by sequence number.
  void remove(const std::vector<std::int64_t>& seqs);
  int pendingCount();
  long long droppedCount();

  static constexpr const char* kFileName = "analytics.sqlite3";
  static constexpr int kDefaultLimit = 10000;

 private:
  void runWriter();
  void commit(const std::vector<OutboxEvent>& batch);
  std::string idFor(std::int64_t seq) const { return installId_ + "-" + std::to_string(seq); }
  void close();

  std::string path_;
  std::string installId_;
  sqlite3* writer_ = nullptr;  // the writer thread's connection
  sqlite3* reader_ = nullptr;  // the uploader's and queries' connection
  std::mutex readerMutex_;

  std::mutex queueMutex_;
  std::condition_variable queueWake_, queueDone_;
  std::deque<OutboxEvent> queue_;
  std::uint64_t added_ = 0, committed_ = 0;
  int limit_ = kDefaultLimit;
  bool stop_ = false;
  std::thread writerThread_;
};
