/*
 * Builds one scene object holding the cohort manager, the switch record and the experiments, each
 * paired with the cohort name that activates it. The switches get their start values here; a
 * matching experiment writes over them later, in its OnStart. When a singleton on this object
 * registers, the object is made persistent, which carries the experiments along with it.
 */
#include "experiments/ExperimentScene.h"

#include <string_view>

#include "experiments/ABSettings.h"
#include "experiments/ABTests.h"
#include "experiments/ABTestsManager.h"
#include "platform/scene/Scene.h"

namespace {

template <class T>
void Add(engine::SceneObject& object, std::string_view cohort) {
  // The name is assigned after the component is added, but has to be in place before OnStart
  // compares it with the player's cohort.
  object.AddComponent<T>().CohortName = std::string(cohort);
}

}  // namespace

engine::SceneObject& AddExperiments(engine::Scene& scene) {
  engine::SceneObject& object = scene.CreateObject("ABTests");
  object.AddComponent<ABTestsManager>();

  // Start values. The control experiments turn these six back on when they are disabled, so they
  // start on: leaving a control cohort then restores the switches to how the game began.
  ABSettings& settings = object.AddComponent<ABSettings>();
  settings.UseFastFS = true;
  settings.Rubberbanding = true;
  settings.ShorterLevels = true;
  settings.UseTwoLanes = true;
  settings.DifferentCups = true;
  settings.BossLevel = true;

  // Names are matched exactly, including case: Control_v1_4 has a small v where Control_V1_5 has a
  // capital one. A misspelt name logs nothing and its test simply stays off.
  Add<SlowFSABTest>(object, "SlowFS");
  Add<FastFSABTest>(object, "FastFS");
  Add<WiderHoopsABTest>(object, "WiderHoops");
  Add<FSAutoLaunchABTest>(object, "FSAutoLaunch");
  Add<AbilityToSpamABTest>(object, "AbilityToSpam");
  Add<RubberbandingAIABTest>(object, "RubberbandingAI");
  Add<ShorterLevelsABTest>(object, "ShorterLevels");
  Add<HoopAttractorABTest>(object, "HoopAttractor");
  Add<Control_v1_4ABTest>(object, "Control_v1_4");
  Add<PerfectABTest>(object, "Perfect");
  Add<FreezeRVABTest>(object, "FreezeRV");
  Add<ProgressiveDifficultyABTest>(object, "ProgressiveDifficulty");
  Add<Control_V1_5ABTest>(object, "Control_V1_5");
  Add<TrajectoryABTest>(object, "Trajectory");
  Add<TwoLanesABTest>(object, "TwoLanes");
  Add<PolishABTest>(object, "Polish");
  // Shares UseTwoLanes with TwoLanes. Going from CombineContent to TwoLanes, the disable writes
  // false and the apply then writes true; in the opposite order the switch would end up false.
  Add<CombineContentABTest>(object, "CombineContent");
  Add<CasinoSlotsABTest>(object, "CasinoSlots");
  Add<BallSkinsABTest>(object, "BallSkins");
  Add<UpfrontFSABTest>(object, "UpfrontFS");
  Add<ShadowsABTest>(object, "Shadows");
  Add<MixContentABTest>(object, "MixContent");
  Add<DifferentCupsABTest>(object, "DifferentCups");
  Add<BossLevelABTest>(object, "BossLevel");
  Add<RopeBossLevelABTest>(object, "RopeBossLevel");
  Add<Control_V1_8ABTest>(object, "Control_V1_8");
  Add<TubesFinishABTest>(object, "TubesFinish");
  Add<Control_V1_9ABTest>(object, "Control_V1_9");
  Add<CupsOnRopeABTest>(object, "CupsOnRope");
  Add<EasierBossLevelABTest>(object, "EasierBossLevel");
  Add<BetterAIABTest>(object, "BetterAI");
  Add<CupsOnPoleABTest>(object, "CupsOnPole");
  Add<PoleStackFixABTest>(object, "PoleStackFix");
  Add<Control_V2_4ABTest>(object, "Control_V2_4");
  return object;
}
