#pragma once
// Over the win screen in the ball skins cohort: the points a won level adds to the ball being
// earned, counted up on its picture and bar, and a video that adds a bonus. The gain is stored
// the moment the panel opens; a ball completed here becomes the selected one. With the cohort
// off, or with every ball already unlocked, the panel closes at once.

#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class Button;
class SceneObject;
class Slider;
class TextLabel;
class UiImage;
}  // namespace engine

class BallRewardPanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data.
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::TextLabel> progressText;
  engine::Ref<engine::UiImage> skinImage;
  engine::Ref<engine::UiImage> skinShadowImage;
  engine::Ref<engine::UiImage> rvSkinImage;
  int bonusPerLevel = 20;
  float tweenTime = 0.5f;
  engine::Ref<engine::TextLabel> rvText;
  engine::Ref<engine::SceneObject> inProgress;
  engine::Ref<engine::SceneObject> newBallUnlocked;
  int maxRVBonus = 40;
  // Hidden while there is no bonus left to earn (the last ball is complete).
  engine::Ref<engine::Button> rvButton;

  int RvBonus() const { return rvBonus; }
  int CurrentProgress() const { return currentProgress; }
  int TargetProgress() const { return targetProgress; }

  // Bound to the video button.
  void OnRVClick();

  void OnOpen() override;
  void PanelUpdate() override;

 private:
  // The bonus a video would add to the target: up to the end of the ball being earned.
  int BonusFor(int target) const;
  // Stores the target and shows the ball being earned, selecting it once complete.
  void Record();
  void AddBonus();
  void ShowCount();
  void ShowBonus();
  void OnVideoClosed(bool completed);

  int rvBonus = 0;
  int currentProgress = 0;
  int targetProgress = 0;
  int completeProgress = 0;  // every ball unlocked
  bool rewardedVideoCompleted = false;
};
