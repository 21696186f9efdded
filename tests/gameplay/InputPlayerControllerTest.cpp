#include <gtest/gtest.h>

#include "gameplay/InputManager.h"
#include "gameplay/InputPanel.h"
#include "gameplay/InputPlayerController.h"
#include "gameplay/RaceFixture.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelManager.h"

namespace {

// The test level with the touch panel open and a controller on the user's player.
class InputPlayerControllerTest : public race_testing::RaceFixture {
 protected:
  InputPlayerControllerTest() {
    GetScene().AddSystem<engine::Input>().SetDpi(100.0f);
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    auto& canvas = Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Create("Panels").AddComponent<Nuboworks::Panels::PanelManager>();
    auto& input = Create("Input", &canvas);
    input.SetActive(false);
    input.AddComponent<engine::RectTransform>().Stretch();
    input.AddComponent<Hypercasual::Core::InputPanel>().PanelProperties().OpenOnStart = true;
    input.SetActive(true);
    Create("Input Manager").AddComponent<InputManager>();
    Step(30);
  }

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
  if (!user.GetComponent<InputPlayerController>()) user.AddComponent<InputPlayerController>();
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
  ASSERT_TRUE(RunUntil([&] { return Thrower(user).HasBall(); }, 8.0));
  Press();
  EXPECT_EQ(throws, 1) << "thrown after the level was lost";
}

}  // namespace
