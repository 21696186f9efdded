/*
 * Throws balls in a scene with feedback managers and checks what the player would see, hear and
 * feel. MakeBall builds a ball inside a numbered level, and the tests then throw, hit or miss with
 * it. Nothing is really played: vibrations are read from the play counts, sounds from the silent
 * back end, and the score text from the captured log. BounceVolume is static, so its test needs no
 * scene.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelInfo.h"
#include "core/LevelTracker.h"
#include "feedback/AudioManager.h"
#include "feedback/EffectsManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/BallEffects.h"
#include "gameplay/RaceFixture.h"
#include "gameplay/ScoreManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/physics/SphereCollider.h"

namespace {

BallEffects::Clip Clip(const std::string& name) {
  return std::make_shared<const engine::AudioClip>(name, 8000, 1,
                                                   std::vector<std::int16_t>(800, 1000));
}

// A ball with its effects, in a scene with the feedback managers (haptics unmuted and
// unthrottled, sound on a silent back end).
class BallEffectsTest : public race_testing::RaceFixture {
 protected:
  BallEffectsTest() { AddFeedback(true); }

  // Feedback lives in the scene, so a fresh scene needs it added again; the constructor covers
  // only the first one.
  void FreshWithFeedback() {
    Fresh();
    AddFeedback(true);
  }

  // A ball inside a level of the given number.
  BallEffects& MakeBall(int level = 1) {
    // The ball must sit under an object with LevelInfo, because the casino cohort scores by level
    // number. The step gives the new components a frame before they are used.
    auto& inLevel = Create("Level " + std::to_string(level));
    inLevel.AddComponent<LevelInfo>().SetLevel(level);
    auto& o = Create("Ball", &inLevel);
    o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    o.AddComponent<engine::SphereCollider>().SetRadius(0.12f);
    o.AddComponent<Ball>();
    auto& effects = o.AddComponent<BallEffects>();
    effects.SetThrowAudioClip(throwClip);
    Step();
    return effects;
  }
  int Played(HapticTypes type) { return engine::Haptics::Of(GetScene()).PlayCount(type); }
  std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    // The cast is unchecked and relies on AddFeedback having put the silent back end in place.
    auto& backend =
        static_cast<engine::NullAudioBackend&>(engine::AudioSystem::Of(GetScene())->Backend());
    for (const auto& p : backend.Plays())
      names.push_back(p.clip);
    return names;
  }

  BallEffects::Clip throwClip = Clip("throw");
};

TEST_F(BallEffectsTest, AGoalShowsItsScoreAndVibratesHeavily) {
  struct Case {
    const char* name;
    bool casino;
    int level;
    int expectedScore;
    int scoreBefore = 100;
    // Follows from the fields above it unless a case gives its own: 30 points make 130.
    int scoreAfter = 100 + expectedScore;
  };
  constexpr int kLastLevel = Hypercasual::Core::LevelTracker::MAX_LEVEL;
  constexpr int kMaxScore = std::numeric_limits<int>::max();
  const std::vector<Case> cases = {
      {"outside the casino cohort", false, 12, 30},
      {"casino cohort on level 12", true, 12, 12},
      {"casino cohort on level 3", true, 3, 3},
      // The score stops at its largest rather than wrapping round.
      {"casino cohort on the last level", true, kLastLevel, kLastLevel, kMaxScore - 10, kMaxScore},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWithFeedback();
    Switches().CasinoSlots = c.casino;
    BallEffects& effects = MakeBall(c.level);
    // If the switch were read at the hit instead, the cases would trade rules, and level 12 would
    // score 30 in place of 12.
    Switches().CasinoSlots = !c.casino;  // fixed when created
    EXPECT_EQ(effects.ScorePerHit(), c.expectedScore);

    auto& score = Create("Score").AddComponent<ScoreManager>();
    score.SetScore(c.scoreBefore);

    Ball& ball = *effects.GetComponent<Ball>();
    ball.Throw({0, 3, 3});
    engine::ScopedLogCapture log;
    ball.Hit();
    EXPECT_EQ(score.Score(), c.scoreAfter);
    // The quotes are part of the match, so "+3" is not found inside "+30".
    EXPECT_TRUE(log.Contains("\"+" + std::to_string(c.expectedScore) + "\""));
    EXPECT_EQ(Played(HapticTypes::HeavyImpact), 1);
  }
}

TEST_F(BallEffectsTest, AThrowVibratesLightlyAndAMissGivesNoGoalFeedback) {
  for (const bool polish : {false, true}) {
    SCOPED_TRACE(polish ? "polish" : "no polish");
    FreshWithFeedback();
    Switches().Polish = polish;
    Ball& ball = *MakeBall().GetComponent<Ball>();
    int misses = 0;
    engine::ScopedConnection missed = ball.OnMiss.Subscribe([&] { ++misses; });
    engine::ScopedLogCapture log;
    ball.Throw({0, 3, 3});
    EXPECT_EQ(Played(HapticTypes::LightImpact), 1);
    EXPECT_EQ(Sounds(), polish ? std::vector<std::string>{"throw"} : std::vector<std::string>{});

    // Just past the delay, so the miss has been raised once when the goal feedback is checked.
    Simulate(Ball::kMissDelay + 0.1);
    ASSERT_EQ(misses, 1);
    EXPECT_EQ(Played(HapticTypes::HeavyImpact), 0);
    EXPECT_FALSE(log.Contains("\"+"));
  }
}

TEST(BallEffectsVolumeTest, BounceSpeedMapsOntoTheVolumeRange) {
  const RangeFloat range{2.0f, 6.0f};
  struct Case {
    float speed;
    float volume;
  };
  // The volume is the speed's share of the range, held between 0 and 1: (3 - 2) / (6 - 2) = 0.25,
  // while 40 stops at 1.
  const std::vector<Case> cases = {
      {0.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.25f}, {5.0f, 0.75f}, {6.0f, 1.0f}, {40.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    EXPECT_FLOAT_EQ(BallEffects::BounceVolume(c.speed, range), c.volume);
  }
  // Speeds and ranges with no sensible share: not-a-number and a range of no width, which would
  // divide by zero, are silent. A reversed range is read as 2 to 6, giving 0.25; taken as written
  // it would give 0.75.
  EXPECT_FLOAT_EQ(BallEffects::BounceVolume(std::nanf(""), range), 0.0f);
  EXPECT_FLOAT_EQ(BallEffects::BounceVolume(4.0f, RangeFloat{4.0f, 4.0f}), 0.0f);
  EXPECT_FLOAT_EQ(BallEffects::BounceVolume(3.0f, RangeFloat{6.0f, 2.0f}), 0.25f);
}

}  // namespace
