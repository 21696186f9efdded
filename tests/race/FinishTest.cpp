/*
 * Plays races up to the finish and checks who wins, where the players are placed, which haptic
 * plays and when the level ends. Most tests trigger hoops by hand: the first finish hoop passed
 * picks the winner, the result moves the players to their podium places, and the level is won or
 * lost after a further delay. One test throws a real ball at the hoop, and the last one swaps in
 * the tubes finish. Switches are set before the level is built, and a test with several cases
 * starts each in a fresh scene.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "feedback/HapticManager.h"
#include "gameplay/LevelPart.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/RaceFixture.h"
#include "platform/haptics/Haptics.h"
#include "race/Finish.h"
#include "race/TubesFinish.h"

namespace {

using nlohmann::json;
using race_testing::RaceFixture;

// The test level with its finish, in a scene whose haptics play every request.
class FinishTest : public RaceFixture {
 protected:
  FinishTest() { AddHaptics(); }

  // A fresh scene has no haptics, so they are added again; the constructor does the same for the
  // scene a test starts with.
  void FreshRace() {
    Fresh();
    AddHaptics();
  }
  void AddHaptics() {
    auto& haptics = Create("Feedback").AddComponent<HapticManager>();
    haptics.UnMute();
    haptics.SetMinTimeBetweenHaptic(0.0f);
  }
  Level& BuildFinishLevel() {
    // The level is started at once, so a test has to set its switches before calling this.
    Level& level = BuildLevel({{"finish", json::object()}});
    Manager().StartLevel();
    return level;
  }
  // There must be a Finish in the level. With the tubes switch on the lookup gives null, so this
  // can't be used there.
  static Finish& FinishOf(Level& level) { return *level.Object().GetComponentInChildren<Finish>(); }
  static HoopBase& FinishHoop(Level& level, std::size_t lane) {
    return HoopOf(*level.Lanes().at(lane)->LaneParts().back());
  }
  static engine::SceneObject& PlayerOf(Level& level, std::size_t lane) {
    return *level.Lanes().at(lane)->Player();
  }
  // Place 0 is the winner's and places 1 and up are the losers'. A place outside the list throws.
  static glm::vec3 Place(Level& level, std::size_t place) {
    return FinishOf(level).PlayerReferencePoints().at(place)->GetTransform().Position();
  }
  int Played(HapticTypes type) { return engine::Haptics::Of(GetScene()).PlayCount(type); }
  // Decided means that the level has ended, which comes later than the passing of the hoop by the
  // delay of the ending.
  bool RunUntilDecided(double seconds) {
    return RunUntil([] { return !Manager().IsPlaying(); }, seconds);
  }
  static std::size_t UserIndex(Level& level) {
    return static_cast<std::size_t>(level.UserPlayerIndex());
  }
};

// Positions match when they are less than a thousandth of a unit apart, which leaves room for
// float rounding.
MATCHER_P(Near, expected, "") {
  return glm::length(arg - expected) < 1e-3f;
}

TEST_F(FinishTest, TheFinishHoopsAreTheLastPartsAndTheFinishIsWaiting) {
  Level& level = BuildFinishLevel();
  ASSERT_EQ(level.LevelParts().size(), 4u);  // three ordinary parts and the finish
  Finish& finish = FinishOf(level);
  EXPECT_EQ(finish.GetLevel(), &level);
  EXPECT_FALSE(finish.IsFinishTriggered());
  EXPECT_GE(finish.PlayerReferencePoints().size(), level.Lanes().size());
  ASSERT_NE(finish.VirtualCamera(), nullptr);
  EXPECT_FALSE(finish.VirtualCamera()->ActiveSelf());
  // A hoop of an ordinary part decides nothing.
  HoopOf(*level.Lanes().at(0)->LaneParts().at(0)).ManualTrigger();
  Simulate(2.0);
  EXPECT_FALSE(finish.IsFinishTriggered());
  EXPECT_TRUE(Manager().IsPlaying());
}

TEST_F(FinishTest, TheFirstOfTwoFinishHoopsPassedInOneFrameWins) {
  struct Case {
    std::string name;
    bool userFirst;
    bool won;
  };
  const std::vector<Case> cases = {
      {"the user, then a bot", true, true},
      {"a bot, then the user", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRace();
    // With this switch on the result comes without a delay.
    Switches().Polish = true;
    Level& level = BuildFinishLevel();
    const std::size_t user = UserIndex(level);
    const std::size_t first = c.userFirst ? user : 0;
    const std::size_t second = c.userFirst ? 0 : user;
    engine::SceneObject& winner = PlayerOf(level, first);
    int wins = 0;
    // The subscription has to come before the hoops are triggered, because the win can be raised
    // inside that call.
    engine::ScopedConnection won =
        winner.GetComponent<PlayerStateBehaviour>()->OnWin.Subscribe([&] { ++wins; });
    FinishHoop(level, first).ManualTrigger();
    // No frame passes between the two triggers, so the order of the calls alone decides. The
    // second must not cause another win or a second haptic.
    FinishHoop(level, second).ManualTrigger();
    ASSERT_TRUE(RunUntilDecided(2.0));
    EXPECT_EQ(Manager().IsWon(), c.won);
    EXPECT_EQ(Manager().IsLost(), !c.won);
    EXPECT_EQ(wins, 1);
    EXPECT_THAT(winner.GetTransform().Position(), Near(Place(level, 0)));
    // The haptic follows the user's result, not the winner's: a bot's win plays Failure once and
    // Success not at all.
    EXPECT_EQ(Played(c.won ? HapticTypes::Success : HapticTypes::Failure), 1);
    EXPECT_EQ(Played(c.won ? HapticTypes::Failure : HapticTypes::Success), 0);
  }
}

TEST_F(FinishTest, TheUsersPlaceWhenABotWinsIsItsRankAlongTheTrack) {
  struct Case {
    std::string name;
    std::vector<float> z;  // of lanes 1 and 2 (bots) and 3 (the user); lane 0 wins
    std::size_t userPlace;
  };
  // The user's place is 1 plus the number of losing bots with a larger z. At 20 with bots at 10
  // and 30, one is ahead and the place is 2.
  const std::vector<Case> cases = {
      {"ahead of both other bots", {10.0f, 20.0f, 30.0f}, 1},
      {"between them", {10.0f, 30.0f, 20.0f}, 2},
      {"behind both", {25.0f, 30.0f, 20.0f}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRace();
    Switches().Polish = true;
    Level& level = BuildFinishLevel();
    ASSERT_EQ(level.Lanes().size(), 4u);
    ASSERT_EQ(UserIndex(level), 3u);
    for (std::size_t lane = 1; lane < 4; ++lane) {
      engine::Transform& t = PlayerOf(level, lane).GetTransform();
      glm::vec3 p = t.Position();
      p.z = c.z[lane - 1];
      t.SetPosition(p);
    }
    int userLost = 0;
    engine::ScopedConnection lost =
        PlayerOf(level, 3).GetComponent<PlayerStateBehaviour>()->OnLose.Subscribe(
            [&] { ++userLost; });
    // No frame runs after the players are placed, so the ranking sees exactly these z values. None
    // runs before the checks either: with polish the result is complete when this call returns.
    FinishHoop(level, 0).ManualTrigger();

    EXPECT_EQ(userLost, 1);
    EXPECT_THAT(PlayerOf(level, 3).GetTransform().Position(), Near(Place(level, c.userPlace)));
    EXPECT_THAT(PlayerOf(level, 0).GetTransform().Position(), Near(Place(level, 0)));
    // Every loser has a podium place of its own.
    std::vector<std::size_t> places;
    // Each loser adds the number of the place it stands on. After sorting, the list equals {1, 2,
    // 3} only if no two share a place and nobody was left on the track.
    for (std::size_t lane = 1; lane < 4; ++lane) {
      for (std::size_t place = 1; place < 4; ++place) {
        if (glm::length(PlayerOf(level, lane).GetTransform().Position() - Place(level, place)) <
            1e-3f)
          places.push_back(place);
      }
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<std::size_t>{1, 2, 3}));
    ASSERT_TRUE(RunUntilDecided(2.0));
    EXPECT_TRUE(Manager().IsLost());
  }
}

TEST_F(FinishTest, TheResultAndTheEndingWaitTheirDelays) {
  struct Case {
    std::string name;
    bool polish;
    bool userWins;
    double resultDelay;
  };
  const std::vector<Case> cases = {
      {"polish, won", true, true, 0.0},
      {"polish, lost", true, false, 0.0},
      {"no polish, won", false, true, Finish::kUnpolishedResultDelay},
      {"no polish, lost", false, false, Finish::kUnpolishedResultDelay},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRace();
    Switches().Polish = c.polish;
    Level& level = BuildFinishLevel();
    const std::size_t lane = c.userWins ? UserIndex(level) : 1;
    // A negative time stands for an event that has not happened yet; the wait below ends once
    // applied is 0 or more.
    double applied = -1;
    double ended = -1;
    engine::ScopedConnection won =
        PlayerOf(level, lane).GetComponent<PlayerStateBehaviour>()->OnWin.Subscribe([&] {
          applied = Now();
        });
    // Both outcomes write the same variable, so the timing check below works whoever wins.
    engine::ScopedConnection levelWon =
        Manager().OnLevelWin.Subscribe([&](const LevelEvent&) { ended = Now(); });
    engine::ScopedConnection levelLost =
        Manager().OnLevelLose.Subscribe([&](const LevelEvent&) { ended = Now(); });
    engine::SceneObject& view = *FinishOf(level).VirtualCamera();

    const double passed = Now();
    FinishHoop(level, lane).ManualTrigger();
    ASSERT_TRUE(RunUntil([&] { return applied >= 0; }, 2.0));
    // Delays are noticed at frame boundaries, so an event may come up to one frame off; the small
    // extra absorbs rounding.
    EXPECT_NEAR(applied - passed, c.resultDelay, kFrame + 1e-6);
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_TRUE(Manager().IsPlaying());  // until the ending's delay is over
    ASSERT_TRUE(RunUntilDecided(2.0));
    // This delay counts from the moment the result is applied. Without polish the level therefore
    // ends after the sum of both delays, measured from the hoop.
    EXPECT_NEAR(ended - applied, Finish::kDefaultLevelCompleteDelay, kFrame + 1e-6);
    EXPECT_EQ(Manager().IsWon(), c.userWins);
  }
}

TEST_F(FinishTest, ARaceToTheFinishIsWonByTheUserOnlyWhenItsLanePassesFirst) {
  for (const bool userFirst : {true, false}) {
    SCOPED_TRACE(userFirst ? "the user first" : "a bot first");
    FreshRace();
    Level& level = BuildFinishLevel();
    const std::size_t user = UserIndex(level);
    const std::size_t parts = level.LevelParts().size();
    // Every lane passes the ordinary parts and jumps on to the next one.
    for (std::size_t k = 0; k + 1 < parts; ++k) {
      // Passing the hoop of part k sends the lane's player on to part k + 1. With 4 parts k runs
      // from 0 to 2, and the 3 s after each round give the jumps time to finish.
      for (std::size_t lane = 0; lane < level.Lanes().size(); ++lane)
        HoopOf(*level.Lanes()[lane]->LaneParts().at(k)).ManualTrigger();
      Simulate(3.0);
    }
    for (const auto& lane : level.Lanes())
      ASSERT_EQ(lane->CurrentPlayerLanePartIndex(), static_cast<int>(parts) - 1);
    EXPECT_TRUE(Manager().IsPlaying());

    const std::size_t winner = userFirst ? user : 2;
    FinishHoop(level, winner).ManualTrigger();
    // The other lane passes its hoop half a second later, and the result must still be that of the
    // first.
    Simulate(0.5);
    FinishHoop(level, userFirst ? 2 : user).ManualTrigger();
    ASSERT_TRUE(RunUntilDecided(3.0));
    EXPECT_EQ(Manager().IsWon(), userFirst);
    EXPECT_THAT(PlayerOf(level, winner).GetTransform().Position(), Near(Place(level, 0)));
  }
}

TEST_F(FinishTest, AThrowIntoTheFinishHoopWinsAndAShortOneBringsTheHoopDown) {
  struct Case {
    std::string name;
    double secondsAfterBounce;  // when the user throws
    bool scores;
    bool hoopDown;
  };
  const std::vector<Case> cases = {
      {"near the top of the bounce", 1.0, true, false},
      {"early in the bounce: into the stack", 0.2, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRace();
    Level& level = BuildFinishLevel();
    Lane& lane = UserLane(level);
    // The user's lane alone is brought to the finish; the last hoop is left for the real throw.
    for (std::size_t k = 0; k + 1 < level.LevelParts().size(); ++k) {
      HoopOf(*lane.LaneParts().at(k)).ManualTrigger();
      Simulate(3.0);
    }
    HoopBase& hoop = HoopOf(*lane.LaneParts().back());
    // The height is kept before the throw, since a hoop brought down is recognised by lying more
    // than 0.3 below it.
    const float hoopY = hoop.GetTransform().Position().y;
    engine::SceneObject& player = UserPlayer(level);
    // The moment of the throw sets the height the ball starts from: 1.0 s after a bounce it
    // reaches the hoop, 0.2 s after it hits the stack.
    ASSERT_TRUE(WaitForMomentOfBounce(player, c.secondsAfterBounce));
    Thrower(player).Throw();
    Simulate(4.0);
    EXPECT_EQ(hoop.IsTriggered(), c.scores);
    EXPECT_EQ(Manager().IsWon(), c.scores);
    EXPECT_EQ(hoop.GetTransform().Position().y < hoopY - 0.3f, c.hoopDown);
  }
}

TEST_F(FinishTest, InTheTubesCohortTheFinishGivesWayToTheTubesFinish) {
  Switches().TubesFinish = true;
  // A finish that gives way is gone by the end of the frame.
  const engine::Ref<Finish> givesWay(&Create("Finish").AddComponent<Finish>());
  // The finish may remove itself during this frame, and the reference then tests as false instead
  // of dangling.
  Step();
  EXPECT_FALSE(givesWay);

  // Every finish part carries a tubes finish, which decides the race in its place.
  Level& level = BuildFinishLevel();
  // The level has been built with the switch on, so its finish part must hold a TubesFinish and no
  // Finish at all.
  EXPECT_EQ(level.Object().GetComponentInChildren<Finish>(), nullptr);
  ASSERT_NE(level.Object().GetComponentInChildren<TubesFinish>(), nullptr);
  FinishHoop(level, UserIndex(level)).ManualTrigger();
  Simulate(2.0);
  EXPECT_TRUE(Manager().IsWon());
}

}  // namespace
