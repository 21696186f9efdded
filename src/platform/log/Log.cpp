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

namespace engine {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

struct LogSinks {
  std::mutex mutex;
  FileHandle file;
  std::filesystem::path fileName;
  bool toStderr = true;
  LogLevel stderrLevel = LogLevel::Warning;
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

}  // namespace

void Log(LogLevel level, std::string_view message) {
  auto& sinks = Sinks();
  const std::string line = fmt::format("springshot: {}: {}", LevelName(level), message);
  std::lock_guard lock(sinks.mutex);
  if (sinks.toStderr && level >= sinks.stderrLevel) std::fprintf(stderr, "%s\n", line.c_str());
  if (sinks.file) {
    std::clearerr(sinks.file.get());
    errno = 0;
    const bool written = std::fprintf(sinks.file.get(), "%s\n", line.c_str()) >= 0 &&
                         std::fflush(sinks.file.get()) == 0;
    if (!written) {
      // A full disk or a failing device: say so once and go on without the file, which keeps
      // the lines written so far.
      const int error = errno;
      const std::string failure =
          fmt::format("springshot: warning: cannot write the log file {} ({}); no more log lines",
                      sinks.fileName.string(), error != 0 ? std::strerror(error) : "write error");
      sinks.file.reset();
      if (sinks.toStderr) std::fprintf(stderr, "%s\n", failure.c_str());
      for (auto* capture : sinks.captures)
        capture->push_back(failure);
    }
  }
  for (auto* capture : sinks.captures)
    capture->push_back(line);
}

bool SetLogFile(const std::filesystem::path& file) {
  auto& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  sinks.file.reset();
  if (file.empty()) return true;
  std::string error;
  sinks.file = OpenRegularFile(file, error);
  sinks.fileName = file;
  if (!sinks.file) {
    std::fprintf(stderr,
                 "springshot: warning: cannot write the log file %s (%s); no log this run\n",
                 file.c_str(), error.c_str());
    return false;
  }
  return true;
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
