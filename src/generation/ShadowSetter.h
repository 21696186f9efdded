#pragma once
// Lets the main light cast shadows by cohort: wherever the cohort asks for them, and in the tubes
// finish, whose look depends on them. Android builds never cast them; this desktop build is not
// one.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class ShadowSetter : public engine::Component {
 public:
  static constexpr bool kAndroidBuild = false;

  void OnCreate() override;

  // The switch as the current cohort wants it.
  static bool ShadowsWanted();

 private:
  void Apply();

  engine::ScopedConnection cohortChangeEnd;
};
