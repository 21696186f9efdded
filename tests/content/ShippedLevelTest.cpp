#include <string>
#include <vector>

#include "content/LevelTemplateLibrary.h"
#include "gameplay/RaceFixture.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {

using content::LevelTemplateLibrary;

// The levels the game ships, on real physics.
class ShippedLevelTest : public race_testing::RaceFixture {
 protected:
  static std::vector<engine::Template> Shipped() {
    const LevelTemplateLibrary library =
        LevelTemplateLibrary::Load(engine::Resources(engine::Resources::DefaultRoot()));
    std::vector<engine::Template> all = library.Levels();
    for (const SpecialPiece& special : library.SpecialLevels())
      all.push_back(special.Template);
    return all;
  }

  Level& Play(const engine::Template& level) {
    engine::SceneObject& root = GetScene().Instantiate(level);
    Step();
    return *root.GetComponent<Level>();
  }
};

TEST_F(ShippedLevelTest, EveryTemplateLoadsWithoutAComplaint) {
  engine::ScopedLogCapture log;
  const LevelTemplateLibrary library =
      LevelTemplateLibrary::Load(engine::Resources(engine::Resources::DefaultRoot()));
  EXPECT_GE(library.Levels().size(), 3u);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// Three lanes, and a throw at the top of the bounce scores in the user's first hoop.
TEST_F(ShippedLevelTest, EveryLevelHasThreeLanesAndAScoringThrow) {
  for (const engine::Template& tmpl : Shipped()) {
    SCOPED_TRACE(tmpl.Name());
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

}  // namespace
