#pragma once
// Shows the polished hoop model in the polished cohort and the plain one everywhere else.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class HoopPolish : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::SceneObject> defaultHoop;
  engine::Ref<engine::SceneObject> hoopPolish;

  void OnCreate() override;
};
