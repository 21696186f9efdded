#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "core/LevelManager.h"
#include "platform/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {

// Plays each level to a win as soon as it can, the way a perfect player would.
class InstantWinner : public engine::Component {
 public:
  void OnUpdate() override {
    LevelManager* m = LevelManager::Instance();
    if (!m) return;
    if (m->IsNotPlaying()) {
      m->StartLevel();
    } else if (m->IsPlaying()) {
      m->WinLevel();
    } else if (m->IsWon()) {
      m->CompleteLevel();
    }
  }
};

// Wins and leaves the win screen open. Like a player, it touches nothing before the start
// screen is up, after the start-up cohort change has completed the first frame's level.
class WinAndStay : public engine::Component {
 public:
  void OnUpdate() override {
    if (GetScene().GetClock().FrameCount() < 2) return;
    LevelManager* m = LevelManager::Instance();
    if (m && m->IsNotPlaying()) m->StartLevel();
    if (m && m->IsPlaying()) m->WinLevel();
  }
};

// The game scene with no options of the command line, only its store in `dir`.
std::unique_ptr<engine::Scene> GameWithDefaults(const std::filesystem::path& dir) {
  engine::SceneConfig config;
  config.settings = engine::SettingsStore::Open(dir / "settings.db");
  auto scene = std::make_unique<engine::Scene>(std::move(config));
  BuildGameScene(*scene);
  return scene;
}

TEST(HeadlessRunnerTest, StopsAfterTheLevelsOrSecondsAsked) {
  testing_support::TempDir dir;
  {
    auto scene = GameWithDefaults(dir.Path());
    scene->CreateObject("player").AddComponent<InstantWinner>();
    const HeadlessResult r = HeadlessRunner({3, std::nullopt}).Run(*scene);
    EXPECT_EQ(r.levelsCompleted, 3);
    EXPECT_EQ(LevelManager::Instance()->Level(), 4);
  }
  {
    auto scene = GameWithDefaults(dir.Path());
    const HeadlessResult r = HeadlessRunner({std::nullopt, 2.0}).Run(*scene);
    EXPECT_EQ(r.frames, 120u);
    EXPECT_NEAR(r.gameSeconds, 2.0, 1e-6);
    // The level reached in the first run was stored.
    EXPECT_EQ(LevelManager::Instance()->Level(), 4);
  }
}

TEST(HeadlessRunnerTest, QuittingDeliversTheQuitHooksSoAnOpenWinStillCounts) {
  testing_support::TempDir dir;
  {
    auto scene = GameWithDefaults(dir.Path());
    scene->CreateObject("player").AddComponent<WinAndStay>();
    HeadlessRunner({std::nullopt, 1.0}).Run(*scene);
    EXPECT_TRUE(LevelManager::Instance()->IsWon());
  }
  auto scene = GameWithDefaults(dir.Path());
  scene->Frame(1.0 / 60);
  EXPECT_EQ(LevelManager::Instance()->Level(), 2);
}

TEST(HeadlessRunnerTest, AStopRequestEndsTheRunEarly) {
  testing_support::TempDir dir;
  auto scene = GameWithDefaults(dir.Path());
  int polls = 0;
  const HeadlessResult r =
      HeadlessRunner({std::nullopt, 100.0}).Run(*scene, [&] { return ++polls > 10; });
  EXPECT_TRUE(r.interrupted);
  EXPECT_EQ(r.frames, 10u);
}

}  // namespace
