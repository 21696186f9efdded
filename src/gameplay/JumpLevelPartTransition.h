#pragma once
// The link that carries a player onto this lane part: when the hoop of the lane part before it in
// the lane is passed, the lane's player long-jumps to this lane part's throw origin (0.3 seconds
// later in the polish cohort). The first lane part of a lane has no transition.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class JumpLevelPartTransition : public engine::Component {
 public:
  static constexpr float kPolishDelay = 0.3f;

  engine::SceneObject* Player() const { return player.Get(); }
  engine::SceneObject* Target() const { return target.Get(); }

  void OnStart() override;

 private:
  engine::Routine LinkAtEndOfFirstFrame();
  engine::Routine Launch();

  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> target;
  engine::ScopedConnection onPassed;
};
