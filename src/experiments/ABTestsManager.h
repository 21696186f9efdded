#pragma once
// The cohorts the publisher SDK offers, and the three events through which a cohort change
// reaches the experiments and the readers of their switches:
//   CohortChangeStart  every applied experiment turns its switches off;
//   CohortChange       every experiment of the new cohort turns its switches on;
//   CohortChangeEnd    readers act on the switches.
// Several experiments write the same switch, so all the disables finish before any apply.
//
// Start-up: each experiment applies itself at its first frame and the level manager initialises
// the level at its first; the manager raises one CohortChangeEnd (no Start, no Change) at the end
// of its own first frame. The scene runs every first-frame hook of a frame before any routine
// of that frame (Scene.h), so whatever order they were created in, both come before it.

#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSingleton.h"
#include "platform/scene/Event.h"

class ABTestsManager : public SceneSingleton<ABTestsManager> {
 public:
  // Never read: the SDK keeps the cohort itself.
  static constexpr std::string_view CohortKey = "PlayerCohort";

  // Development-time setting; the running game never reads it (the SDK takes the override).
  std::string ForceCohortInEditor;
  // The cohort names the SDK offers, read when the manager is created.
  std::vector<std::string> Cohorts;
  engine::Event<> CohortChange;
  engine::Event<> CohortChangeStart;
  engine::Event<> CohortChangeEnd;

  // Re-reads the cohort and raises Start, Change and End, in that order.
  void NotifyCohortChange();
  void SetPlayerCohort(const std::string& cohort);
  std::string GetPlayerCohort() const { return PlayerCohort(GetScene()); }
  // The cohort read at the last change (kept for diagnostics; nothing relies on it).
  const std::string& CurrentCohort() const { return currentCohort; }

  // The SDK's answer; empty when the scene has no SDK.
  static std::string PlayerCohort(const engine::Scene& scene);

  void OnCreate() override;
  void OnStart() override;

 private:
  std::string currentCohort;
};
