/*
 * Moves its own object to a followed transform in late update, taken from its own target or from
 * the shared TargetManager. With nothing to follow it stays where it is.
 */
#include "feedback/CameraTarget.h"

#include "core/TargetManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

engine::Transform* CameraTarget::Target() const {
  engine::SceneObject* object = target.Get();
  return object ? &object->GetTransform() : nullptr;
}

void CameraTarget::SetTarget(engine::Transform* transform) {
  target = transform ? engine::Ref<engine::SceneObject>(transform->Object())
                     : engine::Ref<engine::SceneObject>();
}

void CameraTarget::UpdatePosition(const engine::Transform* followed) {
  if (!followed) return;
  engine::Transform& own = GetTransform();
  const glm::vec3 here = own.Position();
  const glm::vec3 there = followed->Position();
  // A locked axis keeps its own value: at (1, 2, 3), following (4, 5, 6) with LockY gives (4, 2,
  // 6).
  own.SetPosition({LockX ? here.x : there.x, LockY ? here.y : there.y, LockZ ? here.z : there.z});
  if (!FollowRotation) return;
  const glm::vec3 ownAngles = own.EulerAngles();
  const glm::vec3 angles = followed->EulerAngles();
  own.SetEulerAngles({LockRotationX ? ownAngles.x : angles.x,
                      LockRotationY ? ownAngles.y : angles.y,
                      LockRotationZ ? ownAngles.z : angles.z});
}

void CameraTarget::OnLateUpdate() {
  if (!UseTargetManager) {
    UpdatePosition(Target());
    return;
  }
  // Looked up on each update, so a change of shared target is picked up.
  const auto* targets = Hypercasual::Core::TargetManager::Instance();
  UpdatePosition(targets ? targets->Target() : nullptr);
}
