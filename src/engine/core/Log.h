#pragma once
// The debug log. Every line goes to the attached sinks (tests read them) and to the log
// file when one is open; warnings and errors also go to stderr, debug lines only when
// verbose.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void info(const std::string& line);
  static void warning(const std::string& line);
  static void error(const std::string& line);
  static void write(LogLevel level, const std::string& line);

  // Returns an id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
  // Silences stderr echo altogether (tests stay quiet).
  static void setEcho(bool echo);
  // Debug lines on stderr too (--verbose). Off by default.
  static void setVerbose(bool verbose);

  // Writes every line to `path` as well, appending. The file stays under maxBytes: when a
  // line would pass it, the file becomes "<path>.1" (replacing the older one) and a new one
  // starts, so at most twice maxBytes is ever on disk. False (and a warning) when the file
  // cannot be opened.
  static bool openFile(const std::string& path, std::size_t maxBytes = kFileBytes);
  static void closeFile();
  static constexpr std::size_t kFileBytes = 256 * 1024;
};

// Collects log lines while alive; handy in tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& text) const;
  int count(const std::string& text) const;
  void clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};
