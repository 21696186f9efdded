/*
 * Reads the player's cohort from the publisher SDK and announces changes to it through three
 * events. A change while running raises all three in sequence, whereas start-up raises only the
 * last, from a routine that waits for the end of the frame.
 */
#include "experiments/ABTestsManager.h"

#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"

namespace {

engine::Routine StartupCohortChangeEnd(ABTestsManager& manager) {
  // After every first-frame hook of this frame: each experiment has applied itself and the
  // level manager has initialised the level.
  co_await engine::EndOfFrame{};
  manager.CohortChangeEnd.Raise();
}

}  // namespace

std::string ABTestsManager::PlayerCohort(const engine::Scene& scene) {
  const engine::PublisherSdk* sdk = engine::PublisherSdk::Of(scene);
  return sdk ? sdk->GetPlayerCohort() : std::string();
}

void ABTestsManager::OnCreate() {
  SceneSingleton<ABTestsManager>::OnCreate();
  if (const engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene())) {
    Cohorts = sdk->GetAbTests();
  } else {
    engine::LogWarning("ABTestsManager: no publisher SDK in the scene; no cohorts");
  }
}

void ABTestsManager::OnStart() {
  if (!StartRoutine(StartupCohortChangeEnd(*this))) {
    engine::LogWarning("ABTestsManager: the start-up cohort change was not raised");
  }
}

void ABTestsManager::NotifyCohortChange() {
  currentCohort = GetPlayerCohort();
  engine::LogInfo("cohort change: {}", currentCohort);
  CohortChangeStart.Raise();
  CohortChange.Raise();
  CohortChangeEnd.Raise();
}

void ABTestsManager::SetPlayerCohort(const std::string& cohort) {
  if (engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene())) {
    sdk->SetPlayerCohort(cohort);
  }
  // The SDK is given the cohort first because experiments ask it again while CohortChange is
  // raised. Without an SDK the events still go out, the cohort reads as empty, and applied tests
  // are turned off.
  NotifyCohortChange();
}
