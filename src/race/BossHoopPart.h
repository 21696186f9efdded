#pragma once
// One swinging part of the boss hoop: a cup on an arm that faces either the boss's lane or the
// user's. A goal in it swings it over to the other side; its goal detector stays disarmed until
// the cup has finished tilting, so the part can be scored again only from its new side.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class BossHoop;
class GoalTrigger;
namespace engine {
class Animator;
}

class BossHoopPart : public engine::Component {
 public:
  // Short of the half and whole turn, so the shortest way over is always the same way round.
  static constexpr float kDelta = 0.1f;
  static constexpr float kSwingSeconds = 1.0f;
  static constexpr float kAnimatorResetDelay = 0.5f;

  // Scene data, set before the part is created.
  engine::Ref<engine::SceneObject> cupPivot;
  bool bossSide = false;
  float tiltAngle = 0.0f;

  // True while the part faces the boss.
  bool BossSide() const { return bossSide; }
  // Valid within the call; none when the part has no detector.
  GoalTrigger* GetGoalTrigger() const;

  // The part's local Euler angles and its cup's, for a side.
  static glm::vec3 FacingAngles(bool facesBoss);
  glm::vec3 TiltAngles(bool facesBoss) const;

  void OnCreate() override;

 private:
  void OnGoal();

  engine::Ref<GoalTrigger> goalTrigger;
  engine::Ref<engine::Animator> animator;
  engine::Ref<BossHoop> bossHoop;
  engine::ScopedConnection onGoal;
};
