/*
 * Switches one experiment on or off as the player's cohort changes. Start-up makes a single pass
 * that undoes and then applies; later changes arrive as two events, the first undoing an applied
 * test and the second applying a matching one. The isABTest flag links the two, so DisableABTest
 * runs only after an apply.
 */
#include "experiments/ABTest.h"

#include "experiments/ABTestsManager.h"
#include "platform/log/Log.h"

void ABTest::OnStart() {
  if (ABTestsManager* manager = ABTestsManager::Instance()) {
    cohortChangeStart = manager->CohortChangeStart.Subscribe([this] { OnCohortChangeStart(); });
    cohortChange = manager->CohortChange.Subscribe([this] { OnCohortChange(); });
  } else {
    engine::LogWarning("{}: no ABTestsManager in the scene; this test never follows a change",
                       Name());
  }
  TryToApplyABTest();
}

void ABTest::OnDestroy() {
  cohortChangeStart.Disconnect();
  cohortChange.Disconnect();
}

void ABTest::Set(bool ABSettings::*field, bool value) {
  if (ABSettings* settings = ABSettings::Instance()) settings->*field = value;
}

void ABTest::TryToApplyABTest() {
  if (isABTest) {
    isABTest = false;
    DisableABTest();
  }
  if (ShouldApplyCohort()) {
    isABTest = true;
    ApplyABTest();
  }
}

void ABTest::OnCohortChangeStart() {
  // A control test that was never applied must stop here, since its DisableABTest writes true into
  // switches.
  if (!isABTest) return;
  isABTest = false;
  DisableABTest();
}

void ABTest::OnCohortChange() {
  if (!ShouldApplyCohort()) return;
  isABTest = true;
  ApplyABTest();
}

// Asked of the SDK at every decision, never cached.
bool ABTest::ShouldApplyCohort() const {
  return CohortName == ABTestsManager::PlayerCohort(GetScene());
}
