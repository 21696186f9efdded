/*
 * Checks who may hold the lock on a data folder and when it becomes free again. Each test calls
 * Take on a fresh temporary folder and reads the outcome; a lock lasts as long as the object Take
 * returned. Two tests bring in a second process, one that dies holding the lock and one started by
 * the holder.
 */
#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

// POSIX leaves this declaration to the program; it hands the test's own environment to
// posix_spawnp.
extern char** environ;

namespace engine {
namespace {

using testing_support::TempDir;

TEST(DataFolderLockTest, OneHolderAtATimeAndTheFileStaysForTheNext) {
  const TempDir folder;
  {
    const DataFolderLock first = DataFolderLock::Take(folder.Path());
    ASSERT_TRUE(first.Held()) << first.Detail();
    EXPECT_EQ(first.File(), folder.Path() / DataFolderLock::kFileName);

    // The same process asks twice: the second request is refused too, and its detail names this
    // very process.
    const DataFolderLock second = DataFolderLock::Take(folder.Path());
    EXPECT_EQ(second.Result(), DataFolderLock::Outcome::Busy);
    EXPECT_EQ(second.Detail(), "process " + std::to_string(::getpid()));
  }
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / DataFolderLock::kFileName));
  EXPECT_TRUE(DataFolderLock::Take(folder.Path()).Held()) << "released with its holder";
}

TEST(DataFolderLockTest, AHolderKilledOutrightLeavesNoLock) {
  const TempDir folder;
  // The child reports through this pipe once it has tried the lock, so the parent never tests too
  // early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const DataFolderLock held = DataFolderLock::Take(folder.Path());
    const char answer = held.Held() ? 'y' : 'n';
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &answer, 1);
    // The child must not return into the test runner, so it waits here until killed.
    for (;;)
      ::pause();
  }
  ::close(ready[1]);
  char answer = 0;
  // With the parent's write end closed, a child that died without answering gives a read of 0
  // instead of a hang.
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(answer, 'y');
  EXPECT_EQ(DataFolderLock::Take(folder.Path()).Result(), DataFolderLock::Outcome::Busy);

  ::kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, since kill only sends the signal.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(DataFolderLock::Take(folder.Path()).Held());
}

// A program started while the game holds the folder must not keep holding it after the game.
TEST(DataFolderLockTest, ProgramsStartedByTheHolderDoNotInheritTheLock) {
  const TempDir folder;
  pid_t child = 0;
  {
    const DataFolderLock held = DataFolderLock::Take(folder.Path());
    ASSERT_TRUE(held.Held());
    char sleep[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleep, seconds, nullptr};
    ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
  }
  // Must be asked while sleep still runs; after the kill, an inherited lock would have vanished
  // unnoticed.
  const bool free = DataFolderLock::Take(folder.Path()).Held();
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(free);
}

TEST(DataFolderLockTest, AFolderWhereNoLockFileCanBeMadeIsUnlockedNotRefused) {
  const TempDir folder;
  // The subfolder is never created, which must give Unavailable, not Busy.
  const DataFolderLock lock = DataFolderLock::Take(folder.Path() / "missing");
  EXPECT_EQ(lock.Result(), DataFolderLock::Outcome::Unavailable);
  EXPECT_FALSE(lock.Detail().empty());
}

}  // namespace
}  // namespace engine
