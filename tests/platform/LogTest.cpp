/*
 * Checks where log lines go: which levels reach standard error, what the log file holds, and what
 * happens when a path cannot serve as a log file. The file and the level are global to the
 * program, so LogTest resets both after each test.
 */
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "support/TempDir.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The log's sinks are the program's own: every test leaves them as it found them.
class LogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // An empty path closes the log file. This runs before the fixture's members are destroyed, so
    // the log lets go of its file before the TempDir goes.
    engine::SetLogFile({});
    engine::SetStderrLevel(engine::LogLevel::Warning);
  }

  // What one line of each level puts on standard error.
  static std::string StderrOfOneLineEach() {
    testing::internal::CaptureStderr();
    engine::LogInfo("an info line");
    engine::LogWarning("a warning line");
    engine::LogError("an error line");
    return testing::internal::GetCapturedStderr();
  }

  testing_support::TempDir dir;
};

TEST_F(LogTest, StandardErrorCarriesWarningsAndErrorsUnlessVerbose) {
  struct Case {
    std::optional<engine::LogLevel> least;  // none: the default
    bool infoOnStderr;
  };
  // The case without a level has to come first, because a level once set stays in force for the
  // cases after it.
  for (const Case& c : {Case{std::nullopt, false}, Case{engine::LogLevel::Info, true},
                        Case{engine::LogLevel::Warning, false}}) {
    SCOPED_TRACE(c.infoOnStderr ? "verbose" : "quiet");
    const auto file = dir.Path() / "springshot.log";
    // Setting the same path again starts the file afresh, so lines from the previous case are
    // gone.
    ASSERT_TRUE(engine::SetLogFile(file));
    if (c.least) engine::SetStderrLevel(*c.least);

    const std::string err = StderrOfOneLineEach();
    EXPECT_EQ(err.find("springshot: info: an info line") != std::string::npos, c.infoOnStderr)
        << err;
    EXPECT_NE(err.find("springshot: warning: a warning line\n"), std::string::npos) << err;
    EXPECT_NE(err.find("springshot: error: an error line\n"), std::string::npos) << err;

    // Lines may still be waiting to be written, so the file is read only after a flush.
    engine::FlushLog();
    EXPECT_EQ(ReadAll(file),
              "springshot: info: an info line\n"
              "springshot: warning: a warning line\n"
              "springshot: error: an error line\n")
        << "the file has every line, and only this run's";
  }
}

// A pipe nobody reads would block the open; a device or a folder is no log either.
TEST_F(LogTest, ANonRegularLogFileIsRefusedAndLoggingGoesOn) {
  const auto fifo = dir.Path() / "fifo.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directory(dir.Path() / "folder.log");
  const auto good = dir.Path() / "good.log";

  for (const std::filesystem::path& bad :
       {fifo, dir.Path() / "folder.log", std::filesystem::path("/dev/null"),
        dir.Path() / "missing" / "x.log"}) {
    SCOPED_TRACE(bad.string());
    // Opened again on each pass, so that each refusal has a working log file to replace.
    ASSERT_TRUE(engine::SetLogFile(good));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine::SetLogFile(bad));
    engine::LogWarning("after the refusal");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write the log file " + bad.string()), std::string::npos) << err;
    EXPECT_NE(err.find("after the refusal"), std::string::npos) << err;
    // The warning went to standard error only: a refused path leaves no log file open, rather than
    // falling back to the earlier one.
    EXPECT_EQ(ReadAll(good), "") << "the earlier file is closed, not written to";
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "the pipe is left as it was";
}

}  // namespace
