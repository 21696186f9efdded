#include <filesystem>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SdkRun.h"
#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"
#include "support/TempDir.h"

namespace {

using engine::PublisherSdk;
using sdk_testing::Config;
using sdk_testing::SdkRun;
using testing_support::TempDir;

// A named pipe where the events file belongs would stop the game at start-up, waiting for a
// reader. The test holds a reader open itself, so that even an SDK that still opened the pipe
// could not hang it: it would only write into it.
TEST(SdkFilesTest, APipeInPlaceOfTheEventsFileIsRefusedAndTheGamePlaysOn) {
  TempDir machine;
  const auto data = machine.Path() / "data";
  std::filesystem::create_directories(data);
  sdk_testing::WriteCohorts(machine.Path() / "assets",
                            R"({"cohorts": [{"name": "Control", "weight": 1}]})");
  const auto events = data / PublisherSdk::kEventsFileName;
  ASSERT_EQ(::mkfifo(events.c_str(), 0644), 0);
  const int reader = ::open(events.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);

  engine::ScopedLogCapture log;
  {
    SdkRun run(Config(data), 1, machine.Path() / "assets");
    run.Sdk().OnGameStarted("1");
    run.Sdk().OnGameFinished(true, 10.0f, "1");
    run.Step(5);
    EXPECT_EQ(run.Sdk().GetPlayerCohort(), "Control");
  }
  char buffer[256];
  const ssize_t read = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_LE(read, 0) << "events were written into the pipe";

  bool named = false;
  for (const std::string& line : log.Lines()) {
    if (line.find(events.string()) != std::string::npos &&
        line.find("not a regular file") != std::string::npos)
      named = true;
  }
  EXPECT_TRUE(named) << "no line naming the events file and the reason";
  // Not ours: left where it is.
  struct stat info {};
  ASSERT_EQ(::stat(events.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
