// A full disk under each of the game's file writers: the game plays on from memory, says so in
// one line, and what was already on disk stays whole and readable.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/sdk/SdkEventLog.h"
#include "platform/sdk/SdkStateFile.h"
#include "platform/storage/SettingsStore.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::ScopedFileSizeLimit;
using testing_support::TempDir;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t LinesWith(const std::vector<std::string>& lines, const std::string& fragment) {
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
    return l.find(fragment) != std::string::npos;
  }));
}

std::uintmax_t LargestFile(const std::filesystem::path& folder) {
  std::uintmax_t largest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    largest = std::max(largest, entry.file_size());
  return largest;
}

// PRAGMA integrity_check through a connection of its own.
std::string IntegrityOf(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
  std::string answer;
  sqlite3_exec(
      db.get(), "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "<null>";
        return 0;
      },
      &answer, nullptr);
  return answer;
}

// How full the disk is: nothing more can be written at all, or the files may not grow.
struct Fullness {
  const char* name;
  bool growthOnly;
  friend void PrintTo(const Fullness& fullness, std::ostream* out) { *out << fullness.name; }
};

class FullDiskStoreTest : public ::testing::TestWithParam<Fullness> {};

TEST_P(FullDiskStoreTest, TheStorePlaysOnFromMemoryAndKeepsWhatItHad) {
  const TempDir dir;
  const auto file = dir.Path() / "settings.db";
  auto store = SettingsStore::Open(file);
  store->SetInt("Level", 4);
  store->SetString("Name", "kept");

  const ScopedLogCapture log;
  {
    const ScopedFileSizeLimit full(GetParam().growthOnly ? LargestFile(dir.Path()) : 0);
    ASSERT_TRUE(full.Holds());
    // Enough commits to outgrow every file: each adds a page to the journal.
    for (int level = 5; level <= 40; ++level)
      store->SetInt("Level", level);
    store->SetString("Name", "changed");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Level"), 40);
    EXPECT_EQ(store->GetString("Name"), "changed");
    store.reset();  // closing on the full disk must not harm the file either
  }
  EXPECT_EQ(LinesWith(log.Lines(), file.string()), 1u) << "one line, naming the store";

  EXPECT_EQ(IntegrityOf(file), "ok");
  const auto reopened = SettingsStore::Open(file);
  EXPECT_TRUE(reopened->IsPersistent());
  EXPECT_GE(reopened->GetInt("Level"), 4);
  EXPECT_LT(reopened->GetInt("Level"), 40);
  if (!GetParam().growthOnly) {
    EXPECT_EQ(reopened->GetInt("Level"), 4);
  }
  EXPECT_EQ(reopened->GetString("Name"), "kept");
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Disk, FullDiskStoreTest,
                         ::testing::Values(Fullness{"NoWriteAtAll", false},
                                           Fullness{"NoRoomToGrow", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FullDiskTest, TheLogSaysSoOnceAndKeepsItsEarlierLines) {
  const TempDir dir;
  const auto file = dir.Path() / "springshot.log";
  ASSERT_TRUE(SetLogFile(file));
  LogInfo("before the disk filled");
  FlushLog();
  const std::string before = ReadAll(file);

  // Standard error is left alone: a capture of it would be a file under the same limit.
  const ScopedLogCapture log;
  {
    const ScopedFileSizeLimit full(before.size());
    ASSERT_TRUE(full.Holds());
    LogInfo("lost 1");
    LogWarning("lost 2");
    LogInfo("lost 3");
    FlushLog();
  }
  LogInfo("after");
  SetLogFile({});

  EXPECT_EQ(LinesWith(log.Lines(), "cannot write the log file " + file.string()), 1u);
  EXPECT_EQ(LinesWith(log.Lines(), "lost 3"), 1u) << "logging goes on";
  EXPECT_EQ(ReadAll(file), before);
}

TEST(FullDiskTest, TheSdkEventsFileKeepsWholeLinesOnly) {
  const TempDir dir;
  const auto file = dir.Path() / "events.jsonl";
  const ScopedLogCapture log;
  SdkEventLog events(file);
  events.Write({{"event", "first"}});
  const std::string before = ReadAll(file);
  {
    // Room for part of the next line only: it is cut short and must be taken back.
    const ScopedFileSizeLimit full(before.size() + 8);
    ASSERT_TRUE(full.Holds());
    events.Write({{"event", "second, longer than the room left"}});
    events.Write({{"event", "third"}});
  }
  events.Write({{"event", "after"}});
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(LinesWith(log.Lines(), "cannot write events to " + file.string()), 1u);
}

TEST(FullDiskTest, TheSdkStateFileKeepsTheLastGoodStateAndTheGameItsOwn) {
  const TempDir dir;
  const auto file = dir.Path() / "publisher-sdk.json";
  SdkStateFile state(file);
  state.Save({.cohort = "Polish", .privacyPromptShown = true});
  const std::string before = ReadAll(file);

  const ScopedLogCapture log;
  {
    const ScopedFileSizeLimit full(0);
    ASSERT_TRUE(full.Holds());
    state.Save({.cohort = "FastFS"});
    state.Save({.cohort = "SlowFS"});
  }
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(state.Load().cohort, "Polish");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")) << "no half-written file left";
  EXPECT_EQ(LinesWith(log.Lines(), "cannot write " + file.string()), 1u);

  // Room again: the next save goes through.
  state.Save({.cohort = "SlowFS"});
  EXPECT_EQ(state.Load().cohort, "SlowFS");
}

}  // namespace
}  // namespace engine
