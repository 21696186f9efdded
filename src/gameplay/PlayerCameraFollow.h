#pragma once
// A camera anchor that follows the user's player and smooths out its bounces: late every frame it
// takes the player's x and z, follows it down at once, and trails it upward only once the player
// is more than yOffset above it, so the camera does not bob with every bounce.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class PlayerCameraFollow : public engine::Component {
 public:
  static constexpr float kDefaultYOffset = 3.0f;

  float YOffset() const { return yOffset; }
  void SetYOffset(float value) { yOffset = value; }
  // The user's player; found at the end of the anchor's first frame. Valid within the call.
  engine::Transform* Target() const;
  void SetTarget(engine::Transform* transform);

  // The anchor's height for a target at `targetY`: the band [anchor, anchor + yOffset] holds it.
  static float FollowHeight(float anchorY, float targetY, float yOffset);

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  engine::Routine FindTargetAtEndOfFirstFrame();

  float yOffset = kDefaultYOffset;
  engine::Ref<engine::SceneObject> target;
};
