#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/BallPrefab.h"
#include "content/HoopPrefab.h"
#include "gameplay/Ball.h"
#include "gameplay/GameLayers.h"
#include "gameplay/GoalTrigger.h"
#include "gameplay/HoopBase.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/RaceFixture.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "race/BallRedirect.h"
#include "race/HoopHelper.h"

namespace {

using nlohmann::json;

// Where a lane part puts its hoop's rim, relative to the player's throw origin.
const glm::vec3 kRim(0.0f, 8.8f, 6.0f);

// One hoop on real physics and the game's throw at it, released higher or lower than the
// height at which it would drop through the middle.
class HoopHelperTest : public race_testing::RaceFixture {
 protected:
  void SetUpHoop(const json& data) {
    goals_ = 0;
    GameLayers::Apply(engine::PhysicsWorld::Of(GetScene()));
    engine::SceneObject& root = GetScene().Instantiate(content::HoopPrefab::Build(data), nullptr,
                                                       kRim, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    root.GetComponent<HoopBase>()->GoalTriggers()[0]->OnBallTrigger.SubscribeForever(
        [this](Ball& /*ball*/) { ++goals_; });
  }

  Ball& ThrowAtHoop(float lift) {
    const float angle = PlayerThrowBehaviour::kDefaultThrowAngle * std::numbers::pi_v<float> / 180;
    const glm::vec3 launch = glm::vec3(0.0f, std::sin(angle), std::cos(angle)) *
                             PlayerThrowBehaviour::kDefaultThrowVelocity;
    // 5.55 m short of the rim and 1.46 m under it the throw comes down through the middle.
    const glm::vec3 from = kRim + glm::vec3(0.0f, lift - 1.46f, -5.55f);
    engine::SceneObject& object = GetScene().Instantiate(content::BallPrefab::Build({}), nullptr,
                                                         from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Ball& ball = *object.GetComponent<Ball>();
    ball.Throw(launch);
    return ball;
  }

  int goals_ = 0;
};

// Thrown a little low, the ball meets the front of the rim and falls back out; the attractor
// sends it in. A throw that meets nothing is left alone, and so is every ball at percent 0.
TEST_F(HoopHelperTest, AThrowThatMissesByALittleGoesInOnlyWithTheAttractor) {
  struct Case {
    std::string name;
    float lift;
    bool attractors;
    float percent;
    bool touches;
    int goals;
  };
  const std::vector<Case> cases = {
      {"just short, attractor off", -0.27f, false, 1.0f, true, 0},
      {"just short, attractor on", -0.27f, true, 1.0f, true, 1},
      {"a little shorter, attractor on", -0.30f, true, 1.0f, true, 1},
      {"just short, percent 0", -0.27f, true, 0.0f, true, 0},
      {"far short, under the hoop", -0.45f, true, 1.0f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Switches().UseHoopAttractors = c.attractors;
    SetUpHoop({{"rimRadius", 0.52}, {"assistance", {{"percent", c.percent}}}});
    Ball& ball = ThrowAtHoop(c.lift);
    Simulate(2.0);
    EXPECT_EQ(ball.HitCount() > 0, c.touches);
    EXPECT_EQ(goals_, c.goals);
  }
}

// A body the redirect is started on from outside the physics step, as a contact hook would.
class RedirectHost : public engine::Component {};

TEST_F(HoopHelperTest, ABallIsRedirectedOnceItStopsMovingForwardButAtMostTwoStepsLater) {
  struct Case {
    std::string name;
    glm::vec3 velocity;
    int stepsBeforeRedirect;
  };
  const std::vector<Case> cases = {
      {"coming back", {0.0f, 0.0f, -2.0f}, 0},
      {"standing", {0.0f, 3.0f, 0.0f}, 0},
      {"still going forward", {0.0f, 0.0f, 2.0f}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    engine::PhysicsWorld::Of(GetScene()).SetGravity({0.0f, 0.0f, 0.0f});
    auto& target = Create("Target");
    target.GetTransform().SetPosition({0.0f, 4.0f, 3.0f});
    auto& ball = Create("Ball");
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.SetVelocity(c.velocity);
    auto& host = Create("Host").AddComponent<RedirectHost>();
    Step();
    const auto world = [&] { return engine::PhysicsWorld::Of(GetScene()).StepCount(); };
    const std::uint64_t started = world();
    host.StartRoutine(BallRedirect::AfterBounce(&body, &target, [] { return 1.0f; }));
    const auto aimed = [&] {
      const glm::vec3 v = body.Velocity();
      const glm::vec3 to = target.GetTransform().Position() - ball.GetTransform().Position();
      return glm::length(glm::cross(v, to)) < 1e-3f * glm::length(to) && glm::dot(v, to) > 0;
    };
    while (!aimed() && world() < started + 5)
      Step();
    EXPECT_TRUE(aimed());
    EXPECT_EQ(world() - started, static_cast<std::uint64_t>(c.stepsBeforeRedirect));
    EXPECT_NEAR(glm::length(body.Velocity()), glm::length(c.velocity), 1e-3f);
  }
}

TEST_F(HoopHelperTest, TheBlendRunsFromTheBallsOwnCourseToStraightAtTheTarget) {
  const glm::vec3 v(0.0f, -3.0f, 4.0f);  // 5 m/s
  const glm::vec3 from(0.0f, 1.0f, 0.0f);
  const glm::vec3 target(0.0f, 1.0f, 2.0f);  // straight ahead
  EXPECT_EQ(BallRedirect::Redirected(v, from, target, 0.0f), v);
  const glm::vec3 full = BallRedirect::Redirected(v, from, target, 1.0f);
  EXPECT_NEAR(full.x, 0.0f, 1e-5f);
  EXPECT_NEAR(full.y, 0.0f, 1e-5f);
  EXPECT_NEAR(full.z, 5.0f, 1e-5f);
  const glm::vec3 half = BallRedirect::Redirected(v, from, target, 0.5f);
  EXPECT_NEAR(half.y, -1.5f, 1e-5f);
  EXPECT_NEAR(half.z, 4.5f, 1e-5f);
  // Out-of-range blends are held to [0, 1]; at the target there is no way to aim.
  EXPECT_EQ(BallRedirect::Redirected(v, from, target, 3.0f), full);
  EXPECT_EQ(BallRedirect::Redirected(v, target, target, 1.0f), v);
}

}  // namespace
