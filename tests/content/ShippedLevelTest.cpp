#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LevelTemplateFile.h"
#include "content/LevelTemplateLibrary.h"
#include "core/LevelInfo.h"
#include "experiments/ABSettings.h"
#include "gameplay/LevelPart.h"
#include "gameplay/RaceFixture.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "race/Finish.h"

namespace {

using content::LevelTemplateFile;
using content::LevelTemplateLibrary;
using nlohmann::json;

// The levels the game ships, on real physics.
class ShippedLevelTest : public race_testing::RaceFixture {
 protected:
  static engine::Resources Assets() { return engine::Resources(engine::Resources::DefaultRoot()); }

  // Every template the lists name (each once): control, cups on pole, boss and special.
  static std::vector<std::string> Names() {
    const json list = Assets().ReadJson("levels/Levels").value_or(json::object());
    std::vector<std::string> names;
    const auto add = [&names](const std::string& name) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const char* key : {"levels", "cupsOnPoleLevels", "bossLevels"}) {
      for (const std::string& name : list.value(key, std::vector<std::string>()))
        add(name);
    }
    for (const json& special : list.value("specialLevels", json::array()))
      add(special.value("level", ""));
    return names;
  }

  Level& Play(const engine::Template& level) {
    engine::SceneObject& root = GetScene().Instantiate(level);
    Step();
    return *root.GetComponent<Level>();
  }
};

TEST_F(ShippedLevelTest, EveryTemplateLoadsWithoutAComplaint) {
  engine::ScopedLogCapture log;
  const LevelTemplateLibrary library = LevelTemplateLibrary::Load(Assets());
  EXPECT_GE(library.Levels().size(), 12u);
  EXPECT_FALSE(library.CupsOnPoleLevels().empty());
  EXPECT_FALSE(library.BossLevels().empty());
  EXPECT_FALSE(library.SpecialLevels().empty());
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// In the two-lane cohort every shipped level shows its two-lane layout: one bot, the user's
// player on the second lane, and a finish.
TEST_F(ShippedLevelTest, EveryTemplateHasATwoLaneLayout) {
  for (const std::string& name : Names()) {
    SCOPED_TRACE(name);
    std::string reason;
    const engine::Template tmpl = LevelTemplateFile::Read(Assets(), "levels/" + name, reason);
    ASSERT_TRUE(tmpl) << reason;
    Fresh();
    Switches().UseTwoLanes = true;
    Level& level = Play(tmpl);
    Step();
    ASSERT_EQ(level.Lanes().size(), 2u);
    EXPECT_EQ(level.UserPlayerIndex(), 1);
    EXPECT_TRUE(level.Lanes()[1]->IsUserLane());
    ASSERT_FALSE(level.LevelParts().empty());
    EXPECT_NE(level.LevelParts().back()->Object().GetComponentInChildren<Finish>(), nullptr);
  }
}

// Three lanes, and whichever hoop a level part picks, a throw at the top of the bounce scores.
TEST_F(ShippedLevelTest, EveryHoopOfEveryLevelCatchesAWellTimedThrow) {
  const std::vector<std::string> names = Names();
  ASSERT_GE(names.size(), 3u);
  for (const std::string& name : names) {
    const std::optional<json> read = Assets().ReadJson("levels/" + name);
    ASSERT_TRUE(read && read->is_object()) << name;
    const json& description = *read;
    // A boss duel has no hoops to race through: tests/race/BossDuelTest plays its parts.
    if (description.contains("bossHoop")) continue;
    const json hoops = description.value("hoops", json::array({json::object()}));
    for (std::size_t i = 0; i < hoops.size(); ++i) {
      SCOPED_TRACE(name + " hoop " + std::to_string(i + 1));
      json only = description;
      only["hoops"] = json::array({hoops[i]});
      std::string reason;
      const engine::Template tmpl = LevelTemplateFile::Build(only, name, reason);
      ASSERT_TRUE(tmpl) << reason;
      Fresh();
      Level& level = Play(tmpl);
      ASSERT_EQ(level.Lanes().size(), 3u);
      EXPECT_GE(level.LevelParts().size(), 2u) << "an ordinary part before the finish";
      Manager().StartLevel();
      engine::SceneObject& player = UserPlayer(level);
      ASSERT_TRUE(WaitForMomentOfBounce(player, 1.0));
      Ball* ball = Thrower(player).HeldBall();
      ASSERT_NE(ball, nullptr);
      bool scored = false;
      ball->OnHit.SubscribeForever([&] { scored = true; });
      Thrower(player).Throw();
      EXPECT_TRUE(RunUntil([&] { return scored; }, 2.5));
    }
  }
}

// Hoop lists run from the oldest model to the newest. Where a list reaches the level it is played
// at, the by-level choice shows that level's model first; in the cups-on-pole choice the parts of
// one level never repeat a hoop.
TEST_F(ShippedLevelTest, HoopListsLetTheHoopChoicesShow) {
  const json list = Assets().ReadJson("levels/Levels").value_or(json::object());
  const auto names = list.value("bossLevels", std::vector<std::string>());
  std::vector<int> newestShown;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int levelNumber = static_cast<int>(i) + 1;
    SCOPED_TRACE(names[i] + " at level " + std::to_string(levelNumber));
    std::string reason;
    const engine::Template tmpl = LevelTemplateFile::Read(Assets(), "levels/" + names[i], reason);
    ASSERT_TRUE(tmpl) << reason;
    for (const bool cupsOnPole : {false, true}) {
      Fresh();
      Switches().BossLevel = true;
      Switches().CupsOnPole = cupsOnPole;
      Level& level = Play(LevelInfo::Tagged(tmpl, levelNumber));
      Step();
      if (level.LevelParts().empty()) continue;
      const LevelPart& first = *level.LevelParts().front();
      const auto& models = first.WeighedHoopTemplates();
      if (static_cast<int>(models.size()) < levelNumber) continue;
      EXPECT_EQ(first.HoopTemplate().Name(), models[i].Template.Name());
      if (!cupsOnPole) {
        newestShown.push_back(levelNumber);
        continue;
      }
      // Parts past the models the level has made available keep the template's hoop.
      std::vector<std::string> shown;
      const auto& parts = level.LevelParts();
      for (std::size_t s = 0; s < parts.size() && static_cast<int>(s) < levelNumber; ++s) {
        if (parts[s]->Object().GetComponentInChildren<Finish>()) continue;
        const std::string& hoop = parts[s]->HoopTemplate().Name();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), hoop), 0) << hoop << " twice";
        shown.push_back(hoop);
      }
    }
  }
  EXPECT_EQ(std::vector<int>(newestShown.begin(), newestShown.begin() + 4),
            (std::vector<int>{1, 2, 3, 4}))
      << "the first levels each bring their own model";
}

}  // namespace
