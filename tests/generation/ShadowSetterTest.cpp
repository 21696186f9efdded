/*
 * Checks that the renderer's shadows follow the player's cohort, both at start-up and when the
 * cohort changes later. The switch happens when a cohort change ends, at the end of a frame, so a
 * Step comes before each check.
 */
#include <gtest/gtest.h>

#include "../experiments/ExperimentsFixture.h"
#include "generation/ShadowSetter.h"
#include "platform/render/NullRenderer.h"

namespace {

using ShadowSetterTest = experiments_testing::ExperimentsFixture;

TEST_F(ShadowSetterTest, FollowsTheCohortAtEachCohortChangeEnd) {
  const struct {
    const char* cohort;
    bool shadows;
  } cases[] = {{"Control", false}, {"Shadows", true}, {"TubesFinish", true}, {"TwoLanes", false}};
  for (const auto& c : cases) {
    Restart();
    auto& renderer = GetScene().AddSystem<engine::NullRenderer>(GetScene());
    // Starts from the opposite value, so a setter that does nothing fails in both directions.
    renderer.SetShadowsEnabled(!c.shadows);
    InstallSdk(c.cohort);
    AddExperiments(GetScene());
    Create("Shadows").AddComponent<ShadowSetter>();
    Step();  // the start-up cohort change ends at the end of the first frame
    EXPECT_EQ(renderer.ShadowsEnabled(), c.shadows) << c.cohort;
  }
}

TEST_F(ShadowSetterTest, ACohortChangeLaterSwitchesAgain) {
  auto& renderer = GetScene().AddSystem<engine::NullRenderer>(GetScene());
  Boot("Control");
  Create("Shadows").AddComponent<ShadowSetter>();
  // Starting from Control shows that shadows can be turned on and then off again within one
  // session.
  Manager().SetPlayerCohort("Shadows");
  Step();
  EXPECT_TRUE(renderer.ShadowsEnabled());
  Manager().SetPlayerCohort("Control");
  Step();
  EXPECT_FALSE(renderer.ShadowsEnabled());
}

}  // namespace
