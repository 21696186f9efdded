#pragma once
// On a hoop: in the fast-pacing cohort, asks for an interstitial each time the user's lane passes
// this hoop's lane part. Whether it listens is decided once, at its first frame.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Routine.h"

class HoopAdTrigger : public engine::Component {
 public:
  static constexpr float kCombineContentDelay = 0.3f;

  void OnStart() override;

 private:
  engine::Routine ListenAtEndOfFirstFrame();
  engine::Routine ShowAfterDelay();
  void LevelPartPassed();

  engine::ScopedConnection onPassed;
};
