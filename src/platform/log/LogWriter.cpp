/*
 * Carries lines from callers to the file through a queue that has its own lock; mutex_ guards only
 * handled_ and failed_. Write pushes and wakes the thread, while Run takes a batch, writes it with
 * mutex_ free, then publishes the batch's push count as handled_, which Flush waits on. The
 * destructor requests a stop and joins, so destruction waits for the last batch.
 */
#include "platform/log/LogWriter.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {

LogWriter::LogWriter(FileHandle file, FailureCallback onFailure, std::size_t capacity)
    : file_(std::move(file)),
      onFailure_(std::move(onFailure)),
      queue_(capacity),
      thread_([this](const std::stop_token& stop) { Run(stop); }) {}

LogWriter::~LogWriter() {
  thread_.request_stop();
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void LogWriter::Write(std::string line) {
  queue_.Push(std::move(line));
  Wake();
}

void LogWriter::Flush() {
  // A count of pushes, not of lines written: dropped lines and those after a failure raise
  // handled_ too, so the wait still ends.
  const std::uint64_t target = queue_.Pushed();
  Wake();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return handled_ >= target; });
}

bool LogWriter::Failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

void LogWriter::Wake() {
  // Taking the lock closes the gap between the writer's check and its wait.
  { const std::lock_guard lock(mutex_); }
  wake_.notify_one();
}

void LogWriter::Run(const std::stop_token& stop) {
  std::uint64_t droppedWritten = 0;
  for (;;) {
    bool failed = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, stop, [&] { return queue_.Pushed() > handled_; });
      failed = failed_;
    }
    // Every line pushed so far is in the batch or was dropped before it.
    LogQueue::Batch batch = queue_.TakeBatch();
    if (!failed && (!batch.lines.empty() || batch.dropped > droppedWritten)) {
      failed = !WriteBatch(droppedWritten, batch.dropped, batch.lines);
      droppedWritten = batch.dropped;
    }
    {
      std::lock_guard lock(mutex_);
      failed_ = failed;
      handled_ = batch.pushed;
    }
    done_.notify_all();
    // A line pushed after TakeBatch makes the counts differ, so the loop goes round once more
    // before the thread ends.
    if (stop.stop_requested() && queue_.Pushed() == batch.pushed) return;
  }
}

bool LogWriter::WriteBatch(std::uint64_t droppedBefore, std::uint64_t droppedNow,
                           const std::vector<std::string>& lines) {
  std::FILE* file = file_.get();
  if (!file) return false;
  std::clearerr(file);
  errno = 0;
  bool written = true;
  // Written ahead of the batch because the dropped lines were older: 3 before and 10 now reports
  // 7.
  if (droppedNow > droppedBefore) {
    written =
        std::fprintf(file, "springshot: warning: %llu log lines dropped (the log fell behind)\n",
                     static_cast<unsigned long long>(droppedNow - droppedBefore)) >= 0;
  }
  for (const std::string& line : lines) {
    if (!written) break;
    written = std::fprintf(file, "%s\n", line.c_str()) >= 0;
  }
  written = written && std::fflush(file) == 0;
  if (written) return true;
  // Saved before the file is closed, since fclose may change errno.
  const int error = errno;
  file_.reset();
  // Runs before handled_ is raised, so a callback must not call Flush: it would wait for its own
  // thread.
  if (onFailure_) onFailure_(error != 0 ? std::strerror(error) : "write error");
  return false;
}

}  // namespace engine
