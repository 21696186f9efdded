#pragma once
// A bounded queue of log lines, safe from any thread. A push never waits for a reader and never
// grows the queue past its capacity: when full, the oldest line goes and is counted as dropped.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class LogQueue {
 public:
  // A capacity of 0 is taken as 1.
  explicit LogQueue(std::size_t capacity);
  LogQueue(const LogQueue&) = delete;
  LogQueue& operator=(const LogQueue&) = delete;

  // What a reader takes at once: the lines, and the counts as they were when it took them.
  struct Batch {
    std::vector<std::string> lines;
    std::uint64_t pushed = 0;
    std::uint64_t dropped = 0;
  };

  void Push(std::string line);
  // Every queued line, oldest first, and the queue left empty.
  std::vector<std::string> TakeAll() { return TakeBatch().lines; }
  Batch TakeBatch();
  // The newest `count` lines (fewer when fewer are queued), oldest first; the queue is kept.
  std::vector<std::string> Last(std::size_t count) const;

  std::size_t Size() const;
  std::size_t Capacity() const { return capacity_; }
  // Lines dropped to make room since the queue was made.
  std::uint64_t Dropped() const;
  // Lines ever pushed (dropped ones included).
  std::uint64_t Pushed() const;

 private:
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  std::uint64_t dropped_ = 0;
  std::uint64_t pushed_ = 0;
};

}  // namespace engine
