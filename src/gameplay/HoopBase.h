#pragma once
// The hoop of one lane part. Its lane part counts as passed when every goal detector under it
// has credited one goal, or when another part of the game forces it; the lane-part-passed event
// is raised at most once in the hoop's life.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

class GoalTrigger;

class HoopBase : public engine::Component {
 public:
  // Listeners bound in scene data run first; the lane index, the level progress, the jump to the
  // next lane part and the finishes subscribe at run time.
  engine::Event<> OnLevelPartPassed;

  // The active goal detectors under the hoop when it was created, in hierarchy order.
  const std::vector<engine::Ref<GoalTrigger>>& GoalTriggers() const { return goalTriggers; }
  int TriggeredCount() const { return triggeredCount; }
  bool IsTriggered() const { return isTriggered; }

  // Passes the lane part now unless it was passed already; the detectors are left as they are.
  void ManualTrigger();

  void OnCreate() override;

 private:
  void GoalCredited();

  std::vector<engine::Ref<GoalTrigger>> goalTriggers;
  int triggeredCount = 0;
  bool isTriggered = false;
  std::vector<engine::ScopedConnection> connections;
};
