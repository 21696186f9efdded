/*
 * Plays the same seeded game twice, once with presentation and once without, and requires the same
 * report text, frame count and game time. Each run has its own temporary folder, so nothing stored
 * by the first can reach the second.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "app/LevelReportWriter.h"
#include "app/SimulatedPlayer.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {

struct Played {
  std::string report;
  double gameSeconds = 0;
  std::uint64_t frames = 0;
};

// Two levels played headless by the simulated player on seed 3, from a first start.
Played Play(bool presentation) {
  testing_support::TempDir dir;
  Played played;
  {
    // The scene lives in this inner block so that its report stream is closed, and everything
    // written to it is in the file, before the file is read below. The folder is declared outside
    // and outlives both.
    engine::SceneConfig config;
    config.settings = engine::SettingsStore::Open(dir.Path() / "settings.db");
    config.seed = 3;
    config.presentation = presentation;
    engine::Scene scene(std::move(config));
    scene.AddSystem<engine::Input>();
    scene.AddSystem<engine::NullRenderer>(scene);
    BuildGameScene(scene,
                   {.dataDir = dir.Path(), .cohort = {}, .headless = true, .development = false});
    scene.CreateObject("Level Report")
        .AddComponent<LevelReportWriter>(
            std::make_unique<std::ofstream>(dir.Path() / "report.jsonl"));
    scene.CreateObject("Simulated Player").AddComponent<SimulatedPlayer>().Configure({});
    // Ends after two completed levels, with no time limit.
    const HeadlessResult result = HeadlessRunner({2, std::nullopt}).Run(scene);
    played.gameSeconds = result.gameSeconds;
    played.frames = result.frames;
  }
  std::ifstream in(dir.Path() / "report.jsonl");
  std::stringstream text;
  text << in.rdbuf();
  played.report = text.str();
  return played;
}

// Sounds, cloth and particle motion only show: a run without them plays the same game.
TEST(PresentationTest, SkippingItChangesNoResult) {
  const Played shown = Play(true);
  const Played unseen = Play(false);
  // Two empty reports would also be equal, so the run must first prove that it reached level 2.
  ASSERT_FALSE(shown.report.empty());
  EXPECT_NE(shown.report.find("\"level\":2"), std::string::npos) << shown.report;
  EXPECT_EQ(unseen.report, shown.report);
  EXPECT_EQ(unseen.frames, shown.frames);
  EXPECT_DOUBLE_EQ(unseen.gameSeconds, shown.gameSeconds);
}

}  // namespace
