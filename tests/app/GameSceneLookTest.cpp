/*
 * Builds the game scene with its shipped content and checks that the ball catalogue is filled and
 * that completing levels brings the expected environment.
 */
#include <memory>

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "content/EnvironmentSwitcher.h"
#include "core/LevelManager.h"
#include "gameplay/BallUtility.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {

// The game scene hands the user's ball the shipped catalogue and follows the level number with
// the shipped environments.
TEST(GameSceneLookTest, TheCatalogueIsInPlayAndTheEnvironmentFollowsTheLevel) {
  testing_support::TempDir dir;
  engine::SceneConfig config;
  config.settings = engine::SettingsStore::Open(dir.Path() / "settings.db");
  auto scene = std::make_unique<engine::Scene>(std::move(config));
  BuildGameScene(*scene, {dir.Path(), "BallSkins"});
  scene->Frame(1.0 / 60);
  EXPECT_FALSE(BallUtility::Instance()->BallInfos().empty());

  auto* switcher = scene->FindFirst<EnvironmentSwitcher>();
  ASSERT_NE(switcher, nullptr);
  // The cases sit on the borders of groups of five levels, as (level - 1) / 5 gives: 5 is still 0,
  // 6 and 10 are 1, and 11 is 2.
  const struct {
    int level;
    int environment;
  } cases[] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}};
  for (const auto& c : cases) {
    LevelManager::Instance()->GoToLevelImmediate(c.level);
    LevelManager::Instance()->CompleteLevel();
    // The index is read after a frame, once the change has had time to act.
    scene->Frame(1.0 / 60);
    EXPECT_EQ(switcher->ActiveIndex(), c.environment) << "level " << c.level;
  }
}

}  // namespace
