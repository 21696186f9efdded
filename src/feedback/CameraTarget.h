#pragma once
// Keeps its object (typically a camera rig) on a moving target, late every frame, after every
// per-frame update has moved the target. Locked axes keep the object's own coordinate or angle.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class CameraTarget : public engine::Component {
 public:
  // Follow TargetManager's target rather than Target().
  bool UseTargetManager = true;
  bool LockX = false;
  bool LockY = false;
  bool LockZ = false;
  bool LockRotationX = false;
  bool LockRotationY = false;
  bool LockRotationZ = false;
  bool FollowRotation = false;

  // Valid within the call; nullptr when unset or gone.
  engine::Transform* Target() const;
  void SetTarget(engine::Transform* transform);

  // Moves (and, with FollowRotation, turns) onto the target; nothing for none.
  void UpdatePosition(const engine::Transform* target);

  void OnLateUpdate() override;

 private:
  engine::Ref<engine::SceneObject> target;
};
