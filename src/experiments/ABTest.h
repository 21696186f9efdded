#pragma once
// One experiment: when the player's cohort is this test's CohortName, it writes its switches into
// ABSettings (ApplyABTest); when the cohort changes away it writes them back (DisableABTest).
// Each experiment component derives from it and overrides only those two.

#include <string>

#include "experiments/ABSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class ABTest : public engine::Component {
 public:
  // Scene data: the cohort for which this test is on.
  std::string CohortName;

  virtual void ApplyABTest() {}
  virtual void DisableABTest() {}

  // True between ApplyABTest and the next DisableABTest.
  bool IsApplied() const { return isABTest; }

  // At the first frame: follows the manager's cohort changes and applies itself if its cohort is
  // the player's.
  void OnStart() override;
  void OnDestroy() override;

 protected:
  // Skipped when the scene holds no ABSettings.
  static void Set(bool ABSettings::*field, bool value);

 private:
  void TryToApplyABTest();
  void OnCohortChangeStart();
  void OnCohortChange();
  bool ShouldApplyCohort() const;

  bool isABTest = false;
  engine::ScopedConnection cohortChangeStart;
  engine::ScopedConnection cohortChange;
};
