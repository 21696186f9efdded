#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/BallPrefab.h"
#include "content/HoopPrefab.h"
#include "content/LanePartPrefab.h"
#include "content/LevelPartPrefab.h"
#include "content/LevelPrefab.h"
#include "content/PlayerPrefab.h"
#include "content/TrampolinePrefab.h"
#include "gameplay/LevelPart.h"
#include "gameplay/RaceFixture.h"
#include "gameplay/WeightedRandom.h"

namespace {

using race_testing::RaceFixture;

constexpr int kModels = 5;
const std::string kTemplateHoop = "Hoop 4";  // what a part keeps when it picks nothing

class HoopChoiceTest : public RaceFixture {
 protected:
  // Level parts of two lanes offering models "Hoop 0" .. "Hoop 4" (in that order of
  // availability, equal weights), each keeping "Hoop 4" when it picks nothing.
  static engine::Template LevelOfModels(int parts) {
    content::LevelPartPieces row;
    for (int i = 0; i < kModels; ++i)
      row.hoops.push_back(content::HoopPrefab::Build({{"name", "Hoop " + std::to_string(i)}}));
    row.trampoline = content::TrampolinePrefab::Build({});
    row.lanePart = content::LanePartPrefab::Build({});
    content::LevelPieces pieces;
    pieces.levelPart = content::LevelPartPrefab::Build({{"lanes", 2}, {"templateHoop", 4}}, row);
    pieces.userPlayer = content::PlayerPrefab::Build({}, content::BallPrefab::Build({}));
    pieces.botPlayers = {pieces.userPlayer};
    // Without the bots' rubber-banding, whose limit is drawn from the shared sequence.
    return content::LevelPrefab::Build({{"parts", parts}, {"rubberbanding", false}}, pieces);
  }

  // The hoop model each level part shows, after checking that all its lane parts show it.
  std::vector<std::string> HoopsOf(const Level& level) {
    std::vector<std::string> shown;
    for (const auto& part : level.LevelParts()) {
      std::optional<std::string> name;
      for (const auto& lanePart : part->LaneParts()) {
        const engine::SceneObject& origin = lanePart->HoopOrigin()->Object();
        EXPECT_EQ(origin.ChildCount(), 1u);
        const std::string hoop = origin.ChildCount() > 0 ? origin.Child(0).Name() : "<none>";
        if (name) {
          EXPECT_EQ(hoop, *name) << "lane parts of one level part differ";
        }
        name = hoop;
      }
      shown.push_back(name.value_or("<no lane parts>"));
    }
    return shown;
  }

  std::vector<std::string> BuildAndShow(int levelNumber, int parts) {
    Manager().SetLevel(levelNumber);
    auto& root = GetScene().Instantiate(ForCurrentLevel(LevelOfModels(parts)));
    Step();
    return HoopsOf(*root.GetComponent<Level>());
  }
};

TEST_F(HoopChoiceTest, EachModeChoosesAmongTheModelsTheLevelHasMadeAvailable) {
  enum class Mode { CupsOnPole, CombineContent, Default };
  const std::set<std::string> firstTwo = {"Hoop 0", "Hoop 1"};
  const std::set<std::string> every = {"Hoop 0", "Hoop 1", "Hoop 2", "Hoop 3", "Hoop 4"};
  struct Case {
    std::string name;
    Mode mode;
    int level;
    std::vector<std::set<std::string>> allowed;  // per level part
    bool distinct;
    std::optional<int> firstSelectedIndex;
  };
  const std::vector<Case> cases = {
      {"cups on pole, level 3: newest model first, then the older ones without repeats",
       Mode::CupsOnPole,
       3,
       {{"Hoop 2"}, firstTwo, firstTwo, {kTemplateHoop}},
       true,
       2},
      {"cups on pole, level 1: a second part has nothing left and keeps its template hoop",
       Mode::CupsOnPole,
       1,
       {{"Hoop 0"}, {kTemplateHoop}},
       true,
       0},
      {"cups on pole past the last model: every part draws, still without repeats",
       Mode::CupsOnPole,
       7,
       {every, every, every, every, every},
       true,
       std::nullopt},
      {"combined content, level 2: newest model first, index left alone",
       Mode::CombineContent,
       2,
       {{"Hoop 1"}, firstTwo, firstTwo},
       false,
       0},
      {"combined content, level 5", Mode::CombineContent, 5, {{"Hoop 4"}, every}, false, 0},
      {"no switch: any model on any level", Mode::Default, 1, {every, every, every}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Switches().CupsOnPole = c.mode == Mode::CupsOnPole;
    Switches().CombineContent = c.mode == Mode::CombineContent;
    const std::vector<std::string> shown =
        BuildAndShow(c.level, static_cast<int>(c.allowed.size()));
    ASSERT_EQ(shown.size(), c.allowed.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
      EXPECT_TRUE(c.allowed[i].contains(shown[i])) << "part " << i << " shows " << shown[i];
    if (c.distinct) {
      EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
    }
    if (c.firstSelectedIndex) {
      const auto* level = GetScene().FindFirst<Level>();
      EXPECT_EQ(level->LevelParts().front()->SelectedIndex(), *c.firstSelectedIndex);
    }
  }
}

TEST_F(HoopChoiceTest, TheSameLevelAndLayoutGiveTheSameHoopsWhateverCameBefore) {
  for (const bool cupsOnPole : {false, true}) {
    SCOPED_TRACE(cupsOnPole ? "cups on pole" : "no switch");
    Fresh();
    Switches().CupsOnPole = cupsOnPole;
    const std::vector<std::string> first = BuildAndShow(4, 4);
    // The choices drew from seeds of their own: the shared sequence is still where the level's
    // own seed put it.
    EXPECT_EQ(engine::Random::State(), engine::RandomGenerator(4).State());

    // Another run: other levels built first and the shared sequence drawn from.
    Fresh();
    Switches().CupsOnPole = cupsOnPole;
    BuildAndShow(2, 4);
    for (int i = 0; i < 17; ++i)
      engine::Random::Value();
    EXPECT_EQ(BuildAndShow(4, 4), first);
  }
}

TEST_F(HoopChoiceTest, ALevelChoosesForTheNumberItWasMadeForNotTheManagersCurrentOne) {
  Switches().CupsOnPole = true;
  const std::vector<std::string> atThree = BuildAndShow(3, 3);
  Fresh();
  Switches().CupsOnPole = true;
  Manager().SetLevel(9);
  auto& root = GetScene().Instantiate(LevelInfo::Tagged(LevelOfModels(3), 3));
  Step();
  EXPECT_EQ(HoopsOf(*root.GetComponent<Level>()), atThree);
  EXPECT_EQ(atThree.front(), "Hoop 2") << "level 3 shows the third model first";
}

TEST_F(HoopChoiceTest, TheWeightedPickTakesTheFirstEntryWhoseShareReachesTheDraw) {
  struct Case {
    std::vector<float> weights;
    float draw;
    std::optional<std::size_t> picked;
  };
  const std::vector<Case> cases = {
      {{0, 1, 1}, 0.0f, 0},      // a zero-weight first entry wins a draw of exactly 0
      {{0, 1, 1}, 0.5f, 1},      // ties go to the lower index
      {{0, 1, 1}, 0.51f, 2},     //
      {{1, 3}, 1.0f, 1},         // the top of the range is reached by the last entry
      {{}, 0.3f, std::nullopt},  // nothing to pick from
      {{0, 0}, 0.0f, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WeightedRandom::Pick(c.weights, c.draw), c.picked)
        << "draw " << c.draw << " over " << c.weights.size() << " weights";
  }
}

}  // namespace
