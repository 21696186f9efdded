/*
 * Checks the bonus wheel that follows a user's win. A thrown ball sticks to the segment it strikes
 * and multiplies the score by that segment's number; once the shots are used up, the podium
 * appears and the level ends as won. The first tests drop balls onto single segments, and the
 * later ones build a whole level and trigger the last hoop of a lane by hand. A bot's win skips
 * the shots, and outside the cohort the wheel gives way to the plain finish.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "feedback/HapticManager.h"
#include "gameplay/Ball.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/RaceFixture.h"
#include "gameplay/ScoreManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Transform.h"
#include "race/Finish.h"
#include "race/WheelFinish.h"
#include "race/WheelPart.h"

namespace {

using nlohmann::json;
using race_testing::RaceFixture;

class WheelFinishTest : public RaceFixture {
 protected:
  WheelFinishTest() { AddScoreAndHaptics(); }

  void FreshRace() {
    Fresh();
    AddScoreAndHaptics();
  }
  // The tests need both managers before the first catch: one holds the score that a segment
  // multiplies, the other plays the haptics that Played() counts.
  void AddScoreAndHaptics() {
    auto& feedback = Create("Feedback");
    auto& haptics = feedback.AddComponent<HapticManager>();
    haptics.UnMute();
    // Without a minimum gap, haptics that come close together are all played, so the play counts
    // can be compared exactly.
    haptics.SetMinTimeBetweenHaptic(0.0f);
    feedback.AddComponent<ScoreManager>();
  }
  static ScoreManager& Score() { return *ScoreManager::Instance(); }
  int Played(HapticTypes type) { return engine::Haptics::Of(GetScene()).PlayCount(type); }

  // A wheel segment standing on the floor, and a ball thrown down onto it.
  WheelPart& Segment(const std::string& name, int multiplier, float x) {
    auto& segment = Create(name);
    segment.GetTransform().SetPosition({x, 0.0f, 0.0f});
    // Centred on y = 0, the box has its top at 0.15. A ball from ThrownBallOver starts with its
    // underside at 1.38 and falls 1.23 at 2 m/s or faster, so it lands within the second that the
    // tests simulate.
    segment.AddComponent<engine::BoxCollider>().SetSize({1.0f, 0.3f, 1.0f});
    auto& part = segment.AddComponent<WheelPart>();
    part.SetMultiplier(multiplier);
    return part;
  }
  Ball& ThrownBallOver(float x) {
    auto& object = Create("Ball");
    object.GetTransform().SetPosition({x, 1.5f, 0.0f});
    auto& body = object.AddComponent<engine::Rigidbody>();
    // The ball is held still while its components start in the step. Throw must come after that,
    // since a ball that was never thrown is refused by the segments.
    body.SetIsKinematic(true);
    object.AddComponent<engine::SphereCollider>().SetRadius(0.12f);
    auto& ball = object.AddComponent<Ball>();
    Step();
    ball.Throw({0.0f, -2.0f, 0.0f});
    return ball;
  }

  Level& BuildWheelLevel(bool casino) {
    // Set before the level is built and stepped, because the wheel and the plain finish decide by
    // this switch which of them stays.
    Switches().CasinoSlots = casino;
    Switches().Polish = true;
    // The three shots given here fix the number of ball icons and of throws that the tests expect.
    Level& level = BuildLevel({{"finish", json::object()}, {"wheel", {{"shots", 3}}}});
    Manager().StartLevel();
    Step();
    return level;
  }
  static WheelFinish* WheelOf(Level& level) {
    return level.Object().GetComponentInChildren<WheelFinish>();
  }
  static HoopBase& FinishHoop(Level& level, std::size_t lane) {
    return HoopOf(*level.Lanes().at(lane)->LaneParts().back());
  }
  static std::size_t UserIndex(Level& level) {
    return static_cast<std::size_t>(level.UserPlayerIndex());
  }
};

TEST_F(WheelFinishTest, ABallSticksToTheSegmentItStrikesAndMultipliesTheScoreOnce) {
  WheelPart& four = Segment("x4", 4, 0.0f);
  // Five metres from the first segment, so a ball dropped over one cannot touch the other.
  WheelPart& two = Segment("x2", 2, 5.0f);
  Score().SetScore(50);

  Ball& first = ThrownBallOver(0.0f);
  Simulate(1.0);
  EXPECT_EQ(Score().Score(), 200);  // +150
  EXPECT_EQ(first.Object().Parent(), &four.Object());
  EXPECT_TRUE(first.Rigidbody()->IsKinematic());
  const glm::vec3 stuck = first.GetTransform().Position();
  // A further second shows that the caught ball no longer falls or slides: it is kinematic and a
  // child of the segment.
  Simulate(1.0);
  EXPECT_LT(glm::length(first.GetTransform().Position() - stuck), 1e-4f);
  // A caught ball touching again, or any other segment, counts nothing more.
  EXPECT_FALSE(four.Catch(first));
  // A ball belongs to the first segment that caught it, so another segment with a different
  // multiplier refuses it too.
  EXPECT_FALSE(two.Catch(first));
  EXPECT_EQ(Score().Score(), 200);

  // The multipliers compound: the next ball in the x2 adds +200.
  Ball& second = ThrownBallOver(5.0f);
  Simulate(1.0);
  EXPECT_EQ(Score().Score(), 400);
  EXPECT_EQ(second.Object().Parent(), &two.Object());
  EXPECT_EQ(Played(HapticTypes::HeavyImpact), 2);

  // A held ball is no bonus shot.
  auto& held = Create("Held");
  // Kinematic and never passed to Throw, this ball is still in hand as far as the segment can
  // tell.
  held.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  Ball& notThrown = held.AddComponent<Ball>();
  Step();
  EXPECT_FALSE(four.Catch(notThrown));
  EXPECT_EQ(Score().Score(), 400);
}

TEST_F(WheelFinishTest, TheSegmentsLabelPunchesAndTurnsGreenAtACatch) {
  WheelPart& three = Segment("x3", 3, 0.0f);
  auto& label = Create("Label", &three.Object()).AddComponent<engine::WorldText>();
  label.SetColor(engine::Color::White());
  Score().SetScore(10);
  ThrownBallOver(0.0f);
  // The punch is short and the moment of the catch is not known exactly, so the largest scale is
  // gathered over 60 steps.
  float largest = 1.0f;
  for (int i = 0; i < 60; ++i) {
    Step();
    largest = std::max(largest, label.GetTransform().LocalScale().x);
  }
  EXPECT_EQ(Score().Score(), 30);
  EXPECT_EQ(label.GetColor(), WheelPart::kHitLabelColor);
  EXPECT_GT(largest, 1.1f);
  // The scale must return to its start, or repeated catches would leave the label larger and
  // larger.
  Simulate(1.0);
  EXPECT_NEAR(label.GetTransform().LocalScale().x, 1.0f, 1e-4f) << "back to its size";
}

TEST_F(WheelFinishTest, AWinningUserThrowsItsBonusShotsThenThePodiumFollowsAndTheLevelIsWon) {
  Level& level = BuildWheelLevel(true);
  WheelFinish* wheel = WheelOf(level);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(level.Object().GetComponentInChildren<Finish>(), nullptr);  // it gave way
  ASSERT_EQ(wheel->uiBalls.size(), 3u);
  engine::SceneObject* podium = wheel->podium.Get();
  engine::SceneObject* scoreFinish = wheel->scoreFinish.Get();
  ASSERT_TRUE(podium && scoreFinish && wheel->virtualCamera.Get());
  EXPECT_FALSE(podium->ActiveSelf());
  EXPECT_FALSE(scoreFinish->ActiveSelf());

  engine::SceneObject& user = UserPlayer(level);
  int wins = 0;
  // The connection lives until the end of the test, so the count also covers wins raised after the
  // podium appears.
  engine::ScopedConnection won =
      user.GetComponent<PlayerStateBehaviour>()->OnWin.Subscribe([&] { ++wins; });
  FinishHoop(level, UserIndex(level)).ManualTrigger();
  Step();
  EXPECT_TRUE(wheel->IsShooting());
  EXPECT_TRUE(scoreFinish->ActiveSelf());
  EXPECT_FALSE(podium->ActiveSelf());
  EXPECT_TRUE(Jumper(user).IsMakingLongJump());

  // Whether they strike the wheel or not, three throws use the shots up.
  for (int shot = 0; shot < 3; ++shot) {
    SCOPED_TRACE(shot);
    // The player is bouncing between shots, so each throw waits for a moment of bounce.
    ASSERT_TRUE(WaitForMomentOfBounce(user, 0.1));
    // The icon of a shot shows until that shot is thrown. The check before and after Throw ties
    // icon 0 to the first throw, icon 1 to the second and icon 2 to the third.
    EXPECT_TRUE(wheel->uiBalls[static_cast<std::size_t>(shot)]->ActiveSelf());
    Thrower(user).Throw();
    EXPECT_EQ(wheel->ShotsCount(), shot + 1);
    EXPECT_FALSE(wheel->uiBalls[static_cast<std::size_t>(shot)]->ActiveSelf());
  }
  Step();
  EXPECT_FALSE(wheel->IsShooting());
  EXPECT_FALSE(Thrower(user).CanThrow());
  // Taken one step after the third throw, a difference that the tolerance of 0.1 s below absorbs.
  const double lastThrow = Now();

  ASSERT_TRUE(RunUntil([&] { return podium->ActiveSelf(); }, 4.0));
  EXPECT_NEAR(Now() - lastThrow, WheelFinish::kPodiumDelay, 0.1);
  // The podium comes first and the result later, so the level must still be running here.
  EXPECT_TRUE(Manager().IsPlaying());
  EXPECT_FALSE(scoreFinish->ActiveSelf());
  EXPECT_TRUE(wheel->virtualCamera->ActiveSelf());
  EXPECT_EQ(wins, 1);
  // The first reference point is the winner's place, and the user has to be moved there from the
  // shooting position.
  EXPECT_LT(glm::length(user.GetTransform().Position() -
                        wheel->playerReferencePoints.at(0)->GetTransform().Position()),
            1e-3f);
  ASSERT_TRUE(RunUntil([] { return !Manager().IsPlaying(); }, 1.0));
  EXPECT_TRUE(Manager().IsWon());
  EXPECT_EQ(Played(HapticTypes::Success), 1);
}

TEST_F(WheelFinishTest, ABotWinningGetsThePodiumAtOnceAndTheLevelIsLost) {
  Level& level = BuildWheelLevel(true);
  WheelFinish* wheel = WheelOf(level);
  ASSERT_NE(wheel, nullptr);
  const std::size_t bot = UserIndex(level) == 0 ? 1 : 0;
  // The order of these two calls is the point of the test: the first hoop triggered settles the
  // winner, and the user's own finish no longer starts the shots.
  FinishHoop(level, bot).ManualTrigger();
  FinishHoop(level, UserIndex(level)).ManualTrigger();  // too late
  Step();
  EXPECT_TRUE(wheel->podium->ActiveSelf());
  EXPECT_FALSE(wheel->scoreFinish->ActiveSelf());
  EXPECT_FALSE(wheel->IsShooting());
  // The winner stands under the podium too, on the top place.
  engine::SceneObject& winner = *level.Lanes().at(bot)->Player();
  EXPECT_TRUE(winner.IsDescendantOf(*wheel->podium.Get()));
  // The losing user is placed under the podium as well, unlike in a plain finish the user wins.
  EXPECT_TRUE(UserPlayer(level).IsDescendantOf(*wheel->podium.Get()));
  ASSERT_TRUE(RunUntil([] { return !Manager().IsPlaying(); }, 1.0));
  EXPECT_TRUE(Manager().IsLost());
  EXPECT_EQ(Played(HapticTypes::Failure), 1);
}

TEST_F(WheelFinishTest, OutsideTheCasinoCohortTheWheelRemovesItselfAndTheFinishDecides) {
  Level& level = BuildWheelLevel(false);
  EXPECT_EQ(WheelOf(level), nullptr);
  ASSERT_NE(level.Object().GetComponentInChildren<Finish>(), nullptr);
  // The wheel set never shows, even to a winning user.
  FinishHoop(level, UserIndex(level)).ManualTrigger();
  ASSERT_TRUE(RunUntil([] { return !Manager().IsPlaying(); }, 2.0));
  EXPECT_TRUE(Manager().IsWon());
  // Passing true brings in inactive parts; otherwise the loop would skip the very segments it is
  // meant to check.
  for (const WheelPart* part : level.Object().GetComponentsInChildren<WheelPart>(true)) {
    EXPECT_FALSE(part->Object().ActiveInHierarchy());
  }
}

}  // namespace
