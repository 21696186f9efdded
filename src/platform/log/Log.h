#pragma once
// Plain log lines to the log file in the data folder, and the warnings and errors to standard
// error as well (every line with SetStderrLevel(LogLevel::Info), the program's --verbose).
// The file is written on a thread of its own through a bounded queue (LogWriter.h): logging never
// waits for the disk. The last lines are kept for the debug console.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Logs one line. Safe from any thread; a line is never interleaved with another. Standard error
// and the captures get it at once, the file a moment later.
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
// The file as it was replaced is written to its end before it is closed.
bool SetLogFile(const std::filesystem::path& file);
// Waits until every line logged so far is in the file (or dropped, or lost to a failed write).
void FlushLog();
// Lines the file's writer dropped because it fell a whole queue behind.
std::uint64_t LogLinesDropped();
// The newest lines logged (up to a few hundred), oldest first.
std::vector<std::string> LastLogLines(std::size_t count);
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
