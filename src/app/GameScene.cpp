#include "app/GameScene.h"

#include "core/CameraManager.h"
#include "core/LevelManager.h"
#include "core/TargetManager.h"
#include "experiments/ExperimentScene.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/PublisherSdk.h"

void BuildGameScene(engine::Scene& scene, const GameSceneSetup& setup) {
  // First: the cohort manager reads the offered cohorts when it is created.
  engine::PublisherSdkConfig sdk;
  sdk.dataDir = setup.dataDir;
  sdk.cohortOverride = setup.cohort;
  engine::PublisherSdk::Install(scene, std::move(sdk));

  auto& managers = scene.CreateObject("Managers");
  managers.AddComponent<Hypercasual::Core::CameraManager>();
  managers.AddComponent<Hypercasual::Core::TargetManager>();
  managers.AddComponent<LevelManager>();
  AddExperiments(scene);
}
