#pragma once
// One ball of the shop: its picture (filled as far as the ball is earned), the lock or the
// in-progress lock over it, the level at which it will be reached, and a frame when selected.

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Button;
class SceneObject;
class TextLabel;
class UiImage;
}  // namespace engine

class BallButton : public engine::Component {
 public:
  static constexpr float kPunch = 0.3f;
  static constexpr float kPunchSeconds = 1.0f;
  static constexpr int kPunchVibrato = 4;

  // Scene data.
  engine::Ref<engine::UiImage> skinImage;
  engine::Ref<engine::UiImage> skinShadowImage;
  engine::Ref<engine::SceneObject> selected;
  engine::Ref<engine::SceneObject> locked;
  engine::Ref<engine::SceneObject> inProgressLock;
  engine::Ref<engine::TextLabel> levelText;
  engine::Ref<engine::TextLabel> smallLevelText;

  bool IsSelected() const { return isSelected; }
  bool IsUnlocked() const { return isUnlocked; }
  // Found on the same object when created.
  engine::Button* Button() const { return button.Get(); }

  void Init(const engine::Sprite& sprite);
  void Select();
  void Unselect();
  void Unlock();
  // The share (0..1) of the ball earned so far.
  void SetProgress(float progress);
  void SetLevel(int level);
  // A locked ball shakes its lock when tapped.
  void PunchScale();

  void OnCreate() override;

 private:
  engine::Ref<engine::Button> button;
  bool isSelected = false;
  bool isUnlocked = false;
  engine::TweenHandle lockedPunch;
  engine::TweenHandle inProgressPunch;
};
