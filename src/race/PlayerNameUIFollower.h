#pragma once
// Keeps a player's name label facing the screen: late every frame, after every other per-frame
// update, the label turns to the main camera's forward direction. Its controls are drawn on a
// screen canvas, so the label's rectangle is also put where the camera sees the label's point,
// moved in as far as needed to keep the whole label (flag and text) a margin inside the screen
// and below the score's band at the top, and out of sight when the point is behind the camera.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRect.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class PlayerNameUIFollower : public engine::Component {
 public:
  // Canvas units kept free between a label and the screen's edge.
  static constexpr float kEdgeMargin = 16.0f;
  // The top of the screen, as a share of its height, where the score and the level bar sit: a
  // label is kept below it, so a high jump does not put a name over the score's digits.
  static constexpr float kTopBand = 0.21f;

  // What the label draws, in canvas units: its rectangle, the controls below it and its text
  // where the text runs over the rectangle.
  static engine::UiRect DrawnBounds(const engine::RectTransform& label);

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  engine::Camera* MainCamera();

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::RectTransform> rect;
};
