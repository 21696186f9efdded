/*
 * Moves a view's own transform toward its follow goal, turns it toward its look-at goal, and lists
 * the view in its scene's registry while it is enabled. UpdatePlacement moves first and turns
 * second, so the facing is worked out from the position just reached. Targets are kept as
 * references to their scene objects and resolved at every use, so one that is gone reads as unset.
 */
#include "platform/camera/CameraView.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraViewRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace engine {
namespace {

// Share of the way to the goal covered in `seconds` with a damping time of `damping`.
float DampedShare(float damping, float seconds) {
  if (damping <= 0) return 1.0f;
  // Exponential decay: with a damping of 0.5, one step of 0.5 s covers 1 - 1/e, about 0.63, and
  // two steps of 0.25 s together cover the same, so the pace toward a still goal does not depend
  // on the frame rate. Negative time counts as zero and moves nothing.
  return 1.0f - std::exp(-std::max(seconds, 0.0f) / damping);
}

// Forward along `forward`, up as close to world up as it can be (as Transform::LookAt turns).
glm::quat LookRotation(const glm::vec3& forward) {
  // A vertical `forward` makes this cross product zero, which cannot be normalized;
  // UpdatePlacement rules that out before calling. `forward` must have unit length, as it becomes
  // a matrix column unchanged.
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

bool ValidDamping(float seconds) {
  return std::isfinite(seconds) && seconds >= 0;
}

}  // namespace

Transform* CameraView::Follow() const {
  SceneObject* object = follow_.Get();
  return object ? &object->GetTransform() : nullptr;
}

void CameraView::SetFollow(Transform* target) {
  follow_ = target ? Ref<SceneObject>(target->Object()) : Ref<SceneObject>();
}

Transform* CameraView::LookAt() const {
  SceneObject* object = lookAt_.Get();
  return object ? &object->GetTransform() : nullptr;
}

void CameraView::SetLookAt(Transform* target) {
  lookAt_ = target ? Ref<SceneObject>(target->Object()) : Ref<SceneObject>();
}

void CameraView::SetPositionDamping(float seconds) {
  if (!ValidDamping(seconds)) {
    LogWarning("camera view '{}': position damping {} refused", Name(), seconds);
    return;
  }
  positionDamping_ = seconds;
}

void CameraView::SetRotationDamping(float seconds) {
  if (!ValidDamping(seconds)) {
    LogWarning("camera view '{}': rotation damping {} refused", Name(), seconds);
    return;
  }
  rotationDamping_ = seconds;
}

void CameraView::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees) || degrees < 0 || degrees >= 180) {
    LogWarning("camera view '{}': field of view {} refused", Name(), degrees);
    return;
  }
  fieldOfView_ = degrees;
}

void CameraView::SetNearClip(float metres) {
  if (!std::isfinite(metres) || metres < 0) {
    LogWarning("camera view '{}': near clip {} refused", Name(), metres);
    return;
  }
  nearClip_ = metres;
}

void CameraView::UpdatePlacement(float seconds) {
  Transform& transform = GetTransform();
  if (const Transform* follow = Follow()) {
    const glm::vec3 goal = follow->Position() + followOffset_;
    const float share = snap_ ? 1.0f : DampedShare(positionDamping_, seconds);
    transform.SetPosition(glm::mix(transform.Position(), goal, share));
  }
  if (const Transform* lookAt = LookAt()) {
    const glm::vec3 direction = lookAt->Position() + lookAtOffset_ - transform.Position();
    // Straight up or down, or on the point itself, there is no sound facing: keep the last one.
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    // The second test is relative to the distance, so it judges the angle from vertical alike for
    // near and far targets.
    if (glm::length(direction) > 1e-4f && glm::length(flat) > 1e-4f * glm::length(direction)) {
      const glm::quat goal = LookRotation(glm::normalize(direction));
      const float share = snap_ ? 1.0f : DampedShare(rotationDamping_, seconds);
      transform.SetRotation(glm::slerp(transform.Rotation(), goal, share));
    }
  }
  // Cleared even when no target is set: a target given after this update is approached with
  // damping unless Snap() is called.
  snap_ = false;
}

glm::vec3 CameraView::Position() const {
  return GetTransform().Position();
}

glm::quat CameraView::Rotation() const {
  return GetTransform().Rotation();
}

void CameraView::OnEnable() {
  auto& registry = GetScene().SingletonState<CameraViewRegistry>();
  // Counting up before the copy makes the first stamp 1, which leaves 0 to mean disabled.
  stamp_ = ++registry.lastStamp;
  registry.views.emplace_back(this);
  snap_ = true;
}

void CameraView::OnDisable() {
  auto& registry = GetScene().SingletonState<CameraViewRegistry>();
  std::erase_if(registry.views, [this](const Ref<CameraView>& view) { return view.Get() == this; });
  stamp_ = 0;
}

}  // namespace engine
