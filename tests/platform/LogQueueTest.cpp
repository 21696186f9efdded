#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/log/LogQueue.h"
#include "platform/log/LogWriter.h"

namespace {

using Lines = std::vector<std::string>;

TEST(LogQueueTest, AFullQueueDropsItsOldestLinesAndCountsThem) {
  struct Case {
    std::size_t capacity;
    int pushes;
    Lines kept;
    std::uint64_t dropped;
  };
  const Case cases[] = {
      {3, 2, {"1", "2"}, 0},
      {3, 3, {"1", "2", "3"}, 0},
      {3, 5, {"3", "4", "5"}, 2},
      {0, 2, {"2"}, 1},  // no capacity is taken as one line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.capacity << " lines, " << c.pushes << " pushed");
    engine::LogQueue queue(c.capacity);
    for (int i = 1; i <= c.pushes; ++i)
      queue.Push(std::to_string(i));
    EXPECT_EQ(queue.Last(10), c.kept);
    EXPECT_EQ(queue.Dropped(), c.dropped);
    EXPECT_LE(queue.Size(), queue.Capacity());
    EXPECT_EQ(queue.Pushed(), static_cast<std::uint64_t>(c.pushes));
  }
}

TEST(LogQueueTest, LastKeepsTheLinesAndTakeAllEmptiesTheQueue) {
  engine::LogQueue queue(8);
  for (const char* line : {"a", "b", "c"})
    queue.Push(line);
  EXPECT_EQ(queue.Last(2), (Lines{"b", "c"}));
  EXPECT_EQ(queue.Size(), 3u);
  EXPECT_EQ(queue.TakeAll(), (Lines{"a", "b", "c"}));
  EXPECT_EQ(queue.Size(), 0u);
  EXPECT_EQ(queue.Last(2), Lines{});
  queue.Push("d");
  EXPECT_EQ(queue.TakeAll(), Lines{"d"});
}

// Polls without a deadline of its own beyond a generous bound: a stuck writer fails the test.
template <class Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 20000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The writer is held up by a pipe nobody reads yet: the game's side goes on queueing without
// waiting, the queue keeps its bound, and the file later says how many lines went.
TEST(LogQueueTest, AWriterHeldUpByItsFileNeverHoldsUpTheLoggerAndSaysWhatItDropped) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::FILE* out = ::fdopen(fds[1], "w");
  ASSERT_NE(out, nullptr);
  // More than a pipe holds, so the writer is stuck inside this line.
  const std::string big(256 * 1024, 'x');
  std::string read;
  std::thread reader;
  {
    engine::LogWriter writer(engine::LogWriter::FileHandle(out), {}, 10);
    writer.Write(big);
    // Once the big line is taken, the writer is stuck writing it.
    ASSERT_TRUE(Eventually([&] { return writer.Queued() == 0; }));
    for (int i = 1; i <= 100; ++i)
      writer.Write("line " + std::to_string(i));
    EXPECT_EQ(writer.Queued(), 10u);
    EXPECT_EQ(writer.Dropped(), 90u);

    reader = std::thread([&] {
      char buffer[4096];
      for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        read.append(buffer, static_cast<std::size_t>(n));
    });
    writer.Flush();
    EXPECT_FALSE(writer.Failed());
  }
  // The writer closed its end of the pipe: the reader has read everything.
  reader.join();
  ::close(fds[0]);
  std::string expected =
      big + "\nspringshot: warning: 90 log lines dropped (the log fell behind)\n";
  for (int i = 91; i <= 100; ++i)
    expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(read, expected);
}

TEST(LogQueueTest, TheLogKeepsItsLastLinesForTheConsole) {
  for (int i = 0; i < 300; ++i)
    engine::LogInfo("console line {}", i);
  const Lines last = engine::LastLogLines(2);
  EXPECT_EQ(last,
            (Lines{"springshot: info: console line 298", "springshot: info: console line 299"}));
  EXPECT_LT(engine::LastLogLines(100000).size(), 300u) << "the kept lines have a bound";
}

}  // namespace
