#pragma once
// The mining agent at work in a scene: a state machine, ticked by the scene's one
// StateMachineUpdater, decides the next action and then works at it for as many seconds as it
// costs. Prints its plans, its actions and its deliveries as they happen.

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "toolkits/planning/MiningAgent.h"
#include "toolkits/planning/MiningWorld.h"
#include "toolkits/statemachine/StateMachine.h"

namespace toolkits {

class StateMachineUpdater;

class MiningDemo final : public engine::Component {
 public:
  // Scene data.
  MiningSettings settings;
  engine::Ref<StateMachineUpdater> updater;

  // Every order met, or the agent stuck.
  bool Finished() const { return finished_; }
  bool Stuck() const { return stuck_; }
  const MiningWorld* World() const { return world_.get(); }
  int PlansMade() const;

  void OnCreate() override;

  // For the machine's states.
  MiningAgent& Agent() { return *agent_; }
  void Report(const std::string& line) const;
  void Finish(bool stuck);

 private:
  std::unique_ptr<MiningWorld> world_;
  std::unique_ptr<MiningAgent> agent_;
  StateMachine machine_;
  engine::ScopedConnection plans_;
  engine::ScopedConnection ticks_;  // after the machine: it leaves the updater first
  bool finished_ = false;
  bool stuck_ = false;
};

}  // namespace toolkits
