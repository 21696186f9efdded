#pragma once
// Writes log lines to one open file on a thread of its own, through a bounded queue: the game's
// thread only queues a line and never waits for the disk. Should the writer fall behind by a whole
// queue, the oldest lines are dropped and the file says how many. A write that fails (a full
// disk) is reported once through the failure callback, from the writer's thread, and no more
// lines are written; the file keeps what it had.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/log/LogQueue.h"

namespace engine {

class LogWriter {
 public:
  static constexpr std::size_t kDefaultCapacity = 4096;

  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  using FileHandle = std::unique_ptr<std::FILE, CloseFile>;
  // Given the reason (strerror's text) once, when a write fails.
  using FailureCallback = std::function<void(const std::string& reason)>;

  LogWriter(FileHandle file, FailureCallback onFailure, std::size_t capacity = kDefaultCapacity);
  // Writes what is still queued, then closes the file.
  ~LogWriter();
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  // Queues one line (without its newline).
  void Write(std::string line);
  // Waits until every line queued before the call is written, dropped, or lost to a failure.
  void Flush();

  std::uint64_t Dropped() const { return queue_.Dropped(); }
  // Lines waiting for the writer.
  std::size_t Queued() const { return queue_.Size(); }
  bool Failed() const;

 private:
  void Wake();
  void Run(const std::stop_token& stop);
  // Writes a batch; false once the file has failed.
  bool WriteBatch(std::uint64_t droppedBefore, std::uint64_t droppedNow,
                  const std::vector<std::string>& lines);

  FileHandle file_;
  FailureCallback onFailure_;
  LogQueue queue_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable done_;
  std::uint64_t handled_ = 0;  // lines pushed that the writer has dealt with
  bool failed_ = false;
  std::jthread thread_;  // last: it starts once everything above is ready
};

}  // namespace engine
