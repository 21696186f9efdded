/*
 * Pins down the order of events in the first frame: experiments of the current cohort apply
 * themselves, the level manager initialises, and only then is the end of the cohort change raised.
 * Probe experiments and event listeners write to one shared recorder, whose entries are compared
 * as a single sequence. A second test reads the switches from inside that end event.
 */
#include <gtest/gtest.h>

#include "ExperimentsFixture.h"
#include "core/LevelManager.h"

namespace {

using experiments_testing::ExperimentsFixture;
using testing_support::Recorder;

// An experiment that records when it applies itself.
class ProbeABTest : public ABTest {
 public:
  ProbeABTest(Recorder& recorder, std::string tag) : recorder_(&recorder), tag_(std::move(tag)) {}
  void ApplyABTest() override { recorder_->Add("apply:" + tag_); }

 private:
  Recorder* recorder_;
  std::string tag_;
};

// Creates an experiment from its own first-frame hook, the latest an experiment can appear and
// still count as present at start-up.
class ProbeSpawner : public engine::Component {
 public:
  explicit ProbeSpawner(Recorder& recorder) : recorder_(&recorder) {}
  void OnStart() override {
    // The cohort name is set after AddComponent returns, so the probe can apply itself only later
    // in the frame, once the name is there.
    Object().AddComponent<ProbeABTest>(*recorder_, "spawned").CohortName = "Control";
  }

 private:
  Recorder* recorder_;
};

// Tells whether the level manager exists and has reached its not-playing state, so a recorded
// event shows how far initialisation had come.
const char* State() {
  const LevelManager* levels = LevelManager::Instance();
  if (!levels) return "none";
  return levels->IsNotPlaying() ? "NotPlaying" : "initial";
}

using StartupOrderTest = ExperimentsFixture;

TEST_F(StartupOrderTest, TheStartupCohortChangeEndComesAfterEveryExperimentAndTheLevelInit) {
  InstallSdk("Control");
  // Created in the worst order: the cohort manager first, the level manager last.
  auto& managers = Create("ABTests");
  auto& manager = managers.AddComponent<ABTestsManager>();
  managers.AddComponent<ABSettings>();
  Create("Spawner").AddComponent<ProbeSpawner>(Rec());
  Create("Probe").AddComponent<ProbeABTest>(Rec(), "created").CohortName = "Control";
  // This probe's cohort isn't the current one, so its tag must be absent from the record.
  Create("Off").AddComponent<ProbeABTest>(Rec(), "other cohort").CohortName = "Polish";
  auto& levels = Create("Levels").AddComponent<LevelManager>();

  levels.OnLevelInit.SubscribeForever(
      [&](const LevelEvent&) { Rec().Add(std::string("Init:") + State()); });
  // Start and Change are recorded only to show that they stay silent: the expected list has
  // neither, since start-up raises just the end event.
  manager.CohortChangeStart.SubscribeForever(Rec().Callback("Start"));
  manager.CohortChange.SubscribeForever(Rec().Callback("Change"));
  manager.CohortChangeEnd.SubscribeForever([&] { Rec().Add(std::string("End:") + State()); });

  Step();
  EXPECT_EQ(Rec().Entries(), (std::vector<std::string>{"apply:created", "Init:NotPlaying",
                                                       "apply:spawned", "End:NotPlaying"}));
  Rec().Clear();
  Step(5);
  EXPECT_TRUE(Rec().Entries().empty()) << "the start-up change is raised once";
}

TEST_F(StartupOrderTest, ReadersOfTheStartupChangeSeeTheCohortsSwitches) {
  InstallSdk("Control_V1_8");
  AddExperiments(GetScene());
  // Both flags begin opposite to the expected result, so the test also fails if the listener is
  // not called.
  bool twoLanes = true;
  bool control = false;
  Manager().CohortChangeEnd.SubscribeForever([&] {
    twoLanes = Settings().UseTwoLanes;
    control = Settings().UseControl_v1_8;
  });
  Step();
  EXPECT_FALSE(twoLanes);  // started true in the scene
  EXPECT_TRUE(control);
}

}  // namespace
