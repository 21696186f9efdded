/*
 * Keeps a limited number of child processes going from a single thread. The loop starts jobs in
 * index order while slots are free, polls each child without blocking, kills those past their
 * deadline and then sleeps briefly. A job leaves the loop through the finished callback, whether
 * it ran, could not be started or was stopped before its turn. The wait status and the pool's own
 * killed flag together make the outcome.
 */
#include "app/simulate/GamePool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include <fmt/format.h>

extern char** environ;

namespace simulate {

namespace {

struct Running {
  std::size_t job = 0;
  pid_t pid = 0;
  std::chrono::steady_clock::time_point deadline;
  bool killed = false;
};

std::optional<pid_t> Spawn(const PoolJob& job, std::string& error) {
  if (job.arguments.empty()) {
    error = "nothing to run";
    return std::nullopt;
  }
  std::vector<char*> argv;
  // The pointers borrow the job's strings, which must stay unchanged until the spawn call returns.
  for (const std::string& argument : job.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string output = job.output.string();
  if (!output.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the opening of standard output: the duplicate shares its file offset, so the
    // two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // The error number is the return value here, not errno. The program is taken as a path; PATH is
  // not searched.
  const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    error = std::strerror(result);
    return std::nullopt;
  }
  return pid;
}

PoolOutcome OutcomeOf(int status, bool killed) {
  PoolOutcome outcome;
  outcome.started = true;
  outcome.timedOut = killed;
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  // A child killed at its deadline also ends by a signal, which is left out so that it reads as
  // hung and not as crashed.
  if (WIFSIGNALED(status) && !killed) outcome.signal = WTERMSIG(status);
  return outcome;
}

}  // namespace

std::string PoolOutcome::Describe() const {
  if (stopped) return "not played: the study was stopped";
  if (!started) return "could not be started";
  if (timedOut) return "hung: killed at its time limit";
  if (signal != 0)
    return fmt::format("crashed: ended by signal {} ({})", signal, strsignal(signal));
  if (exitCode != 0) return fmt::format("failed: exit code {}", exitCode);
  return "finished";
}

void GamePool::Run(const std::vector<PoolJob>& jobs, const Callbacks& callbacks) {
  const auto finished = [&](std::size_t job, const PoolOutcome& outcome) {
    if (callbacks.finished) callbacks.finished(job, outcome);
  };
  std::vector<Running> running;
  std::size_t next = 0;
  auto lastTick = std::chrono::steady_clock::now();
  bool stopping = false;
  while (next < jobs.size() || !running.empty()) {
    if (!stopping && callbacks.stopRequested && callbacks.stopRequested()) {
      stopping = true;
      // These children have not been waited for yet, so their process ids cannot have passed to
      // other processes. One that ignores SIGTERM still meets its deadline below.
      for (const Running& child : running)
        kill(child.pid, SIGTERM);
      // Moves next to the end, so the start loop below has nothing left and the outer loop only
      // waits for the running children.
      for (; next < jobs.size(); ++next) {
        PoolOutcome outcome;
        outcome.stopped = true;
        finished(next, outcome);
      }
    }
    while (next < jobs.size() && running.size() < static_cast<std::size_t>(parallel_)) {
      std::string error;
      const std::size_t job = next++;
      if (const auto pid = Spawn(jobs[job], error)) {
        running.push_back({job, *pid, std::chrono::steady_clock::now() + jobs[job].timeLimit});
        if (callbacks.started) callbacks.started(job);
      } else {
        finished(job, PoolOutcome{});
      }
    }
    const auto now = std::chrono::steady_clock::now();
    for (auto it = running.begin(); it != running.end();) {
      int status = 0;
      const pid_t done = waitpid(it->pid, &status, WNOHANG);
      // Zero means still running. An error other than an interrupted call would come back on each
      // pass, so the child is dropped with a default outcome instead of being polled forever.
      if (done == it->pid || (done < 0 && errno != EINTR)) {
        const Running ended = *it;
        it = running.erase(it);
        finished(ended.job, done == ended.pid ? OutcomeOf(status, ended.killed) : PoolOutcome{});
        continue;
      }
      if (!it->killed && now >= it->deadline) {
        // The entry stays in the list: a later pass collects the exit status, and the killed flag
        // keeps the signal from being sent again.
        kill(it->pid, SIGKILL);
        it->killed = true;
      }
      ++it;
    }
    if (callbacks.tick && now - lastTick >= std::chrono::milliseconds(250)) {
      lastTick = now;
      callbacks.tick();
    }
    if (!running.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace simulate
