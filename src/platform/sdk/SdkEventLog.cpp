#include "platform/sdk/SdkEventLog.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace engine {

SdkEventLog::SdkEventLog(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  // Non-blocking, so that opening a pipe with no reader fails at once instead of waiting.
  const int fd =
      ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail(errno == ENXIO ? "not a regular file" : std::strerror(errno));
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Fail("not a regular file");
    return;
  }
  fd_ = fd;
}

SdkEventLog::~SdkEventLog() {
  if (fd_ >= 0) ::close(fd_);
}

void SdkEventLog::Write(const nlohmann::ordered_json& event) {
  if (fd_ < 0) return;
  // Texts from outside (a placement, a command line) may not be UTF-8; they must not stop a line.
  const std::string line =
      event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
  // Where the line starts, so that a line cut short by a full disk can be taken back.
  const off_t start = ::lseek(fd_, 0, SEEK_END);
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string why = n < 0 ? std::strerror(errno) : "write error";
      if (written > 0 && (start < 0 || ::ftruncate(fd_, start) != 0))
        why += "; a part line is left";
      Fail(why);
      return;
    }
    written += static_cast<std::size_t>(n);
  }
}

void SdkEventLog::Fail(std::string_view why) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  LogWarning("publisher sdk: cannot write events to {} ({}); no more events this run",
             file_.string(), why);
}

}  // namespace engine
