/*
 * Drives a LevelManager through starts, wins, losses, restarts, direct jumps and new runs, and
 * compares the order of its events and the level kept in the settings under "Level". Boot
 * subscribes a recorder to the events and runs one frame, so the log already holds entries when a
 * test body begins. Take returns the log and empties it, which is why tests that compare later
 * entries call it first. RunAgain ends the run and boots a new manager on the same settings, which
 * shows what survives a quit.
 */
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "core/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

// A level manager in the scene, with every event recorded as "Event(State,level)".
class LevelManagerTest : public SceneFixture {
 protected:
  void SetUp() override { Boot(); }

  // Subscribing has to come before the Step at the end, because that first frame raises Init and
  // Awake and a later listener would miss them.
  void Boot() {
    auto& object = Create("Managers");
    manager = &object.AddComponent<LevelManager>();
    const std::pair<LevelManager::LevelEventHandler*, const char*> levelEvents[] = {
        {&manager->OnLevelInit, "Init"},     {&manager->OnLevelAwake, "Awake"},
        {&manager->OnLevelStart, "Start"},   {&manager->OnLevelPause, "Pause"},
        {&manager->OnLevelResume, "Resume"}, {&manager->OnLevelWin, "Win"},
        {&manager->OnLevelLose, "Lose"},     {&manager->OnLevelComplete, "Complete"},
    };
    for (const auto& [event, name] : levelEvents) {
      event->SubscribeForever([this, label = std::string(name)](const LevelEvent& told) {
        Record(label);
        // What the event tells is what its listener would find by asking.
        EXPECT_EQ(told.Level, manager->Level()) << label;
        // Level and state are compared while the event is being raised, so the manager has to have
        // both settled before it tells its listeners.
        EXPECT_EQ(told.State, manager->LevelState()) << label;
      });
    }
    const std::pair<engine::Event<>*, const char*> trackerEvents[] = {
        {&manager->OnLevelChange, "LevelChange"},
        {&manager->OnProgressChange, "Progress"},
    };
    for (const auto& [event, name] : trackerEvents)
      event->SubscribeForever([this, label = std::string(name)] { Record(label); });
    Step();  // the manager's first frame initialises the level
  }

  // A new run of the game on the same settings file, after the quit hooks of this one.
  void RunAgain() {
    // Quit comes before Restart because the hooks belong to the old run. The log is cleared after
    // both and before Boot, so it then holds only the new run's events.
    Quit();
    Restart();
    Rec().Clear();
    Boot();
  }

  // State and level are read from the manager at the moment of the call, since the tracker events
  // carry neither. A first Init becomes "Init(NotPlaying,1)".
  void Record(const std::string& label) {
    Rec().Add(label + "(" + std::string(LevelStateName(manager->LevelState())) + "," +
              std::to_string(manager->Level()) + ")");
  }

  std::vector<std::string> Take() {
    auto entries = Rec().Entries();
    Rec().Clear();
    return entries;
  }

  // Belongs to the scene, so it is stale between Restart and the next Boot, which assigns the new
  // run's manager.
  LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, FirstFrameInitialisesAndAwakesAtTheEndOfThatFrame) {
  EXPECT_EQ(Take(), (std::vector<std::string>{"Init(NotPlaying,1)", "Awake(NotPlaying,1)"}));
  EXPECT_EQ(GetScene().GetClock().TargetFrameRate(), 60);
  EXPECT_TRUE(manager->IsNotPlaying());
  // A fresh install stores nothing until the first change.
  EXPECT_EQ(manager->Level(), 1);
  EXPECT_FALSE(GetScene().Settings().HasKey("Level"));
}

TEST_F(LevelManagerTest, WinThenCompleteAdvancesAndStoresTheLevel) {
  Take();
  manager->StartLevel();
  manager->WinLevel();
  manager->WinLevel();   // once only
  manager->LoseLevel();  // too late: ignored
  EXPECT_TRUE(manager->IsWon());
  EXPECT_TRUE(manager->PendingAdvance());
  manager->CompleteLevel();
  // Awake waits for the end of a frame; without this step the last expected entry would be absent.
  Step();
  // Start is told while the state is still NotPlaying, but Win is told with the state already Won.
  // LevelChange comes once the state is back to NotPlaying and the level is 2.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Start(NotPlaying,1)", "Win(Won,1)",
                                              "Complete(Won,1)", "LevelChange(NotPlaying,2)",
                                              "Init(NotPlaying,2)", "Awake(NotPlaying,2)"}));
  EXPECT_EQ(GetScene().Settings().GetInt("Level"), 2);
}

TEST_F(LevelManagerTest, LossKeepsTheLevelUnlessASkipAdvancesItOnce) {
  Take();
  manager->StartLevel();
  manager->LoseLevel();
  manager->CompleteLevel();
  EXPECT_EQ(manager->Level(), 1);

  manager->StartLevel();
  manager->LoseLevel();
  // The skip and the completion together move the level from 1 to 2, not to 3.
  manager->GoToNextLevel(true);
  manager->CompleteLevel();
  EXPECT_EQ(manager->Level(), 2);
}

TEST_F(LevelManagerTest, OperationsInTheWrongStateAreIgnored) {
  Take();
  manager->WinLevel();  // not playing yet
  manager->LoseLevel();
  manager->StartLevel();
  manager->StartLevel();  // already playing
  EXPECT_EQ(Take(), (std::vector<std::string>{"Start(NotPlaying,1)"}));
  EXPECT_TRUE(manager->IsPlaying());
  manager->PauseLevel();
  manager->ResumeLevel();
  // Both events carry the state being left: Playing for Pause, Paused for Resume.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Pause(Playing,1)", "Resume(Paused,1)"}));
}

TEST_F(LevelManagerTest, RestartWhilePlayingStartsTheSameLevelAtTheEndOfTheFrame) {
  manager->StartLevel();
  Take();
  manager->RestartLevel();
  // Complete and Init are raised inside the call, while Awake and Start wait for the end of the
  // frame. Taking the log on both sides of the Step separates the two halves. The level was
  // neither won nor lost, so its number stays 1.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Complete(Playing,1)", "Init(NotPlaying,1)"}));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Awake(NotPlaying,1)", "Start(NotPlaying,1)"}));
  EXPECT_TRUE(manager->IsPlaying());
  EXPECT_EQ(manager->Level(), 1);
}

TEST_F(LevelManagerTest, LevelNumbersBelowOneAreNeverAccepted) {
  Take();
  manager->GoToNextLevel(false);
  manager->GoToPreviousLevelImmediate();
  EXPECT_EQ(manager->Level(), 1);
  EXPECT_FALSE(manager->PendingAdvance());
  EXPECT_TRUE(Take().empty());
  // A number below one is dropped, not raised to 1: nothing is stored and no LevelChange is
  // raised, so the log at the end holds only the jump to 7.
  manager->GoToLevelImmediate(0);
  manager->GoToLevelImmediate(-3);
  EXPECT_FALSE(GetScene().Settings().HasKey("Level"));
  manager->GoToLevelImmediate(7);
  EXPECT_EQ(GetScene().Settings().GetInt("Level"), 7);
  EXPECT_EQ(Take(), (std::vector<std::string>{"LevelChange(NotPlaying,7)"}));
}

TEST_F(LevelManagerTest, ProgressIsClampedAndEverySetIsAnnounced) {
  Take();
  const std::pair<float, float> cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}};
  for (const auto& [set, read] : cases) {
    manager->UpdateProgress(set);
    EXPECT_EQ(manager->Progress(), read);
  }
  manager->SetProgress(0.25f);  // unchanged, still announced
  // Three sets in the loop and the repeated 0.25 make four entries.
  EXPECT_EQ(Take().size(), 4u);
}

TEST_F(LevelManagerTest, QuittingAfterAWinStartsTheNextRunAtTheNextLevel) {
  manager->StartLevel();
  manager->WinLevel();
  // CompleteLevel was not called, so the win is still a pending advance when the run ends, and the
  // quit must not lose it.
  RunAgain();
  EXPECT_EQ(manager->Level(), 2);

  // A loss before quitting leaves the level as it was.
  manager->StartLevel();
  manager->LoseLevel();
  RunAgain();
  EXPECT_EQ(manager->Level(), 2);
}

TEST_F(LevelManagerTest, AStoredLevelThatCannotBeRightReadsAsLevelOne) {
  GetScene().Settings().SetString("Level", "three");
  RunAgain();
  EXPECT_EQ(manager->Level(), 1);
  GetScene().Settings().SetInt("Level", -4);
  RunAgain();
  EXPECT_EQ(manager->Level(), 1);
}

// Stored numbers past the bound read as level 1; the bound itself is a level, and the level
// never advances past it.
TEST_F(LevelManagerTest, AStoredLevelOutOfRangeReadsAsLevelOneAndTheBoundIsNeverPassed) {
  constexpr int kBound = Hypercasual::Core::LevelTracker::MAX_LEVEL;
  EXPECT_GE(kBound, 1000000);
  // The read field is the level after booting on the stored value, and afterAWin the level once a
  // win is completed. One below the bound reads as itself and moves up to the bound; the bound
  // reads as itself and stays.
  struct Case {
    const char* name;
    std::function<void(engine::SettingsStore&)> store;
    int read;
    int afterAWin;
  };
  const Case cases[] = {
      {"zero", [](auto& s) { s.SetInt("Level", 0); }, 1, 2},
      {"negative", [](auto& s) { s.SetInt("Level", -5); }, 1, 2},
      {"largest int", [](auto& s) { s.SetInt("Level", INT_MAX); }, 1, 2},
      {"the bound", [](auto& s) { s.SetInt("Level", kBound); }, kBound, kBound},
      {"past the bound", [](auto& s) { s.SetInt("Level", kBound + 1); }, 1, 2},
      {"just below the bound", [](auto& s) { s.SetInt("Level", kBound - 1); }, kBound - 1, kBound},
      {"a string", [](auto& s) { s.SetString("Level", "12"); }, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The value is stored before RunAgain quits the current run. The previous case completed its
    // win, so no advance is pending that could replace the value on the way out.
    c.store(GetScene().Settings());
    // Capturing starts before the new run reads the setting, and anew for each case, so a line
    // from an earlier case cannot satisfy the check.
    engine::ScopedLogCapture log;
    RunAgain();
    EXPECT_EQ(manager->Level(), c.read);
    // No acceptable value in the table reads as 1, so this picks out exactly the rejected ones.
    // The string "12" is among them: it is not converted to a number.
    if (c.read == 1) {
      EXPECT_TRUE(log.Contains("Level")) << "no line about the stored level";
    }
    manager->StartLevel();
    manager->WinLevel();
    manager->CompleteLevel();
    EXPECT_EQ(manager->Level(), c.afterAWin);
    EXPECT_EQ(GetScene().Settings().GetInt("Level"), c.afterAWin);
  }
  // Asked for directly, a level past the bound is the bound.
  manager->GoToLevelImmediate(INT_MAX);
  // Numbers that are too high are cut to the bound, unlike those below one, which are ignored.
  EXPECT_EQ(manager->Level(), kBound);
  manager->GoToNextLevelImmediate();
  EXPECT_EQ(manager->Level(), kBound);
}

TEST_F(LevelManagerTest, DelayedInvokeRunsOnceAtTheEndOfTheFrame) {
  int calls = 0;
  manager->DelayedInvoke([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  // Three frames are run so that a callback left in the queue would show up as a count of 3.
  Step(3);
  EXPECT_EQ(calls, 1);
}

}  // namespace
