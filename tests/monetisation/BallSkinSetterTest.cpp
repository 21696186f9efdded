/*
 * Checks which model a ball shows after its first frame, depending on the skins switch and on
 * whether the ball belongs to the user or a bot. Boot restarts the scene with a stored selection,
 * a base ball and three skins. ModelShown then instantiates a ball, runs one frame and returns the
 * name of its model child.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/BallPrefab.h"
#include "experiments/ABSettings.h"
#include "gameplay/Ball.h"
#include "gameplay/BallUtility.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "support/SceneFixture.h"

namespace {

// The selection stored as ball 2 of a three-ball catalogue; the cohort switch decides.
class BallSkinSetterTest : public testing_support::SceneFixture {
 protected:
  void Boot(bool skins) {
    Restart();
    // Stored before BallUtility exists, so the selection is in place whenever the utility reads
    // it. The index counts from 0, so 2 picks Blue.
    GetScene().Settings().SetInt(std::string(BallUtility::SELECTED_BALL), 2);
    auto& managers = Create("Managers");
    managers.AddComponent<ABSettings>().BallSkins = skins;
    auto& utility = managers.AddComponent<BallUtility>();
    utility.SetBaseBall(engine::Template("Base Ball", nullptr));
    std::vector<BallInfo> balls;
    for (const char* name : {"Red", "Green", "Blue"}) {
      balls.push_back({engine::Sprite{}, engine::Template(name, nullptr)});
    }
    utility.SetBallInfos(std::move(balls));
  }

  // The name of the model the ball shows after its first frame (its other children are the aiming
  // line and the glow).
  std::string ModelShown(const nlohmann::json& section) {
    engine::SceneObject& ball = GetScene().Instantiate(content::BallPrefab::Build(section));
    Step();
    for (std::size_t i = 0; i < ball.ChildCount(); ++i) {
      const std::string& name = ball.Child(i).Name();
      if (name != "Trajectory" && name != "Halo") return name;
    }
    // Matches no model name in the cases, so a ball without a model fails the comparison with a
    // readable text.
    return "none";
  }
};

TEST_F(BallSkinSetterTest, TheUsersBallShowsTheSelectedSkinOnlyInTheSkinsCohort) {
  struct Case {
    std::string name;
    bool skins;
    bool user;
    std::string model;
  };
  // With skins off the user's ball still changes, to the utility's base ball. A bot's ball keeps
  // its own model either way.
  const std::vector<Case> cases = {
      {"user, skins on", true, true, "Blue"},
      {"user, skins off", false, true, "Base Ball"},
      {"bot, skins on", true, false, "Ball Model"},
      {"bot, skins off", false, false, "Ball Model"},
  };
  const nlohmann::json section = {{"color", {0.2, 0.4, 0.9}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Boot(c.skins);
    EXPECT_EQ(ModelShown(c.user ? content::BallPrefab::UserBall(section)
                                : content::BallPrefab::BotBall(section)),
              c.model);
  }
}

// Boot is not called, so the scene has neither the utility nor the switches, and the user's ball
// has to manage without both.
TEST_F(BallSkinSetterTest, WithoutABallUtilityTheBallKeepsItsOwnModel) {
  EXPECT_EQ(ModelShown(content::BallPrefab::UserBall(nlohmann::json::object())), "Ball Model");
}

}  // namespace
