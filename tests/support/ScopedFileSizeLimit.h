#pragma once
// A full disk as this process sees it, without a small file system: while it lives, every write
// that would take a regular file past `bytes` fails (with EFBIG where a full disk gives ENOSPC;
// the write that reaches the limit is cut short, as on a disk that fills up during it). SIGXFSZ,
// which would otherwise end the process, is ignored meanwhile. Both are restored afterwards.

#include <sys/resource.h>

#include <csignal>

namespace testing_support {

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    holds_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    if (!holds_) return;
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    holds_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (!holds_) std::signal(SIGXFSZ, previous_);
  }
  ~ScopedFileSizeLimit() {
    if (!holds_) return;
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  bool Holds() const { return holds_; }

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
  bool holds_ = false;
};

}  // namespace testing_support
