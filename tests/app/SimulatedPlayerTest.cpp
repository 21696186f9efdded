#include <gtest/gtest.h>

#include "app/SimulatedPlayer.h"
#include "gameplay/InputManager.h"
#include "gameplay/InputPanel.h"
#include "gameplay/InputPlayerController.h"
#include "gameplay/RaceFixture.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelManager.h"

namespace {

using race_testing::RaceFixture;

// The test level played by the simulated player through the touch input, as a person would.
class SimulatedPlayerTest : public RaceFixture {
 protected:
  struct Outcome {
    int throws = 0;
    int partsPassed = 0;
  };

  Outcome Play(float skill, double seconds) {
    Fresh();
    GetScene().AddSystem<engine::Input>();
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    auto& canvas = Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Create("Panels").AddComponent<Nuboworks::Panels::PanelManager>();
    auto& input = Create("Input", &canvas);
    input.SetActive(false);
    input.AddComponent<engine::RectTransform>().Stretch();
    input.AddComponent<Hypercasual::Core::InputPanel>().PanelProperties().OpenOnStart = true;
    input.SetActive(true);
    Create("InputManager").AddComponent<InputManager>();

    Level& level = BuildLevel();
    engine::SceneObject& player = UserPlayer(level);
    player.AddComponent<InputPlayerController>();
    Outcome outcome;
    engine::ScopedConnection thrown = Thrower(player).OnThrow.Subscribe([&] { ++outcome.throws; });
    Manager().StartLevel();
    Create("Simulated Player")
        .AddComponent<SimulatedPlayer>()
        .Configure({.skill = skill, .seed = 7});
    Simulate(seconds);
    outcome.partsPassed = UserLane(level).CurrentPlayerLanePartIndex();
    return outcome;
  }
};

TEST_F(SimulatedPlayerTest, APerfectPlayerScoresEveryThrowAndARandomOneMostlyMisses) {
  const Outcome perfect = Play(1.0f, 14.0);
  EXPECT_GE(perfect.partsPassed, 2);
  EXPECT_EQ(perfect.throws, perfect.partsPassed);

  const Outcome random = Play(0.0f, 12.0);
  EXPECT_GT(random.throws, random.partsPassed);
}

}  // namespace
