#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "gameplay/RaceFixture.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "race/PlayerNamePool.h"
#include "race/PlayerNameUISetter.h"
#include "support/TempDir.h"

namespace {

using race_testing::RaceFixture;

TEST(PlayerNamePoolTest, TheShippedPoolHoldsShortGivenNames) {
  const std::vector<std::string> names =
      PlayerNamePool::Load(engine::Resources(engine::Resources::DefaultRoot()));
  ASSERT_EQ(names.size(), 149u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 147u);
  for (const auto& name : names) {
    EXPECT_TRUE((name.size() >= 3 && name.size() <= 7) || name.size() == 10) << name;
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char ch) { return std::isalpha(ch); }))
        << name;
  }
}

TEST(PlayerNamePoolTest, ABadFileFallsBackToTheBuiltInNamesWithALogLine) {
  struct Case {
    std::string name;
    std::string text;  // empty: no file
  };
  const std::vector<Case> cases = {
      {"missing", ""},
      {"not JSON", "[\"Ann\", "},
      {"not a list", "{\"names\": [\"Ann\"]}"},
      {"empty", "[]"},
      {"an entry that is not a text", "[\"Ann\", 3]"},
      {"an empty name", "[\"Ann\", \"\"]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir root;
    std::filesystem::create_directories(root.Path() / "names");
    if (!c.text.empty()) std::ofstream(root.Path() / "names" / "BotNames.json") << c.text;
    engine::ScopedLogCapture log;
    EXPECT_EQ(PlayerNamePool::Load(engine::Resources(root.Path())), PlayerNamePool::BuiltIn());
    EXPECT_TRUE(log.Contains("built-in names"));
  }

  testing_support::TempDir root;
  std::filesystem::create_directories(root.Path() / "names");
  std::ofstream(root.Path() / "names" / "BotNames.json") << "[\"Ann\", \"Bo\"]";
  EXPECT_EQ(PlayerNamePool::Load(engine::Resources(root.Path())),
            (std::vector<std::string>{"Ann", "Bo"}));
}

class PlayerNameLabelTest : public RaceFixture {};

TEST_F(PlayerNameLabelTest, EveryBotShowsANameFromThePoolAndAFlag) {
  Level& level = BuildLevel();
  const std::vector<std::string> pool =
      PlayerNamePool::Load(engine::Resources(engine::Resources::DefaultRoot()));
  for (const auto& lane : level.Lanes()) {
    auto* label = lane->Player()->GetComponentInChildren<PlayerNameUISetter>();
    if (lane->IsUserLane()) {
      EXPECT_EQ(label, nullptr);
      continue;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_NE(std::find(pool.begin(), pool.end(), label->Text()), pool.end()) << label->Text();
    EXPECT_GE(label->FlagIndex(), 0);
    EXPECT_LT(label->FlagIndex(), static_cast<int>(label->Flags().size()));
  }
}

}  // namespace
