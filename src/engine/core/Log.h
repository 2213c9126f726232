#pragma once
// The debug log. Lines go to stderr and to any attached sinks (tests read them).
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
  // Silences stderr echo (headless runs keep stdout clean for JSON; tests stay quiet).
  static void setEcho(bool echo);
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
