#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/log/LogQueue.h"
#include "platform/log/LogWriter.h"

namespace engine {
namespace {

using FileHandle = LogWriter::FileHandle;

// The lines the debug console shows.
constexpr std::size_t kRecentLines = 256;

struct LogSinks {
  std::mutex mutex;
  // Shared so that a flush can wait on it without holding the lock.
  std::shared_ptr<LogWriter> writer;
  std::filesystem::path fileName;
  LogQueue recent{kRecentLines};
  bool toStderr = true;
  LogLevel stderrLevel = LogLevel::Warning;
  std::vector<std::vector<std::string>*> captures;

  // At exit the writer finishes the file first, while everything it may report to still exists.
  ~LogSinks() {
    std::shared_ptr<LogWriter> last;
    {
      std::lock_guard lock(mutex);
      last = std::move(writer);
    }
    last.reset();
  }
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

// Opened without blocking and checked before anything is truncated: a pipe with no reader would
// otherwise hold the start up, and a device would be written to.
FileHandle OpenRegularFile(const std::filesystem::path& path, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return nullptr;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "not a regular file";
    return nullptr;
  }
  if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  FileHandle file(::fdopen(fd, "w"));
  if (!file) {
    error = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

// From the writer's thread, once: a full disk or a failing device. The file keeps the lines
// written so far and gets no more.
void ReportWriteFailure(const std::filesystem::path& file, const std::string& reason) {
  auto& sinks = Sinks();
  const std::string failure =
      fmt::format("springshot: warning: cannot write the log file {} ({}); no more log lines",
                  file.string(), reason);
  std::lock_guard lock(sinks.mutex);
  if (sinks.toStderr) std::fprintf(stderr, "%s\n", failure.c_str());
  for (auto* capture : sinks.captures)
    capture->push_back(failure);
  sinks.recent.Push(failure);
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  auto& sinks = Sinks();
  std::string line = fmt::format("springshot: {}: {}", LevelName(level), message);
  std::lock_guard lock(sinks.mutex);
  if (sinks.toStderr && level >= sinks.stderrLevel) std::fprintf(stderr, "%s\n", line.c_str());
  for (auto* capture : sinks.captures)
    capture->push_back(line);
  sinks.recent.Push(line);
  if (sinks.writer) sinks.writer->Write(std::move(line));
}

bool SetLogFile(const std::filesystem::path& file) {
  auto& sinks = Sinks();
  std::shared_ptr<LogWriter> previous;
  bool opened = true;
  {
    std::lock_guard lock(sinks.mutex);
    previous = std::move(sinks.writer);
    sinks.fileName = file;
    if (!file.empty()) {
      std::string error;
      FileHandle handle = OpenRegularFile(file, error);
      if (handle) {
        sinks.writer = std::make_shared<LogWriter>(
            std::move(handle),
            [file](const std::string& reason) { ReportWriteFailure(file, reason); });
      } else {
        std::fprintf(stderr,
                     "springshot: warning: cannot write the log file %s (%s); no log this run\n",
                     file.c_str(), error.c_str());
        opened = false;
      }
    }
  }
  // Outside the lock: the old writer may still be reporting a failure through it.
  previous.reset();
  return opened;
}

void FlushLog() {
  std::shared_ptr<LogWriter> writer;
  {
    std::lock_guard lock(Sinks().mutex);
    writer = Sinks().writer;
  }
  if (writer) writer->Flush();
}

std::uint64_t LogLinesDropped() {
  std::lock_guard lock(Sinks().mutex);
  return Sinks().writer ? Sinks().writer->Dropped() : 0;
}

std::vector<std::string> LastLogLines(std::size_t count) {
  return Sinks().recent.Last(count);
}

void SetLogToStderr(bool enabled) {
  auto& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  sinks.toStderr = enabled;
}

void SetStderrLevel(LogLevel least) {
  auto& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  sinks.stderrLevel = least;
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
