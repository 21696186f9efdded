/*
 * Keeps the lines and both counters under one mutex, so at each moment the lines pushed equal
 * those taken, dropped and still queued.
 */
#include "platform/log/LogQueue.h"

#include <algorithm>

namespace engine {

LogQueue::LogQueue(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

void LogQueue::Push(std::string line) {
  std::lock_guard lock(mutex_);
  // With a capacity of 2, pushing a, b and c leaves b and c, with 1 dropped and 3 pushed.
  if (lines_.size() >= capacity_) {
    lines_.pop_front();
    ++dropped_;
  }
  lines_.push_back(std::move(line));
  ++pushed_;
}

LogQueue::Batch LogQueue::TakeBatch() {
  std::lock_guard lock(mutex_);
  // The counts are read under the same lock as the lines, so they describe exactly this batch.
  Batch batch{{std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end())},
              pushed_,
              dropped_};
  lines_.clear();
  return batch;
}

std::vector<std::string> LogQueue::Last(std::size_t count) const {
  std::lock_guard lock(mutex_);
  const std::size_t n = std::min(count, lines_.size());
  return {lines_.end() - static_cast<std::ptrdiff_t>(n), lines_.end()};
}

std::size_t LogQueue::Size() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

std::uint64_t LogQueue::Dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

std::uint64_t LogQueue::Pushed() const {
  std::lock_guard lock(mutex_);
  return pushed_;
}

}  // namespace engine
