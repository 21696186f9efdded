#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/BallPrefab.h"
#include "content/HoopPrefab.h"
#include "gameplay/Ball.h"
#include "gameplay/GameLayers.h"
#include "gameplay/GoalTrigger.h"
#include "gameplay/GoalTriggerPart.h"
#include "gameplay/HoopBase.h"
#include "gameplay/RaceFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"

namespace {

using nlohmann::json;

constexpr float kGravity = 9.81f;
const glm::vec3 kRim(0.0f, 6.0f, 0.0f);  // where the hoop's rim centre stands

float RimOf(const json& hoop) {
  return hoop.value("rimRadius", 0.42f);
}

// A shipped hoop model as one level describes it.
struct Model {
  std::string name;
  json data;
};

// Every hoop model the levels ship (the lane parts' and the finishes'), each at the narrowest and
// at the widest rim any level gives it.
std::vector<Model> ShippedModels() {
  const engine::Resources assets(engine::Resources::DefaultRoot());
  const json lists = assets.ReadJson("levels/Levels").value_or(json::object());
  std::vector<std::string> levels;
  for (const char* key : {"levels", "cupsOnPoleLevels", "bossLevels"}) {
    for (const std::string& name : lists.value(key, std::vector<std::string>()))
      levels.push_back(name);
  }
  for (const json& special : lists.value("specialLevels", json::array()))
    levels.push_back(special.value("level", ""));

  std::map<std::string, std::pair<json, json>> byName;  // the narrowest and the widest
  const auto add = [&byName](const json& hoop) {
    auto [it, fresh] = byName.try_emplace(hoop.value("name", "Hoop"), hoop, hoop);
    if (RimOf(hoop) < RimOf(it->second.first)) it->second.first = hoop;
    if (RimOf(hoop) > RimOf(it->second.second)) it->second.second = hoop;
  };
  for (const std::string& level : levels) {
    const json data = assets.ReadJson("levels/" + level).value_or(json::object());
    for (const json& hoop : data.value("hoops", json::array()))
      add(hoop);
    if (data.contains("finish") && data["finish"].contains("hoop")) add(data["finish"]["hoop"]);
  }
  std::vector<Model> models;
  for (const auto& [name, pair] : byName) {
    for (const json& hoop : {pair.first, pair.second}) {
      if (!models.empty() && models.back().data == hoop) continue;
      models.push_back({fmt::format("{}, rim {}", name, RimOf(hoop)), hoop});
    }
  }
  return models;
}

// One shipped hoop on real physics, balls thrown at it, and what its goal detector credits.
class GoalThrowTest : public race_testing::RaceFixture {
 protected:
  struct Credit {
    Ball* ball;
    float velocityY;  // the ball's, when it was credited
  };

  void SetUpHoop(const json& data) {
    credits_.clear();
    passed_ = 0;
    GameLayers::Apply(engine::PhysicsWorld::Of(GetScene()));
    engine::SceneObject& root = GetScene().Instantiate(content::HoopPrefab::Build(data), nullptr,
                                                       kRim, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    hoop_ = root.GetComponent<HoopBase>();
    ASSERT_NE(hoop_, nullptr);
    ASSERT_EQ(hoop_->GoalTriggers().size(), 1u);
    detector_ = hoop_->GoalTriggers()[0].Get();
    detector_->OnBallTrigger.SubscribeForever([this](Ball& ball) {
      credits_.push_back({&ball, ball.Rigidbody()->Velocity().y});
    });
    hoop_->OnLevelPartPassed.SubscribeForever([this] { ++passed_; });
  }

  Ball& Throw(const glm::vec3& from, const glm::vec3& velocity) {
    engine::SceneObject& object = GetScene().Instantiate(content::BallPrefab::Build({}), nullptr,
                                                         from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Ball& ball = *object.GetComponent<Ball>();
    ball.Throw(velocity);
    return ball;
  }

  // A throw from `below` metres under the rim's centre, straight up, rising at `speed` as it
  // reaches the rim.
  Ball& ThrowUp(float below, float speed) {
    const float launch = std::sqrt(speed * speed + 2.0f * kGravity * below);
    return Throw(kRim + glm::vec3(0.0f, -below, 0.0f), {0.0f, launch, 0.0f});
  }

  // The world box of one of the detector's volumes.
  engine::Bounds VolumeOf(const GoalTriggerPart* part) const {
    return part->Object().GetComponent<engine::BoxCollider>()->WorldBounds();
  }
  float TopOfUpperVolume() const { return VolumeOf(detector_->Top()).max.y; }
  float BottomOfLowerVolume() const { return VolumeOf(detector_->Bot()).min.y; }

  static float HeightOf(const Ball& ball) { return ball.GetTransform().Position().y; }

  HoopBase* hoop_ = nullptr;
  GoalTrigger* detector_ = nullptr;
  std::vector<Credit> credits_;
  int passed_ = 0;
};

TEST_F(GoalThrowTest, EveryShippedModelHasAGapWiderThanABallBetweenVolumesTallerThanAStep) {
  const std::vector<Model> models = ShippedModels();
  ASSERT_GE(models.size(), 6u);
  for (const Model& model : models) {
    SCOPED_TRACE(model.name);
    Fresh();
    SetUpHoop(model.data);
    const engine::Bounds top = VolumeOf(detector_->Top());
    const engine::Bounds bot = VolumeOf(detector_->Bot());
    const float ball = 2.0f * content::BallPrefab::kDefaultRadius;
    EXPECT_GT(top.min.y - bot.max.y, ball);
    EXPECT_GT(top.min.y, kRim.y);
    EXPECT_LT(bot.max.y, kRim.y);
    // A ball at 12 m/s moves 0.24 m a step.
    EXPECT_GE(top.max.y - top.min.y, 0.3f - 1e-4f);
    EXPECT_GE(bot.max.y - bot.min.y, 0.3f - 1e-4f);
  }
}

// A ball dropped or thrown down through the ring scores once, on its way down.
TEST_F(GoalThrowTest, ABallFallingThroughEveryShippedHoopScoresOnce) {
  struct Path {
    std::string name;
    glm::vec3 crossing;  // where and how fast it comes down through the rim plane
    glm::vec3 velocity;
  };
  const std::vector<Path> paths = {
      {"dropped from above the middle", {0.0f, 0.0f, 0.0f}, {0.0f, -5.0f, 0.0f}},
      {"falling fast", {0.0f, 0.0f, 0.0f}, {0.0f, -11.0f, 0.0f}},
      {"coming down forwards", {0.0f, 0.0f, -0.05f}, {0.0f, -4.0f, 1.0f}},
  };
  for (const Model& model : ShippedModels()) {
    for (const Path& t : paths) {
      SCOPED_TRACE(model.name + ", " + t.name);
      Fresh();
      SetUpHoop(model.data);
      // Launched 0.5 s before it reaches the rim plane, on the path that crosses it as asked.
      const float before = 0.5f;
      const glm::vec3 gravity(0.0f, -kGravity, 0.0f);
      const glm::vec3 launch = t.velocity - gravity * before;
      const glm::vec3 from = kRim + t.crossing - launch * before - 0.5f * gravity * before * before;
      Ball& ball = Throw(from, launch);
      int hits = 0;
      ball.OnHit.SubscribeForever([&] { ++hits; });
      Simulate(2.0);
      ASSERT_EQ(credits_.size(), 1u);
      EXPECT_EQ(credits_[0].ball, &ball);
      EXPECT_LT(credits_[0].velocityY, 0.0f);
      EXPECT_EQ(hits, 1);
      EXPECT_EQ(passed_, 1);
    }
  }
}

// Up through the ring from below scores nothing. Falling back down through it, the same ball
// scores once, if it rose as far as the upper volume; one that did not reach it scores nothing.
TEST_F(GoalThrowTest, ABallRisingThroughEveryShippedHoopScoresOnlyWhenItFallsBackThroughTheTop) {
  struct Rise {
    float speed;  // rising at the rim, m/s
    bool scoresFallingBack;
  };
  const std::vector<Rise> rises = {{1.5f, false}, {4.0f, true}, {7.0f, true}};
  for (const Model& model : ShippedModels()) {
    for (const Rise& r : rises) {
      SCOPED_TRACE(fmt::format("{}, rising at {} m/s", model.name, r.speed));
      Fresh();
      SetUpHoop(model.data);
      const float below = 1.5f;
      Ball& ball = ThrowUp(below, r.speed);
      // Up to its peak: nothing.
      const double rise = std::sqrt(r.speed * r.speed + 2.0f * kGravity * below) / kGravity;
      Simulate(rise);
      ASSERT_GT(HeightOf(ball), kRim.y);
      EXPECT_TRUE(credits_.empty()) << "scored on the way up";
      EXPECT_FALSE(detector_->IsTriggered());
      // Back down through the ring and clear of the lower volume.
      Simulate(rise + 0.5);
      ASSERT_LT(HeightOf(ball), BottomOfLowerVolume());
      if (r.scoresFallingBack) {
        ASSERT_EQ(credits_.size(), 1u);
        EXPECT_EQ(credits_[0].ball, &ball);
        EXPECT_LT(credits_[0].velocityY, 0.0f);
      } else {
        EXPECT_TRUE(credits_.empty());
      }
    }
  }
}

// Into the upper volume, up and out of it, then back down through it and the ring: one goal.
// (A bounce off the rim cannot lift a ball that high here: the rim gives back half the speed, and
// a fast contact loses its bounce. So the ball is tossed up from between the volumes.)
TEST_F(GoalThrowTest, ABallThatGoesUpOutOfTheTopAndThenFallsThroughScoresOnce) {
  for (const Model& model : ShippedModels()) {
    SCOPED_TRACE(model.name);
    Fresh();
    SetUpHoop(model.data);
    const float gapMiddle =
        0.5f * (VolumeOf(detector_->Top()).min.y + VolumeOf(detector_->Bot()).max.y);
    Ball& ball = Throw({kRim.x, gapMiddle, kRim.z}, {0.0f, 4.5f, 0.0f});
    int hits = 0;
    ball.OnHit.SubscribeForever([&] { ++hits; });
    bool rose = false;  // clear of the upper volume, above it
    bool scoredBeforeFalling = false;
    while (Now() < 2.0) {
      Step();
      if (HeightOf(ball) > TopOfUpperVolume() + content::BallPrefab::kDefaultRadius) {
        rose = true;
        scoredBeforeFalling = scoredBeforeFalling || !credits_.empty();
      }
    }
    EXPECT_FALSE(scoredBeforeFalling);
    EXPECT_TRUE(rose) << "the ball never left the upper volume upwards";
    ASSERT_EQ(credits_.size(), 1u);
    EXPECT_EQ(credits_[0].ball, &ball);
    EXPECT_LT(credits_[0].velocityY, 0.0f);
    EXPECT_EQ(hits, 1);
  }
}

// A enters the upper volume, then B; A drops out of the lower one first but B was the last to
// come in: B scores, A does not.
TEST_F(GoalThrowTest, OfTwoBallsOnlyTheLastToEnterTheTopScores) {
  for (const Model& model : ShippedModels()) {
    SCOPED_TRACE(model.name);
    Fresh();
    SetUpHoop(model.data);
    // Side by side across the ring, clear of each other; B starts higher, so it comes in later.
    Ball& a = Throw(kRim + glm::vec3(-0.13f, 1.2f, 0.0f), {0.0f, 0.0f, 0.0f});
    Ball& b = Throw(kRim + glm::vec3(0.13f, 1.55f, 0.0f), {0.0f, 0.0f, 0.0f});
    int aHits = 0;
    a.OnHit.SubscribeForever([&] { ++aHits; });
    bool aOutFirst = false;
    while (credits_.empty() && Now() < 3.0) {
      Step();
      if (HeightOf(a) < BottomOfLowerVolume() - 0.12f && HeightOf(b) > BottomOfLowerVolume())
        aOutFirst = true;
    }
    EXPECT_TRUE(aOutFirst) << "A did not leave the lower volume before B";
    Simulate(1.0);
    ASSERT_EQ(credits_.size(), 1u);
    EXPECT_EQ(credits_[0].ball, &b);
    EXPECT_EQ(aHits, 0);
  }
}

// Once it has credited a goal the detector ignores every ball, until it is reset.
TEST_F(GoalThrowTest, AfterAGoalTheDetectorIgnoresFurtherBallsUntilReset) {
  const Model model = ShippedModels().front();
  SCOPED_TRACE(model.name);
  SetUpHoop(model.data);
  const glm::vec3 above = kRim + glm::vec3(0.0f, 1.5f, 0.0f);
  Ball& first = Throw(above, {0.0f, 0.0f, 0.0f});
  Simulate(1.5);
  ASSERT_EQ(credits_.size(), 1u);
  EXPECT_EQ(credits_[0].ball, &first);

  Ball& second = Throw(above, {0.0f, 0.0f, 0.0f});
  int secondHits = 0;
  int secondMisses = 0;
  second.OnHit.SubscribeForever([&] { ++secondHits; });
  second.OnMiss.SubscribeForever([&] { ++secondMisses; });
  Simulate(2.5);
  EXPECT_EQ(credits_.size(), 1u);
  EXPECT_EQ(secondHits, 0);
  EXPECT_EQ(secondMisses, 1);  // its miss timer was never stopped
  EXPECT_EQ(passed_, 1);

  detector_->Reset();
  Ball& third = Throw(above, {0.0f, 0.0f, 0.0f});
  Simulate(1.5);
  ASSERT_EQ(credits_.size(), 2u);
  EXPECT_EQ(credits_[1].ball, &third);
  EXPECT_EQ(passed_, 1);  // the hoop stays passed; its count is not reset
}

}  // namespace
