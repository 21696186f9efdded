#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "app/LevelReportWriter.h"
#include "core/LevelManager.h"
#include "gameplay/Ball.h"
#include "gameplay/Lane.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/ScoreManager.h"
#include "generation/LevelGenerationManager.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/storage/SettingsStore.h"
#include "support/SceneFixture.h"

namespace {

using nlohmann::json;

// The game scene with the shipped levels, reporting into a file of the data folder.
class LevelReportWriterTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    BuildGameScene(GetScene(), {.dataDir = DataDir(), .cohort = "Polish"});
    std::string error;
    auto out = LevelReportWriter::OpenFile(File(), error);
    ASSERT_TRUE(out) << error;
    Create("Report").AddComponent<LevelReportWriter>(std::move(out));
    Step(2);  // the level's lanes and players exist
  }

  std::filesystem::path File() const { return DataDir() / "report.jsonl"; }
  static LevelManager& Levels() { return *LevelManager::Instance(); }

  std::vector<json> Lines() const {
    std::vector<json> lines;
    std::ifstream in(File());
    for (std::string line; std::getline(in, line);)
      lines.push_back(json::parse(line, nullptr, false));
    return lines;
  }

  static PlayerThrowBehaviour& User() {
    Level* level = LevelGenerationManager::Instance()->GetLevel<Level>();
    for (const auto& lane : level->Lanes()) {
      if (lane->IsUserLane()) return *lane->Player()->GetComponent<PlayerThrowBehaviour>();
    }
    throw std::logic_error("no user lane");
  }

  // A goal as the hoop's detector reports it, for the ball in the user's hand.
  static void Goal() {
    PlayerThrowBehaviour& user = User();
    user.DrawBall();
    user.HeldBall()->Hit();
  }
};

TEST_F(LevelReportWriterTest, WritesOneLinePerLevelWithTheUsersThrowsAndGoals) {
  Levels().StartLevel();
  Goal();
  User().Throw();
  Goal();
  Simulate(1.5);
  ScoreManager::Instance()->SetScore(60);
  Levels().WinLevel();
  Simulate(1.0);
  EXPECT_TRUE(Lines().empty()) << "written only when the level completes";
  Levels().CompleteLevel();

  Step(2);
  Levels().StartLevel();
  User().Throw();
  Step();
  Levels().LoseLevel();
  Levels().CompleteLevel();

  const std::vector<json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["level"], 1);
  EXPECT_EQ(lines[0]["result"], "won");
  EXPECT_EQ(lines[0]["score"], 60);
  EXPECT_EQ(lines[0]["bestScore"], 60);
  EXPECT_NEAR(lines[0]["seconds"].get<double>(), 1.5, 0.02);
  EXPECT_EQ(lines[0]["throws"], 1);
  EXPECT_EQ(lines[0]["goals"], 2);
  EXPECT_EQ(lines[0]["cohort"], "Polish");

  EXPECT_EQ(lines[1]["level"], 2);
  EXPECT_EQ(lines[1]["result"], "lost");
  EXPECT_EQ(lines[1]["score"], 60) << "the score runs on from level to level";
  EXPECT_EQ(lines[1]["bestScore"], 60);
  EXPECT_EQ(lines[1]["throws"], 1);
  EXPECT_EQ(lines[1]["goals"], 0);
}

// A ball still in flight at the result scores after it; the line carries what the level
// completes with, before the loss resets the score, and agrees with the store.
TEST_F(LevelReportWriterTest, ScoreAfterTheResultCountsUntilTheLevelCompletes) {
  ScoreManager& score = *ScoreManager::Instance();
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    Step(2);
    Levels().StartLevel();
    score.SetScore(score.Score() + 40);
    won ? Levels().WinLevel() : Levels().LoseLevel();
    const int atResult = score.Score();
    score.SetScore(atResult + 30);  // the late goal
    Simulate(0.5);
    Levels().CompleteLevel();

    const json line = Lines().back();
    EXPECT_EQ(line["result"], won ? "won" : "lost");
    EXPECT_EQ(line["score"], atResult + 30);
    EXPECT_EQ(line["bestScore"], GetScene().Settings().GetInt(ScoreManager::kBestScoreKey));
    EXPECT_EQ(line["bestScore"], atResult + 30);
    EXPECT_EQ(line["goals"], 0) << "goals count up to the result";
  }
  EXPECT_EQ(score.Score(), 0) << "the loss still resets the score";
}

TEST_F(LevelReportWriterTest, ALevelCompletedWithoutAResultWritesNothing) {
  Levels().CompleteLevel();  // from the start screen
  Levels().StartLevel();
  Levels().RestartLevel();  // during play
  Step();
  Levels().CompleteLevel();
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LevelReportWriterTest, TheFileIsAppendedToAndAnUnusablePathIsRefused) {
  Levels().StartLevel();
  Levels().WinLevel();
  Levels().CompleteLevel();
  ASSERT_EQ(Lines().size(), 1u);
  {
    std::string error;
    auto again = LevelReportWriter::OpenFile(File(), error);
    ASSERT_TRUE(again) << error;
  }
  EXPECT_EQ(Lines().size(), 1u) << "opening keeps what is there";

  const std::vector<std::filesystem::path> unusable = {DataDir(), DataDir() / "no" / "such.jsonl",
                                                       ""};
  for (const auto& path : unusable) {
    std::string error;
    EXPECT_FALSE(LevelReportWriter::OpenFile(path, error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

}  // namespace
