#pragma once
// Runs programs as child processes, a few at a time, each with a time limit of wall-clock
// seconds past which it is killed. Arguments go to the program as given (no shell).

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace simulate {

struct PoolJob {
  std::vector<std::string> arguments;  // the program first
  std::filesystem::path output;        // standard output and error go here
  std::chrono::milliseconds timeLimit{60'000};
};

struct PoolOutcome {
  bool started = false;
  bool stopped = false;   // not started: the pool was asked to stop first
  bool timedOut = false;  // killed at the time limit
  int exitCode = -1;      // when it exited
  int signal = 0;         // when a signal ended it
  std::string Describe() const;
  bool Clean() const { return started && !timedOut && signal == 0 && exitCode == 0; }
};

class GamePool {
 public:
  explicit GamePool(int parallel) : parallel_(parallel < 1 ? 1 : parallel) {}

  struct Callbacks {
    std::function<void(std::size_t)> started;
    std::function<void(std::size_t, const PoolOutcome&)> finished;  // in the order they end
    std::function<void()> tick;  // every few tenths of a second while any runs
    // Once true, no more jobs start, the running ones are asked to end (SIGTERM) and the rest
    // are reported as stopped.
    std::function<bool()> stopRequested;
  };

  // Runs every job, each callback given the job's index. Returns when all have ended.
  void Run(const std::vector<PoolJob>& jobs, const Callbacks& callbacks);

 private:
  int parallel_;
};

}  // namespace simulate
