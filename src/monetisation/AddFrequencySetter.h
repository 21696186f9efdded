#pragma once
// Hands the cohort's interstitial pacing to the publisher SDK after every cohort change. A cohort
// with neither pacing switch leaves the SDK's conditions as they are.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class AddFrequencySetter : public engine::Component {
 public:
  void OnCreate() override;

 private:
  void ApplyConditions();

  engine::ScopedConnection onCohortChangeEnd;
};
