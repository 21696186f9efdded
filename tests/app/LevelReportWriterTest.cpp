/*
 * Drives the real game scene through whole levels and checks the lines a LevelReportWriter leaves
 * behind. SetUp builds the scene and attaches a writer to a file in the data folder; the tests
 * then take LevelManager from StartLevel through WinLevel or LoseLevel to CompleteLevel and parse
 * that file again. The line appears only at CompleteLevel, so checks on its content come after
 * that call. One test swaps the file for a stream that looks into the settings database at each
 * flush, to compare the order of reporting and storing.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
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
#include "race/CoinBehaviour.h"
#include "race/Finish.h"
#include "support/SceneFixture.h"
#include "ui/CoinsManager.h"

namespace {

using nlohmann::json;

// The game scene with the shipped levels, reporting into a file of the data folder.
class LevelReportWriterTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    // The cohort is fixed so that the report's cohort field has a known value.
    BuildGameScene(GetScene(), {.dataDir = DataDir(), .cohort = "Polish"});
    std::string error;
    auto out = LevelReportWriter::OpenFile(File(), error);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its writer.
    ASSERT_TRUE(out) << error;
    Create("Report").AddComponent<LevelReportWriter>(std::move(out));
    Step(2);  // the level's lanes and players exist
  }

  std::filesystem::path File() const { return DataDir() / "report.jsonl"; }
  static LevelManager& Levels() { return *LevelManager::Instance(); }

  // Reads the file afresh on each call while the writer still has it open, so it sees only what
  // has been flushed. Parsing runs with exceptions off: a malformed line becomes a discarded value
  // that still counts towards the size. A file that cannot be opened gives an empty list.
  std::vector<json> Lines() const {
    std::vector<json> lines;
    std::ifstream in(File());
    for (std::string line; std::getline(in, line);)
      lines.push_back(json::parse(line, nullptr, false));
    return lines;
  }

  // Searches the current level on each call, so after a level change the tests get the new level's
  // thrower instead of a kept reference. The lanes must already be built; without a user lane it
  // throws, which fails the test.
  static PlayerThrowBehaviour& User() {
    Level* level = LevelGenerationManager::Instance()->GetLevel<Level>();
    for (const auto& lane : level->Lanes()) {
      if (lane->IsUserLane()) return *lane->Player()->GetComponent<PlayerThrowBehaviour>();
    }
    throw std::logic_error("no user lane");
  }

  // A goal as the hoop's detector reports it, for the ball in the user's hand.
  static void Goal() {
    // The ball is drawn first because HeldBall is dereferenced at once. No Throw is involved, so a
    // goal made this way leaves the throw count alone.
    PlayerThrowBehaviour& user = User();
    user.DrawBall();
    user.HeldBall()->Hit();
  }
};

TEST_F(LevelReportWriterTest, WritesOneLinePerLevelWithTheUsersThrowsAndGoals) {
  // Only the test's own points count: the level's coins go.
  for (CoinBehaviour* coin : GetScene().FindAll<CoinBehaviour>())
    GetScene().Destroy(coin->Object());
  // Set after the coins are gone, so nothing on the track can add to the 7 the report must show.
  CoinsManager::Instance()->SetCoins(7);
  Levels().StartLevel();
  Goal();
  User().Throw();
  Goal();
  // These 1.5 seconds lie between start and result and are what the line reports; the second
  // simulated after the win must not be added.
  Simulate(1.5);
  ScoreManager::Instance()->SetScore(60);
  Levels().WinLevel();
  Simulate(1.0);
  EXPECT_TRUE(Lines().empty()) << "written only when the level completes";
  Levels().CompleteLevel();

  // Gives the next level its frames to be set up before it is started.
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
  EXPECT_EQ(lines[0]["coins"], 7) << "the stored balance";
  EXPECT_NEAR(lines[0]["seconds"].get<double>(), 1.5, 0.02);
  // One Throw and two Goal calls were made, so the two counts cannot be mistaken for each other.
  EXPECT_EQ(lines[0]["throws"], 1);
  EXPECT_EQ(lines[0]["goals"], 2);
  EXPECT_EQ(lines[0]["decidedBy"], "none") << "won without a finish";
  EXPECT_EQ(lines[0]["cohort"], "Polish");

  EXPECT_EQ(lines[1]["level"], 2);
  EXPECT_EQ(lines[1]["result"], "lost");
  EXPECT_EQ(lines[1]["score"], 60) << "the score runs on from level to level";
  EXPECT_EQ(lines[1]["bestScore"], 60);
  // Throws and goals start again with each level: level 1's two goals are not carried into this
  // line.
  EXPECT_EQ(lines[1]["throws"], 1);
  EXPECT_EQ(lines[1]["goals"], 0);
}

// A ball still in flight at the result scores after it; the line carries what the level
// completes with, before the loss resets the score, and agrees with the store.
TEST_F(LevelReportWriterTest, ScoreAfterTheResultCountsUntilTheLevelCompletes) {
  ScoreManager& score = *ScoreManager::Instance();
  // From a score of 0, the won round has 40 at the result and completes with 70; the lost round
  // goes on from there to 110 and 140. Each total beats the one before, so score and best score
  // agree both times. The loss has to come last, because the check after the loop looks for the
  // score it reset.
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

// Nothing here calls WinLevel: the finish is told that the user's player arrived and has three
// simulated seconds to bring the level to Won by itself. That is what sets "cups" apart from the
// "none" of a level won directly.
TEST_F(LevelReportWriterTest, NamesTheFinishThatDecidedTheLevel) {
  Levels().StartLevel();
  Finish* finish = LevelGenerationManager::Instance()
                       ->GetLevel<Level>()
                       ->Object()
                       .GetComponentInChildren<Finish>();
  ASSERT_NE(finish, nullptr);
  finish->FinishRace(&User().Object());
  Simulate(3.0);
  ASSERT_EQ(Levels().LevelState(), LevelStateType::Won);
  Levels().CompleteLevel();
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().back()["decidedBy"], "cups");
}

// Covers completion from the start screen and completion after a restart in the middle of play.
// Neither passes through a win or a loss, so there is no result to report.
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
    // The second stream is closed again at the end of this block, before the file is read, so
    // truncation on opening or closing would show as a missing line.
    std::string error;
    auto again = LevelReportWriter::OpenFile(File(), error);
    ASSERT_TRUE(again) << error;
  }
  EXPECT_EQ(Lines().size(), 1u) << "opening keeps what is there";

  // A directory and a file in a folder that does not exist are among the paths. Each must give no
  // stream and a message saying why.
  const std::vector<std::filesystem::path> unusable = {DataDir(), DataDir() / "no" / "such.jsonl",
                                                       ""};
  for (const auto& path : unusable) {
    std::string error;
    EXPECT_FALSE(LevelReportWriter::OpenFile(path, error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

// What the store has committed to its file at the moment each report line is flushed, read
// through a connection of its own: a kill right after a line must find the level's values stored.
struct CommittedAtLine {
  std::string line;
  // Both numbers are 0 when the store holds no row for their key.
  int level = 0;
  int bestScore = 0;
};

// The base class gets the buffer's address before the buffer is constructed. That works because
// std::ostream only keeps the pointer at that point; nothing may be written until the constructor
// has finished.
class CommitRecordingStream : public std::ostream {
 public:
  CommitRecordingStream(std::filesystem::path store, std::vector<CommittedAtLine>& seen)
      : std::ostream(&buffer), buffer(std::move(store), seen) {}

 private:
  class Buffer : public std::stringbuf {
   public:
    Buffer(std::filesystem::path file, std::vector<CommittedAtLine>& lines)
        : store(std::move(file)), seen(lines) {}

   protected:
    // Runs on each flush and takes the text gathered since the last one as a line. Clearing the
    // text afterwards keeps the next record to its own line, and a flush with nothing gathered
    // records nothing.
    int sync() override {
      if (str().empty()) return 0;
      seen.push_back({.line = str(), .level = Stored("Level"), .bestScore = Stored("BestScore")});
      str({});
      return 0;
    }

   private:
    // A separate read-only connection sees only committed data, so a value still in an open
    // transaction would read as its old state or as 0. The statement is declared after the
    // connection and is therefore finalized before the connection closes.
    int Stored(const char* key) const {
      sqlite3* raw = nullptr;
      sqlite3_open_v2(store.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
      const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(db.get(), "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                         nullptr);
      const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> select(statement,
                                                                              &sqlite3_finalize);
      // SQLITE_STATIC makes SQLite use the key without copying it, so the key must stay valid
      // until the step below; the callers pass literals.
      sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
      return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    }

    std::filesystem::path store;
    std::vector<CommittedAtLine>& seen;
  };
  Buffer buffer;
};

TEST_F(LevelReportWriterTest, EachLineFollowsTheCommitOfItsLevelsValues) {
  std::vector<CommittedAtLine> seen;
  // These two writers work beside the one from SetUp, which keeps writing to its own file and adds
  // nothing to `seen`.
  for (const auto format : {LevelReportWriter::Format::JsonLines, LevelReportWriter::Format::Text})
    Create("Recorded Report")
        .AddComponent<LevelReportWriter>(
            std::make_unique<CommitRecordingStream>(DataDir() / "settings.db", seen), format);
  Step();

  Levels().StartLevel();
  ScoreManager::Instance()->SetScore(70);
  Levels().WinLevel();
  Simulate(0.5);
  Levels().CompleteLevel();
  ASSERT_EQ(seen.size(), 2u) << "a line in each format";
  for (const CommittedAtLine& at : seen) {
    SCOPED_TRACE(at.line);
    EXPECT_NE(at.line.find("won"), std::string::npos);
    // Winning level 1 moves the stored level to 2, so reading 1 here would mean the line was
    // flushed before the commit.
    EXPECT_EQ(at.level, 2) << "level 1's win was reported before the next level was stored";
    EXPECT_EQ(at.bestScore, 70);
  }

  Step(2);
  Levels().StartLevel();
  Levels().LoseLevel();
  Levels().CompleteLevel();
  // Two more lines, one per format, join the first two, so index 2 is the first line of the lost
  // level.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NE(seen[2].line.find("lost"), std::string::npos) << seen[2].line;
  EXPECT_EQ(seen[2].level, 2) << "a loss plays the level again";
}

}  // namespace
