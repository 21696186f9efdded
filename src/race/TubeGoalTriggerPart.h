#pragma once
// One trigger volume of a cup's goal detector: passes balls going in and out to its detector.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class TubeGoalTrigger;

class TubeGoalTriggerPart : public engine::Component {
 public:
  // The nearest detector at or above the volume, found when created.
  TubeGoalTrigger* GetGoalTrigger() const;

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Ref<TubeGoalTrigger> goalTrigger;
};
