#include "platform/storage/DataFolderLock.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

namespace engine {
namespace {

// The holder's process id as it wrote it, or 0 when the file says nothing usable.
long HolderPid(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof(text) - 1, 0);
  if (n <= 0) return 0;
  long pid = 0;
  const auto [end, ec] = std::from_chars(text, text + n, pid);
  if (ec != std::errc{} || pid <= 0) return 0;
  return pid;
}

// For the person who meets the refusal; the lock never depends on it.
void WritePid(int fd) {
  const std::string text = fmt::format("{}\n", ::getpid());
  if (::ftruncate(fd, 0) != 0) return;
  [[maybe_unused]] const ssize_t n = ::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

DataFolderLock::DataFolderLock(std::filesystem::path file, Outcome outcome, int fd,
                               std::string detail)
    : file_(std::move(file)), outcome_(outcome), fd_(fd), detail_(std::move(detail)) {}

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / kFileName;
  bool writable = true;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    // A folder we may only read can still be locked against another reader-writer.
    writable = false;
    fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) {
    return DataFolderLock(std::move(file), Outcome::Unavailable, -1, std::strerror(errno));
  }
  int rc = 0;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const int error = errno;
    const long pid = error == EWOULDBLOCK ? HolderPid(fd) : 0;
    ::close(fd);
    if (error != EWOULDBLOCK) {
      return DataFolderLock(std::move(file), Outcome::Unavailable, -1, std::strerror(error));
    }
    return DataFolderLock(std::move(file), Outcome::Busy, -1,
                          pid > 0 ? fmt::format("process {}", pid) : std::string());
  }
  if (writable) WritePid(fd);
  return DataFolderLock(std::move(file), Outcome::Held, fd, std::string());
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : file_(std::move(other.file_)),
      outcome_(other.outcome_),
      fd_(std::exchange(other.fd_, -1)),
      detail_(std::move(other.detail_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    file_ = std::move(other.file_);
    outcome_ = other.outcome_;
    fd_ = std::exchange(other.fd_, -1);
    detail_ = std::move(other.detail_);
  }
  return *this;
}

// Closing the descriptor is what releases the lock; the file stays for the next run.
DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
