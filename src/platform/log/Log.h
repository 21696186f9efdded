#pragma once
// Plain log lines to the log file in the data folder, and the warnings and errors to standard
// error as well (every line with SetStderrLevel(LogLevel::Info), the program's --verbose).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Writes one line. Safe from any thread; a line is never interleaved with another.
void Log(LogLevel level, std::string_view message);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Starts a fresh log file (the previous run's is replaced); an empty path closes it. Anything but
// a regular file there (a folder, a pipe, a device) is refused, never waited on. Returns false,
// with a line on standard error and no log file, when the file cannot be used.
bool SetLogFile(const std::filesystem::path& file);
void SetLogToStderr(bool enabled);
// The least level that goes to standard error too; Warning unless set.
void SetStderrLevel(LogLevel least);

// Collects every line logged while it lives, for tests.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  std::vector<std::string> Lines() const;
  bool Contains(std::string_view fragment) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace engine
