#pragma once
// Keeps a player's name label facing the screen: late every frame, after every other per-frame
// update, the label turns to the main camera's forward direction. Its controls are drawn on a
// screen canvas, so the label's rectangle is also put where the camera sees the label's point
// (and out of sight when the point is behind the camera).

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class PlayerNameUIFollower : public engine::Component {
 public:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  engine::Camera* MainCamera();

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::RectTransform> rect;
};
