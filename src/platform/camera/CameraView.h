#pragma once
// One way of seeing the scene, for the camera rig to show: a placement that may follow a
// transform (at an offset, in world axes) and may turn to look at one (at a point offset from
// it), each smoothed by its own damping. Without a follow or look-at target the view stays where
// its object is placed. The object's transform is the view's rest placement; camera shake never
// moves it.
//
// Of all enabled views on active objects the one with the highest priority is live; among equal
// priorities the one enabled most recently. So activating a view's object switches to it (when
// no view of higher priority is live) and deactivating it returns to the one before.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;

class CameraView : public Component {
 public:
  int Priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }

  // Valid within the call; nullptr when unset or gone.
  Transform* Follow() const;
  void SetFollow(Transform* target);
  Transform* LookAt() const;
  void SetLookAt(Transform* target);
  // World-axis offsets from the follow target to the view and from the look-at target to the
  // point looked at.
  const glm::vec3& FollowOffset() const { return followOffset_; }
  void SetFollowOffset(const glm::vec3& offset) { followOffset_ = offset; }
  const glm::vec3& LookAtOffset() const { return lookAtOffset_; }
  void SetLookAtOffset(const glm::vec3& offset) { lookAtOffset_ = offset; }
  // Seconds to close about two thirds of the distance to the goal; 0 follows at once. A value
  // that is not a number of zero or more is refused with a log line.
  float PositionDamping() const { return positionDamping_; }
  void SetPositionDamping(float seconds);
  float RotationDamping() const { return rotationDamping_; }
  void SetRotationDamping(float seconds);
  // Vertical degrees the camera takes on while this view is live; 0 leaves the camera's own.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // Metres of the camera's near clip plane while this view is live, so that what passes close by
  // the camera is not drawn; 0 leaves the camera's own. Anything but 0 or more is refused with a
  // log line.
  float NearClip() const { return nearClip_; }
  void SetNearClip(float metres);

  // Moves the view toward its targets by `seconds` of damping; the first update after the view
  // is enabled lands on them at once. The rig calls it late every frame.
  void UpdatePlacement(float seconds);
  // The next update lands on the targets at once, as the first one after enabling does.
  void Snap() { snap_ = true; }
  glm::vec3 Position() const;
  glm::quat Rotation() const;

  // Orders views enabled one after another; 0 while disabled.
  std::uint64_t ActivationStamp() const { return stamp_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<SceneObject> follow_;
  Ref<SceneObject> lookAt_;
  glm::vec3 followOffset_{0.0f};
  glm::vec3 lookAtOffset_{0.0f};
  float positionDamping_ = 0;
  float rotationDamping_ = 0;
  float fieldOfView_ = 0;
  float nearClip_ = 0;
  int priority_ = 0;
  std::uint64_t stamp_ = 0;
  bool snap_ = true;
};

}  // namespace engine
