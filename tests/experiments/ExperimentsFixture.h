#pragma once
// A headless scene with the publisher SDK (on the real cohort list) and the game's experiments.

#include <map>
#include <string>
#include <vector>

#include "experiments/ABSettings.h"
#include "experiments/ABTest.h"
#include "experiments/ABTestsManager.h"
#include "experiments/ExperimentScene.h"
#include "platform/sdk/PublisherSdk.h"
#include "support/SceneFixture.h"

namespace experiments_testing {

class ExperimentsFixture : public testing_support::SceneFixture {
 protected:
  // The SDK, playing `cohort` for this run.
  engine::PublisherSdk& InstallSdk(const std::string& cohort) {
    engine::PublisherSdkConfig config;
    config.dataDir = DataDir();
    config.cohortOverride = cohort;
    return engine::PublisherSdk::Install(GetScene(), std::move(config));
  }
  // The game's experiments in cohort `cohort`, after their first frame.
  void Boot(const std::string& cohort) {
    InstallSdk(cohort);
    AddExperiments(GetScene());
    Step();
  }

  static ABSettings& Settings() { return *ABSettings::Instance(); }
  static ABTestsManager& Manager() { return *ABTestsManager::Instance(); }
  static bool Switch(std::string_view name) {
    for (const auto& s : ABSettings::Switches()) {
      if (s.name == name) return Settings().*s.field;
    }
    ADD_FAILURE() << "no switch " << name;
    return false;
  }
  // The names of the switches that are on, in declared order.
  static std::vector<std::string> SwitchesOn() {
    std::vector<std::string> on;
    for (const auto& s : ABSettings::Switches()) {
      if (Settings().*s.field) on.emplace_back(s.name);
    }
    return on;
  }
  std::vector<std::string> Applied() {
    std::vector<std::string> names;
    for (const ABTest* test : GetScene().FindAll<ABTest>()) {
      if (test->IsApplied()) names.push_back(test->CohortName);
    }
    return names;
  }
};

}  // namespace experiments_testing
