#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/BallPrefab.h"
#include "gameplay/Ball.h"
#include "gameplay/GoalTrigger.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/RaceFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "race/PerfectHelper.h"
#include "race/PlayerPerfectBehaviour.h"

namespace {

class PerfectShotTest : public race_testing::RaceFixture {
 protected:
  Level& StartRace(bool perfect) {
    Fresh();
    Switches().Perfect = perfect;
    Level& level = BuildLevel();
    Step();  // the players draw their first balls
    return level;
  }
  static PlayerPerfectBehaviour& Perfect(engine::SceneObject& player) {
    return *player.GetComponent<PlayerPerfectBehaviour>();
  }
  // A ball let fall from above the hoop, `aside` off its middle across the track.
  Ball& DropInto(const HoopBase& hoop, float aside) {
    const glm::vec3 from = hoop.GetTransform().Position() + glm::vec3(aside, 0.6f, 0.0f);
    engine::SceneObject& object = GetScene().Instantiate(content::BallPrefab::Build({}), nullptr,
                                                         from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Ball& ball = *object.GetComponent<Ball>();
    ball.Throw({0.0f, -1.0f, 0.0f});
    return ball;
  }
};

// Both drop through the user's first hoop and score; only the one that touched nothing on the
// way (HitCount 0) puts the user into perfect mode. (The hoop's pull is taken away: it would draw
// the second ball clear of the rim.)
TEST_F(PerfectShotTest, ASwishIsPerfectAndABallOffTheRimIsNot) {
  struct Case {
    std::string name;
    float aside;
    bool perfect;
  };
  const std::vector<Case> cases = {{"through the middle", 0.0f, true},
                                   {"off the inside of the rim", 0.31f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level& level = StartRace(true);
    HoopBase& hoop = HoopOf(*UserLane(level).LanePartAt(0));
    for (PerfectHelper* pull : hoop.Object().GetComponentsInChildren<PerfectHelper>())
      GetScene().Destroy(pull->Object());
    Step();
    int goals = 0;
    hoop.GoalTriggers()[0]->OnBallTrigger.SubscribeForever([&](Ball& /*ball*/) { ++goals; });
    Ball& ball = DropInto(hoop, c.aside);
    int hitCount = -1;
    ball.OnHit.SubscribeForever([&] { hitCount = ball.HitCount(); });
    Simulate(1.0);
    EXPECT_EQ(goals, 1);
    EXPECT_EQ(hitCount == 0, c.perfect) << "HitCount at the goal " << hitCount;
    EXPECT_EQ(Perfect(UserPlayer(level)).IsInPerfectMode(), c.perfect);
  }
}

// Three perfect shots on a two-ball sequence take entry 0, entry 1, then entry 1 again; a miss
// brings the normal ball back and the next perfect shot starts over; so does a win.
TEST_F(PerfectShotTest, PerfectShotsWalkTheSequenceUntilAMissOrAWin) {
  Level& level = StartRace(true);
  engine::SceneObject& user = UserPlayer(level);
  PlayerPerfectBehaviour& perfect = Perfect(user);
  PlayerThrowBehaviour& thrower = Thrower(user);
  const std::string normal = thrower.BallTemplate().Name();
  perfect.SetPerfectBallTemplates({content::BallPrefab::Build({{"name", "First"}}),
                                   content::BallPrefab::Build({{"name", "Second"}})});
  const auto held = [&] { return thrower.HeldBall() ? thrower.HeldBall()->Object().Name() : ""; };

  for (const char* expected : {"First", "Second", "Second"}) {
    perfect.StartPerfect();
    EXPECT_EQ(thrower.BallTemplate().Name(), expected);
    EXPECT_EQ(held(), expected);  // the ball in hand is swapped at once
  }
  thrower.HeldBall()->OnMiss.Raise();
  Step();
  EXPECT_FALSE(perfect.IsInPerfectMode());
  EXPECT_EQ(thrower.BallTemplate().Name(), normal);
  perfect.StartPerfect();
  EXPECT_EQ(thrower.BallTemplate().Name(), "First");

  user.GetComponent<PlayerStateBehaviour>()->Win();
  EXPECT_FALSE(perfect.IsInPerfectMode());
  EXPECT_EQ(perfect.CurrentIndex(), 0);
  EXPECT_EQ(thrower.BallTemplate().Name(), normal);

  Switches().Perfect = false;
  perfect.StartPerfect();
  EXPECT_FALSE(perfect.IsInPerfectMode());
  EXPECT_EQ(thrower.BallTemplate().Name(), normal);
}

// Without gravity, two balls at rest inside the pull: the clean one drifts to the middle, the one
// that touched a block first stays put. Outside the cohort the pull is gone.
TEST_F(PerfectShotTest, ThePullDrawsOnlyCleanBallsAndOnlyInItsCohort) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "perfect" : "control");
    Fresh();
    Switches().Perfect = on;
    engine::PhysicsWorld::Of(GetScene()).SetGravity({0.0f, 0.0f, 0.0f});
    const auto ballAt = [&](const std::string& name, float x) -> Ball& {
      auto& object = Create(name);
      object.GetTransform().SetPosition({x, 0.0f, 0.0f});
      object.AddComponent<engine::Rigidbody>();
      object.AddComponent<engine::SphereCollider>().SetRadius(0.12f);
      return object.AddComponent<Ball>();
    };
    Ball& clean = ballAt("Clean", 0.3f);
    Ball& touched = ballAt("Touched", -0.3f);
    auto& block = Create("Block");  // against the touched ball's far side
    block.GetTransform().SetPosition({-0.47f, 0.0f, 0.0f});
    block.AddComponent<engine::BoxCollider>().SetSize({0.1f, 0.1f, 0.1f});
    auto& volume = Create("Pull");
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetSize({1.2f, 1.0f, 1.0f});
    box.SetIsTrigger(true);
    volume.AddComponent<PerfectHelper>().SetForce(2.0f);  // 2 m/s^2 on these 1 kg balls
    Simulate(0.3);

    EXPECT_EQ(GetScene().Find("Pull") != nullptr, on);
    EXPECT_GT(touched.HitCount(), 0);
    EXPECT_EQ(clean.HitCount(), 0);
    if (on) {
      EXPECT_NEAR(clean.GetTransform().Position().x, 0.3f - 0.5f * 2.0f * 0.3f * 0.3f, 0.02f);
    } else {
      EXPECT_NEAR(clean.GetTransform().Position().x, 0.3f, 1e-4f);
    }
    EXPECT_NEAR(touched.GetTransform().Position().x, -0.3f, 1e-3f);
  }
}

}  // namespace
