/*
 * Sends a line to stderr if the echo settings let it through, then to the log file if one is open,
 * then to the sinks, all from one state object built on first use. The file side keeps its own
 * byte count and moves the file aside when the next line would pass the limit. Its mutex is held
 * while the file is written, replaced or closed. LogCapture is a sink that stores lines while it
 * lives.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

namespace {
// Appends to (or truncates) the file itself, never a link planted in its place.
std::FILE* openNoFollow(const std::string& path, int extraFlags) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | extraFlags, 0644);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "a");
  // A failed fdopen does not take over the descriptor, so it would leak without this.
  if (!file) ::close(fd);
  return file;
}

struct LogFile {
  std::mutex mutex;  // lines may come from worker threads
  std::FILE* file = nullptr;
  std::string path;
  std::size_t maxBytes = 0;
  std::size_t bytes = 0;

  void append(const char* prefix, const std::string& line) {
    std::lock_guard lock(mutex);
    if (!file) return;
    // Counts the newline too: "[error] " with "disk full" is 8 + 9 + 1 = 18 bytes.
    const std::size_t size = std::char_traits<char>::length(prefix) + line.size() + 1;
    // An empty file is not rotated, so a single line longer than maxBytes is still written whole.
    if (bytes > 0 && bytes + size > maxBytes) rotate();
    // Tested again because rotate leaves file null when the new one cannot be opened; later lines
    // are then dropped.
    if (!file) return;
    std::fprintf(file, "%s%s\n", prefix, line.c_str());
    std::fflush(file);
    bytes += size;
  }
  void rotate() {
    std::fclose(file);
    std::error_code ec;
    std::filesystem::rename(path, path + ".1", ec);
    // If the rename failed, the old file is still at this path, and truncating it keeps the size
    // limit at the cost of its lines.
    file = openNoFollow(path, O_TRUNC);
    bytes = 0;
  }
  void close() {
    std::lock_guard lock(mutex);
    if (file) std::fclose(file);
    file = nullptr;
  }
};

struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool echo = true;
  bool verbose = false;
  LogFile file;
  ~LogState() { file.close(); }
};
LogState& state() {
  static LogState s;
  return s;
}
const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

void Log::info(const std::string& line) { write(LogLevel::Info, line); }
void Log::warning(const std::string& line) { write(LogLevel::Warning, line); }
void Log::error(const std::string& line) { write(LogLevel::Error, line); }

void Log::write(LogLevel level, const std::string& line) {
  auto& s = state();
  if (s.echo && (s.verbose || level != LogLevel::Info)) std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
  s.file.append(prefix(level), line);
  // Copy so a sink may remove itself while being called.
  auto sinks = s.sinks;
  // Because this walks the copy, a sink removed by an earlier one during this call still gets the
  // current line.
  for (auto& [id, sink] : sinks) sink(level, line);
}

int Log::addSink(Sink sink) {
  auto& s = state();
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }
void Log::setEcho(bool echo) { state().echo = echo; }
void Log::setVerbose(bool verbose) { state().verbose = verbose; }

bool Log::openFile(const std::string& path, std::size_t maxBytes) {
  LogFile& f = state().file;
  f.close();
  {
    std::lock_guard lock(f.mutex);
    f.file = openNoFollow(path, 0);
    f.path = path;
    f.maxBytes = maxBytes;
    std::error_code ec;
    // Counting starts from what the file already holds, since it is opened for appending.
    f.bytes = f.file ? static_cast<std::size_t>(std::filesystem::file_size(path, ec)) : 0;
    if (ec) f.bytes = 0;
  }
  if (!f.file) {
    std::error_code ec;
    const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
    // Must come after the lock is released: warning leads back to append, which takes the same
    // non-recursive mutex.
    warning("Log: cannot write the log file '" + path + "'" + (link ? ": it is a link, left alone" : ""));
  }
  return f.file != nullptr;
}

void Log::closeFile() { state().file.close(); }

LogCapture::LogCapture() {
  // The sink holds this object's address, so the object must stay where it is until the destructor
  // removes the sink.
  id_ = Log::addSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

int LogCapture::count(const std::string& text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}
