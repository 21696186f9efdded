#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogSinks {
  std::mutex mutex;
  std::ofstream file;
  bool toStderr = true;
  std::vector<std::vector<std::string>*> captures;
};

LogSinks& Sinks() {
  static LogSinks sinks;
  return sinks;
}

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  auto& sinks = Sinks();
  const std::string line = fmt::format("springshot: {}: {}", LevelName(level), message);
  std::lock_guard lock(sinks.mutex);
  if (sinks.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
  if (sinks.file.is_open()) sinks.file << line << '\n' << std::flush;
  for (auto* capture : sinks.captures)
    capture->push_back(line);
}

bool SetLogFile(const std::filesystem::path& file) {
  auto& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  if (sinks.file.is_open()) sinks.file.close();
  if (file.empty()) return true;
  sinks.file.open(file, std::ios::out | std::ios::trunc);
  if (!sinks.file.is_open()) {
    std::fprintf(stderr, "springshot: warning: cannot write the log file %s\n", file.c_str());
    return false;
  }
  return true;
}

void SetLogToStderr(bool enabled) {
  auto& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  sinks.toStderr = enabled;
}

ScopedLogCapture::ScopedLogCapture() {
  auto& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  sinks.captures.push_back(&lines_);
}

ScopedLogCapture::~ScopedLogCapture() {
  auto& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  std::erase(sinks.captures, &lines_);
}

std::vector<std::string> ScopedLogCapture::Lines() const {
  std::lock_guard lock(Sinks().mutex);
  return lines_;
}

bool ScopedLogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(Sinks().mutex);
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
