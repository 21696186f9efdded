#pragma once
// The ball shop: every ball of the catalogue, unlocked, in progress or locked (with the level at
// which it will be reached at the reward of a won level), the stored progress on a bar, a video
// for a bonus, and the selected ball turning in front of its own camera. Leaving it goes back to
// the start screen and completes the level.

#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "ui/NuboPanel.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Slider;
class TextLabel;
}  // namespace engine

class BallButton;

class BallShopPanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data.
  engine::Template ballButtonTemplate;
  engine::Ref<engine::RectTransform> layoutParent;
  // Where the buttons go when the shop pages them: button i on page i / ballsPerPage; a ball past
  // the last page goes under layoutParent.
  std::vector<engine::Ref<engine::RectTransform>> pages;
  int ballsPerPage = 3;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::TextLabel> progressText;
  engine::Ref<engine::Button> rvButton;
  engine::Ref<engine::SceneObject> virtualCamera;
  engine::Ref<engine::SceneObject> ballSpawnRoot;
  int bonusRVPercent = 30;

  const std::vector<engine::Ref<BallButton>>& BallButtons() const { return ballButtons; }
  int SelectedBallIndex() const { return selectedBallIndex; }
  int Progress() const { return progress; }
  int CurrentProgress() const { return currentProgress; }
  engine::SceneObject* CurrentBallModel() const { return currentBallModel.Get(); }

  // Shows the progress p on the buttons and the bar.
  void SetProgress(int p);
  void SelectBall(int index);
  // Bound to ball button i.
  void OnClick(int index);
  void OnRVClick();
  // Bound to the close button: back to the start screen.
  void OnCloseClick();

  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  void PanelUpdate() override;

 private:
  BallButton* ButtonAt(int index) const;
  void DestroyPreview();
  void OnVideoClosed(bool completed);
  void AddBonus();

  bool rewardedVideoCompleted = false;
  bool showing = false;  // from its opening to its closing
  int selectedBallIndex = -1;
  engine::Ref<engine::SceneObject> currentBallModel;
  int progress = 0;
  int currentProgress = 0;
  std::vector<engine::Ref<BallButton>> ballButtons;
};
