/*
 * Plays a three-level game through the real managers and checks what the level flow leaves behind.
 * Boot builds the scene in the order the flow needs, with the controller last. The tests then
 * drive LevelManager through start, win or lose, and complete, and let a frame pass. Results are
 * read back from three places: the live LevelInfo objects, the score manager, and the events file
 * the SDK writes in the data directory. Tests that loop over cases restart the scene and boot
 * again for each one.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "experiments/ExperimentsFixture.h"
#include "flow/LevelController.h"
#include "gameplay/ScoreManager.h"
#include "generation/DefaultCollector.h"
#include "generation/LevelGenerationManager.h"
#include "generation/LevelGenerator.h"
#include "generation/LevelProvider.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Scene.h"

namespace {

using nlohmann::json;

// A level 10 m long: its ending marker is where the next one begins.
engine::Template Ten(const std::string& name) {
  return engine::Template(name, [](engine::SceneObject& root) {
    root.GetScene().CreateObject("Ending", &root).GetTransform().SetLocalPosition({0, 0, 10});
  });
}

// The game's level flow on a small pipeline of three code levels, in a cohort of the caller's.
class LevelControllerTest : public experiments_testing::ExperimentsFixture {
 protected:
  // Must run before a test touches the managers. The cohort goes to the SDK before the experiments
  // are added, and the pipeline stands before the controller arrives. The closing step runs one
  // frame, so the tests begin after the start-up cohort change has remade the first level.
  void Boot(const std::string& cohort = "Control") {
    InstallSdk(cohort);
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    auto& managers = Create("Managers");
    managers.AddComponent<LevelManager>();
    managers.AddComponent<ScoreManager>();
    AddExperiments(GetScene());
    const engine::Template pipeline("Levels", [](engine::SceneObject& o) {
      auto& provider = o.AddComponent<Hypercasual::Core::LevelProvider>();
      provider.SetLevels({Ten("A"), Ten("B"), Ten("C")});
      o.AddComponent<DefaultCollector>();
      o.AddComponent<Hypercasual::Core::LevelGenerator>();
      // The manager gets a plain pointer to the provider on its own object, so the two go away
      // together.
      o.AddComponent<LevelGenerationManager>().SetProvider(&provider);
    });
    GetScene().Instantiate(pipeline);
    managers.AddComponent<LevelController>();
    Step();
  }

  // Both accessors dereference the singleton without a check, so they are valid only once Boot has
  // added the managers.
  static LevelManager& Levels() { return *LevelManager::Instance(); }
  static ScoreManager& Score() { return *ScoreManager::Instance(); }

  // "name@level" of every level object still alive after the frame's destruction.
  std::vector<std::string> LevelObjects() {
    std::vector<std::string> found;
    for (const LevelInfo* info : GetScene().FindAll<LevelInfo>(true)) {
      // An object marked for destruction can still be found by the search, and would show up as a
      // second level beside its replacement.
      if (!info->Object().PendingDestroy())
        found.push_back(info->Object().Name() + "@" + std::to_string(info->Level()));
    }
    return found;
  }

  // The game reports the SDK wrote so far.
  std::vector<json> Reports() {
    // The file holds one JSON object per line. Other events are passed over, and a file that does
    // not exist yet gives an empty list, because the first getline fails.
    std::vector<json> reports;
    std::ifstream in(DataDir() / engine::PublisherSdk::kEventsFileName);
    for (std::string line; std::getline(in, line);) {
      json event = json::parse(line, nullptr, false);
      const std::string name = event.value("event", "");
      if (name == "game_started" || name == "game_finished") {
        // The time cannot be known beforehand; without it a whole event can be compared with a
        // literal one.
        event.erase("time");
        reports.push_back(std::move(event));
      }
    }
    return reports;
  }

  // One full turn, from the first touch to the next waiting level. A result has to come between
  // start and complete, and the step at the end lets the frame finish before the scene is
  // searched.
  void Play(bool win) {
    Levels().StartLevel();
    if (win) {
      Levels().WinLevel();
    } else {
      Levels().LoseLevel();
    }
    Levels().CompleteLevel();
    Step();
  }
};

TEST_F(LevelControllerTest, StartsUpWithOneWaitingLevelAtSixtyFramesWithoutVsync) {
  Boot();
  EXPECT_EQ(GetScene().GetClock().TargetFrameRate(), LevelController::TARGET_FRAME_RATE);
  EXPECT_FALSE(engine::Renderer::Of(GetScene())->Settings().vsync);
  // The start-up cohort change found the level waiting: completed and made again, not started.
  EXPECT_TRUE(Levels().IsNotPlaying());
  // Remaking keeps the number: a won turn would have given B@2 here.
  EXPECT_EQ(LevelObjects(), (std::vector<std::string>{"A@1"}));
  EXPECT_TRUE(Reports().empty());
}

TEST_F(LevelControllerTest, EachCompletionLeavesExactlyTheNextLevel) {
  Boot();
  struct Turn {
    bool win;
    std::vector<std::string> after;
  };
  // A win moves to the next number and a loss repeats the same one. The names go round the list of
  // three: level 4 is entry (4 - 1) % 3 = 0, so A, and level 5 is B.
  const std::vector<Turn> turns = {
      {true, {"B@2"}}, {false, {"B@2"}}, {true, {"C@3"}}, {true, {"A@4"}}, {true, {"B@5"}},
  };
  // Each turn must place its level 10 m beyond the last, even the replay of B@2 after a loss, so
  // five turns end 50 m from here.
  float previousZ = GetScene().FindFirst<LevelInfo>()->GetTransform().Position().z;
  for (const Turn& turn : turns) {
    // Any value but zero will do: it makes the zero expected after the turn a real reset, not an
    // untouched default.
    Levels().SetProgress(0.6f);
    Play(turn.win);
    EXPECT_EQ(LevelObjects(), turn.after);
    EXPECT_EQ(Levels().Progress(), 0.0f);
    EXPECT_TRUE(Levels().IsNotPlaying());
    // Cleared and made in one call, so the new level still attaches to the old one's end.
    const float z = GetScene().FindFirst<LevelInfo>()->GetTransform().Position().z;
    EXPECT_FLOAT_EQ(z, previousZ + 10.0f) << turn.after.front();
    previousZ = z;
  }
}

TEST_F(LevelControllerTest, TheScoreCarriesOverOnlyAfterAWinOutsideTheTubesCohort) {
  struct Case {
    std::string cohort;
    bool win;
    int scoreAfter;
    std::vector<int> notified;  // the score at each change raised by completing
  };
  // A lost game resets the score, and so does completing in the tubes cohort. The last case meets
  // both reasons and is notified twice, the second time with the score already at 0.
  const std::vector<Case> cases = {
      {"Control", true, 120, {}},
      {"Control", false, 0, {0}},
      {"TubesFinish", true, 0, {0}},
      {"TubesFinish", false, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    Restart();
    Boot(c.cohort);
    Score().SetScore(120);
    std::vector<int> notified;
    Levels().StartLevel();
    c.win ? Levels().WinLevel() : Levels().LoseLevel();
    // Subscribed after the result, so SetScore(120) and the win or loss are not recorded. Being
    // declared after the vector, the connection is dropped before it, and the callback cannot
    // write to a dead list.
    const engine::ScopedConnection watch =
        Score().OnScoreChange.Subscribe([&] { notified.push_back(Score().Score()); });
    Levels().CompleteLevel();
    EXPECT_EQ(Score().Score(), c.scoreAfter) << c.cohort << (c.win ? " won" : " lost");
    EXPECT_EQ(notified, c.notified) << c.cohort << (c.win ? " won" : " lost");
    EXPECT_EQ(Score().BestScore(), 120) << "a reset never lowers the best score";
  }
}

TEST_F(LevelControllerTest, ReportsTheStartAndResultOfEveryGame) {
  Boot();
  Levels().StartLevel();
  Score().SetScore(30);
  Levels().WinLevel();
  Levels().CompleteLevel();
  Step();
  Levels().StartLevel();
  Levels().LoseLevel();
  Levels().CompleteLevel();
  Step();
  // The score is set once, yet both results carry 30: the win in the Control cohort keeps it for
  // level 2, and the loss is reported with the score from before completing resets it.
  const std::vector<json> expected = {
      {{"event", "game_started"}, {"level", "1"}},
      {{"event", "game_finished"}, {"level", "1"}, {"level_complete", true}, {"score", 30.0}},
      {{"event", "game_started"}, {"level", "2"}},
      {{"event", "game_finished"}, {"level", "2"}, {"level_complete", false}, {"score", 30.0}},
  };
  EXPECT_EQ(Reports(), expected);
}

TEST_F(LevelControllerTest, QuittingReportsALostGameOnlyDuringPlay) {
  enum class At { StartScreen, Playing, WinScreen, LoseScreen };
  struct Case {
    const char* name;
    At at;
    int quitReports;
  };
  const Case cases[] = {
      {"start screen", At::StartScreen, 0},
      {"playing", At::Playing, 1},
      {"win screen", At::WinScreen, 0},
      {"lose screen", At::LoseScreen, 0},
  };
  for (const Case& c : cases) {
    Restart();
    // Removed before Boot installs the SDK again, so no report of the previous case is read. On
    // the first pass there may be no file, which remove accepts.
    std::filesystem::remove(DataDir() / engine::PublisherSdk::kEventsFileName);
    Boot();
    Score().SetScore(45);
    // The win and lose screens are reached through a started level too, so this covers three of
    // the four cases.
    if (c.at != At::StartScreen) Levels().StartLevel();
    if (c.at == At::WinScreen) Levels().WinLevel();
    if (c.at == At::LoseScreen) Levels().LoseLevel();
    // Reports made on the way to this screen are counted here and subtracted below, which leaves
    // those written by quitting.
    const std::size_t before = Reports().size();
    Quit();
    const std::vector<json> reports = Reports();
    ASSERT_EQ(reports.size() - before, static_cast<std::size_t>(c.quitReports)) << c.name;
    if (c.quitReports == 1) {
      const json expected = {
          {"event", "game_finished"}, {"level", "1"}, {"level_complete", false}, {"score", 45.0}};
      EXPECT_EQ(reports.back(), expected) << c.name;
    }
  }
}

TEST_F(LevelControllerTest, ACohortChangeRemakesTheLevelAndStartsItOnlyIfItWasPlayed) {
  Boot();
  // The remade level has the same name and number, so the text A@1 cannot tell old from new. The
  // reference can: it turns false once the object it was taken from is destroyed.
  const engine::Ref<engine::SceneObject> first = GetScene().FindFirst<LevelInfo>()->Object();

  // On the start screen: made again, still waiting for the first touch.
  ABTestsManager::Instance()->SetPlayerCohort("Polish");
  Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(LevelObjects(), (std::vector<std::string>{"A@1"}));
  EXPECT_TRUE(Levels().IsNotPlaying());
  EXPECT_TRUE(Reports().empty());

  // During play: made again and started at once.
  Levels().StartLevel();
  // Taken afresh, since the first reference is already empty and would pass the check below
  // whatever happened.
  const engine::Ref<engine::SceneObject> played = GetScene().FindFirst<LevelInfo>()->Object();
  ABTestsManager::Instance()->SetPlayerCohort("Control");
  Step();
  EXPECT_FALSE(played);
  EXPECT_EQ(LevelObjects(), (std::vector<std::string>{"A@1"}));
  EXPECT_TRUE(Levels().IsPlaying());
  const std::vector<json> reports = Reports();
  // Two starts and no finish: replacing a level in mid-play is not reported as a lost game. The
  // assertion also guards the two indexed reads that follow.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0]["event"], "game_started");
  EXPECT_EQ(reports[1]["event"], "game_started");
}

}  // namespace
