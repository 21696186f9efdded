/*
 * Checks how a player is presented: its character's animation states, hands, flips, vibration,
 * jump sound and the camera anchor. Tests of a player call StartRace, which builds a level with
 * the feedback managers, lets one frame make the characters and starts the level. They then wait
 * for a bounce or raise the jumper's events directly, let time run, and read the result through
 * the fixture's small accessors. Those accessors dereference without checking, so the first frame
 * must have passed before they are used.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feedback/AudioManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/AnimationHapticEvents.h"
#include "gameplay/HandsIKControl.h"
#include "gameplay/InputPlayerController.h"
#include "gameplay/PlayerAnimatorController.h"
#include "gameplay/PlayerCameraFollow.h"
#include "gameplay/PlayerJumpEffects.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/RaceFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/haptics/Haptics.h"

namespace {

using race_testing::RaceFixture;

// With the band of 3 passed here, a target from level with the anchor to 3 above leaves it in
// place; 5 above moves it to 5 - 3 = 2, and -0.5 takes it down to -0.5.
TEST(PlayerCameraFollowBandTest, TheAnchorFollowsDownAtOnceAndUpOnlyPastTheBand) {
  struct Case {
    std::string name;
    float anchor, target, expected;
  };
  const std::vector<Case> cases = {
      {"a bounce peaking 2 above", 0.0f, 2.0f, 0.0f}, {"at the top of the band", 0.0f, 3.0f, 0.0f},
      {"5 above: trails 3 below", 0.0f, 5.0f, 2.0f},  {"below: down at once", 1.0f, -0.5f, -0.5f},
      {"level with the anchor", 1.0f, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(PlayerCameraFollow::FollowHeight(c.anchor, c.target, 3.0f), c.expected)
        << c.name;
  }
}

// The user's player of the test level, in a scene with the feedback managers (haptics unmuted
// and unthrottled, sound on a silent back end).
class PlayerPresentationTest : public RaceFixture {
 protected:
  PlayerPresentationTest() { AddFeedback(false); }

  // Starts over on each call, so it can be used inside a loop over cases. The feedback managers
  // have to be added again after Fresh, and the player must be taken anew from the return value.
  engine::SceneObject& StartRace() {
    Fresh();
    AddFeedback(false);
    Level& level = BuildLevel();
    Step();  // the players' first frame: the characters are made
    Manager().StartLevel();
    return UserPlayer(level);
  }

  static PlayerAnimatorController& Presentation(engine::SceneObject& player) {
    return *player.GetComponent<PlayerAnimatorController>();
  }
  static engine::Animator& CharacterOf(engine::SceneObject& player) {
    return *Presentation(player).GetAnimator();
  }
  static HandsIKControl& Hands(engine::SceneObject& player) {
    return *Presentation(player).GetHandsIKControl();
  }
  static std::string State(engine::SceneObject& player) {
    return CharacterOf(player).CurrentStateInfo().name;
  }
  static engine::Transform& Pivot(engine::SceneObject& player) {
    return player.FindChild("Rotation Pivot")->GetTransform();
  }
  // The flip's angle about x, from how far the pivot's up has turned.
  static float FlipCosine(engine::SceneObject& player) {
    // The dot product is the cosine of the turn. It cannot tell 90 degrees from 270, and 0, 360
    // and 720 degrees all give 1, so an upright pivot reads the same before and after a flip.
    return glm::dot(Pivot(player).LocalRotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
  }
  // A missing name is recorded as a test failure and the root is returned, so the caller still has
  // a valid reference to go on with.
  static const engine::SceneObject& Descendant(const engine::SceneObject& root,
                                               const std::string& name) {
    const engine::SceneObject* found = Find(root, name);
    if (!found) ADD_FAILURE() << "no " << name << " below " << root.Name();
    return found ? *found : root;
  }
  // Searches depth first, starting with the root itself, so of several objects with one name the
  // first on that path is found; null when there is none.
  static const engine::SceneObject* Find(const engine::SceneObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      if (const auto* found = Find(root.Child(i), name)) return found;
    }
    return nullptr;
  }
  // A running count, so tests compare it with the value before the event.
  int Played(HapticTypes type) { return engine::Haptics::Of(GetScene()).PlayCount(type); }
};

TEST_F(PlayerPresentationTest, EveryPlayerGetsACharacterWhoseHandsHoldItsBall) {
  engine::SceneObject& player = StartRace();
  ASSERT_NE(Presentation(player).GetAnimator(), nullptr);
  ASSERT_NE(Presentation(player).GetHandsIKControl(), nullptr);
  EXPECT_EQ(Hands(player).Target(), Thrower(player).BallOrigin());
  EXPECT_EQ(State(player), "Idle");

  // Both hands reach their places beside the held ball, the right one on the right.
  Step();
  const engine::Transform& origin = *Thrower(player).BallOrigin();
  const engine::SceneObject& character = Hands(player).Object();
  const glm::vec3 right = Descendant(character, "RightHand").GetTransform().Position();
  const glm::vec3 left = Descendant(character, "LeftHand").GetTransform().Position();
  EXPECT_LT(glm::distance(right, origin.TransformPoint(Hands(player).RightLocalPosition())), 0.03f);
  EXPECT_LT(glm::distance(left, origin.TransformPoint(Hands(player).LeftLocalPosition())), 0.03f);
  EXPECT_GT(right.x, origin.Position().x);
  EXPECT_LT(left.x, origin.Position().x);
}

TEST_F(PlayerPresentationTest, ABounceSetsTheJumpTrigger) {
  engine::SceneObject& player = StartRace();
  ASSERT_TRUE(WaitForMomentOfBounce(player, 0.05));
  EXPECT_EQ(State(player), "Jump");
}

TEST_F(PlayerPresentationTest, TheEndOfTheRaceStopsTriggersFlipsAndHands) {
  struct Case {
    std::string name;
    bool win;
    std::string endState;
  };
  const std::vector<Case> cases = {{"won", true, "Finish"}, {"lost", false, "Idle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& player = StartRace();
    auto& state = *player.GetComponent<PlayerStateBehaviour>();
    c.win ? state.Win() : state.Lose();
    Simulate(0.5);
    EXPECT_EQ(State(player), c.endState);
    EXPECT_TRUE(Presentation(player).HasFinished());
    EXPECT_FALSE(Hands(player).Enabled());

    // Raised by hand so that both events surely occur after the end of the race; neither may
    // change the state or turn the pivot.
    Jumper(player).OnJump.Raise();
    Jumper(player).OnLongJump.Raise();
    Simulate(0.5);
    EXPECT_EQ(State(player), c.endState);
    EXPECT_FLOAT_EQ(FlipCosine(player), 1.0f);  // no flip
  }
}

TEST_F(PlayerPresentationTest, ALongJumpFlipsThePivotForward) {
  struct Sample {
    double seconds;
    float degrees;
  };
  struct Case {
    std::string name;
    bool polish;
    std::vector<Sample> samples;  // seconds after the jump, expected angle
  };
  // Polish: 720 degrees over 3.2 s easing out along a sine, so 720 x sin(pi/4) at 1.6 s. Else
  // 360 degrees in 1.1 s at constant speed, twice.
  const std::vector<Case> cases = {
      {"polish", true, {{1.6, 720.0f * std::sin(3.14159265f / 4.0f)}, {3.3, 0.0f}}},
      {"plain", false, {{0.275, 90.0f}, {0.55, 180.0f}, {1.375, 90.0f}, {2.3, 0.0f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& player = StartRace();
    Switches().Polish = c.polish;
    const double start = Now();
    Jumper(player).OnLongJump.Raise();
    for (const Sample& sample : c.samples) {
      // Each sample is timed from the same start, so step rounding does not add up over the
      // samples; the 1e-6 keeps a tiny rounding error from costing one more frame.
      RunUntil([&] { return Now() >= start + sample.seconds - 1e-6; }, sample.seconds + 1.0);
      // Plain at 1.375 s is 0.275 s into the second turn: 360 x 0.275 / 1.1 = 90 degrees, cosine
      // 0. Polish at 1.6 s is about 509 degrees, or 149 past a full turn, cosine about -0.86. The
      // last samples lie after the flips end, at 2.2 s and 3.2 s, and expect the pivot upright.
      const float expected = std::cos(glm::radians(sample.degrees));
      EXPECT_NEAR(FlipCosine(player), expected, 0.06f) << "at " << sample.seconds << " s";
    }
  }
}

TEST_F(PlayerPresentationTest, AThrowPushesTheHandsOutLetsGoAndBringsThemBack) {
  engine::SceneObject& player = StartRace();
  ASSERT_TRUE(WaitForMomentOfBounce(player, 0.1));
  HandsIKControl& hands = Hands(player);
  const glm::vec3 push = hands.ThrowLocalOffset();
  ASSERT_GT(glm::length(push), 0.0f);
  Thrower(player).Throw();
  ASSERT_FALSE(Thrower(player).HasBall());

  Simulate(0.15);  // half way out
  EXPECT_NEAR(glm::length(hands.CurrentLocalOffset()), 0.5f * glm::length(push),
              0.1f * glm::length(push));
  EXPECT_TRUE(hands.HasBall());
  EXPECT_FLOAT_EQ(hands.Weight(), 1.0f);

  // Now 0.35 s after the throw, past the 0.3 s that the half-way check above implies for the push.
  Simulate(0.2);  // let go, coming back
  EXPECT_FALSE(hands.HasBall());
  EXPECT_LT(glm::length(hands.CurrentLocalOffset()), glm::length(push));
  EXPECT_LT(hands.Weight(), 1.0f);

  Simulate(0.4);
  EXPECT_EQ(hands.CurrentLocalOffset(), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(hands.Weight(), 0.0f);

  Thrower(player).DrawBall();
  // The ball counts as held at once, while the weight gets time to rise back to 1.
  EXPECT_TRUE(hands.HasBall());
  Simulate(0.35);
  EXPECT_FLOAT_EQ(hands.Weight(), 1.0f);
}

TEST_F(PlayerPresentationTest, ASecondThrowDuringThePushRestartsItFromZero) {
  engine::SceneObject& player = StartRace();
  HandsIKControl& hands = Hands(player);
  // Calls the hands directly, without throwing a ball, so that two pushes can overlap.
  hands.OnThrow();
  Simulate(0.2);
  ASSERT_GT(glm::length(hands.CurrentLocalOffset()), 0.0f);
  hands.OnThrow();
  EXPECT_EQ(hands.CurrentLocalOffset(), glm::vec3(0.0f));
  Step();
  // One frame into the new push; a push that had gone on from 0.2 s would be far beyond a tenth.
  EXPECT_LT(glm::length(hands.CurrentLocalOffset()), 0.1f * glm::length(hands.ThrowLocalOffset()));
}

TEST_F(PlayerPresentationTest, EachBounceVibratesAndInThePolishCohortPlaysTheJumpSound) {
  for (const bool polish : {false, true}) {
    SCOPED_TRACE(polish ? "polish" : "plain");
    engine::SceneObject& player = StartRace();
    Switches().Polish = polish;
    auto clip = std::make_shared<const engine::AudioClip>("Jump", 8000, 1,
                                                          std::vector<std::int16_t>(800, 1000));
    player.GetComponent<PlayerJumpEffects>()->SetJumpAudioClip(clip);
    // Taken right before the event, with no frame between, so bounces since the start of the race
    // do not count.
    const int before = Played(HapticTypes::MediumImpact);
    Jumper(player).OnJump.Raise();
    EXPECT_EQ(Played(HapticTypes::MediumImpact), before + 1);
    auto& sound =
        static_cast<engine::NullAudioBackend&>(engine::AudioSystem::Of(GetScene())->Backend());
    const auto jumps = std::count_if(sound.Plays().begin(), sound.Plays().end(),
                                     [](const auto& play) { return play.clip == "Jump"; });
    EXPECT_EQ(jumps, polish ? 1 : 0);
  }
}

TEST_F(PlayerPresentationTest, ClipCuesVibrateOneStepBelowTheirNames) {
  struct Case {
    std::string hook;
    HapticTypes type;
  };
  const std::vector<Case> cases = {{"LightHaptic", HapticTypes::Selection},
                                   {"MediumHaptic", HapticTypes::LightImpact},
                                   {"HeavyHaptic", HapticTypes::MediumImpact}};
  // The cues are sent by hand to a bare object, without a level; the cases differ in the hook
  // name, which picks the vibration.
  auto& cues = Create("Character").AddComponent<AnimationHapticEvents>();
  for (const auto& c : cases) {
    const int before = Played(c.type);
    EXPECT_TRUE(cues.ReceiveAnimationEvent({0.0f, c.hook, {}, 0, 0}));
    EXPECT_EQ(Played(c.type), before + 1) << c.hook;
  }
}

TEST_F(PlayerPresentationTest, TheCameraAnchorFollowsTheUsersPlayer) {
  engine::SceneObject& player = StartRace();
  auto* anchor = GetScene().FindFirst<PlayerCameraFollow>();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->Target(), &player.GetTransform());
  Simulate(3.0);  // through a bounce or two
  const glm::vec3 at = anchor->GetTransform().Position();
  const glm::vec3 target = player.GetTransform().Position();
  EXPECT_FLOAT_EQ(at.x, target.x);
  EXPECT_FLOAT_EQ(at.z, target.z);
  // The anchor may trail below the target by up to kDefaultYOffset but must not stand above it;
  // 1e-4 allows for float rounding.
  EXPECT_LE(at.y, target.y + 1e-4f);
  EXPECT_GE(at.y, target.y - PlayerCameraFollow::kDefaultYOffset - 1e-4f);
}

}  // namespace
