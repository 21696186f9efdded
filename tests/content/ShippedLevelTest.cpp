#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LevelTemplateFile.h"
#include "content/LevelTemplateLibrary.h"
#include "gameplay/RaceFixture.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {

using content::LevelTemplateFile;
using content::LevelTemplateLibrary;
using nlohmann::json;

// The levels the game ships, on real physics.
class ShippedLevelTest : public race_testing::RaceFixture {
 protected:
  static engine::Resources Assets() { return engine::Resources(engine::Resources::DefaultRoot()); }

  // Every template the list names, regular and special.
  static std::vector<std::string> Names() {
    const json list = Assets().ReadJson("levels/Levels").value_or(json::object());
    std::vector<std::string> names = list.value("levels", std::vector<std::string>());
    for (const json& special : list.value("specialLevels", json::array()))
      names.push_back(special.value("level", ""));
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
  EXPECT_GE(library.Levels().size(), 3u);
  EXPECT_EQ(library.Levels().size() + library.SpecialLevels().size(), Names().size());
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// Three lanes, and whichever hoop a level part picks, a throw at the top of the bounce scores.
TEST_F(ShippedLevelTest, EveryHoopOfEveryLevelCatchesAWellTimedThrow) {
  const std::vector<std::string> names = Names();
  ASSERT_GE(names.size(), 3u);
  for (const std::string& name : names) {
    const std::optional<json> read = Assets().ReadJson("levels/" + name);
    ASSERT_TRUE(read && read->is_object()) << name;
    const json& description = *read;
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
      EXPECT_GE(level.LevelParts().size(), 3u);
      Manager().StartLevel();
      engine::SceneObject& player = UserPlayer(level);
      ASSERT_TRUE(WaitForMomentOfBounce(player, 1.0));
      Ball* ball = Thrower(player).HeldBall();
      ASSERT_NE(ball, nullptr);
      bool scored = false;
      ball->OnHit.Subscribe([&] { scored = true; });
      Thrower(player).Throw();
      EXPECT_TRUE(RunUntil([&] { return scored; }, 2.5));
    }
  }
}

}  // namespace
