/*
 * Keeps the camera at an offset from its target, jumping there at the start and easing after it
 * later.
 */
#include "toolkits/demos/FollowCamera.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace toolkits {

void FollowCamera::OnStart() {
  Place(1.0f);
}

void FollowCamera::OnLateUpdate() {
  // With catchUp at 6, a frame of 0.02 seconds covers 0.12 of the way left; the cap stops a long
  // frame from overshooting.
  Place(std::min(1.0f, catchUp * GetScene().GetClock().DeltaTime()));
}

void FollowCamera::Place(float share) {
  const engine::SceneObject* followed = target.Get();
  if (!followed) return;
  const glm::vec3 at = followed->GetTransform().Position();
  engine::Transform& transform = GetTransform();
  transform.SetPosition(glm::mix(transform.Position(), at + offset, share));
  transform.LookAt(at + glm::vec3(0.0f, lookHeight, 0.0f));
}

}  // namespace toolkits
