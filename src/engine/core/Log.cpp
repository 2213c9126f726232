#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool echo = true;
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
  if (s.echo) std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
  // Copy so a sink may remove itself while being called.
  auto sinks = s.sinks;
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

LogCapture::LogCapture() {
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
