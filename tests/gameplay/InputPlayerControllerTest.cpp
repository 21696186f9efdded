/*
 * Presses the touch panel before, during and after a race and counts the user's throws, which
 * shows that a touch throws when the level is playing and the hand holds a ball.
 */
#include <gtest/gtest.h>

#include "gameplay/InputPlayerController.h"
#include "gameplay/RaceFixture.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace {

// The test level with the touch panel open and a controller on the user's player.
class InputPlayerControllerTest : public race_testing::RaceFixture {
 protected:
  InputPlayerControllerTest() {
    AddTouchInput();
    Step(30);
  }

  // Press and release go in separate frames, so the panel sees a full touch each time.
  void Press() {
    engine::Input::Of(GetScene())->InjectPress({100, 100});
    Step();
    engine::Input::Of(GetScene())->InjectRelease({100, 100});
    Step();
  }
};

TEST_F(InputPlayerControllerTest, ATouchThrowsTheUsersBallOnlyWhileTheLevelPlays) {
  Level& level = BuildLevel();
  engine::SceneObject& user = UserPlayer(level);
  ASSERT_NE(user.GetComponent<InputPlayerController>(), nullptr);
  int throws = 0;
  engine::ScopedConnection thrown = Thrower(user).OnThrow.Subscribe([&] { ++throws; });
  ASSERT_TRUE(RunUntil([&] { return Thrower(user).HasBall(); }, 3.0));

  Press();
  EXPECT_EQ(throws, 0) << "thrown before the level started";

  Manager().StartLevel();
  Press();
  EXPECT_EQ(throws, 1);
  EXPECT_FALSE(Thrower(user).HasBall());
  // An empty hand throws nothing.
  Press();
  EXPECT_EQ(throws, 1);

  Manager().LoseLevel();
  // Wait for a new ball first; with an empty hand the missing throw would prove nothing about the
  // lost level.
  ASSERT_TRUE(RunUntil([&] { return Thrower(user).HasBall(); }, 8.0));
  Press();
  EXPECT_EQ(throws, 1) << "thrown after the level was lost";
}

}  // namespace
