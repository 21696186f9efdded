#pragma once
// One game per data folder: an advisory lock (flock) on "springshot.lock" in the folder, held for
// as long as the lock object lives. The kernel drops the lock when the holder's last descriptor
// closes, so a run that was killed never leaves a lock behind; the file itself stays and is
// reused. The descriptor is close-on-exec: no program started from the game inherits the lock.

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "springshot.lock";

  enum class Outcome {
    Held,         // this program holds the folder
    Busy,         // another program holds it
    Unavailable,  // no lock file can be opened there (a read-only folder, say): not locked
  };

  // Tries once, never waits. When not Held, Detail() says why (for Busy, who holds it, if known).
  static DataFolderLock Take(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  Outcome Result() const { return outcome_; }
  bool Held() const { return outcome_ == Outcome::Held; }
  const std::string& Detail() const { return detail_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  DataFolderLock(std::filesystem::path file, Outcome outcome, int fd, std::string detail);

  std::filesystem::path file_;
  Outcome outcome_ = Outcome::Unavailable;
  int fd_ = -1;
  std::string detail_;
};

}  // namespace engine
