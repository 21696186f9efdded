/*
 * Builds one button per catalogue ball and keeps the buttons, bar and 3D preview in line with the
 * stored progress and selection. The buttons are made once in OnInit; each opening rereads the
 * store, since the reward panel writes it too. Two counters drive the display: progress is the
 * value earned, currentProgress the value shown, and PanelUpdate moves the second up to the first.
 * The showing flag limits the preview and the work of OnClose to a shop that was really opened.
 */
#include "screens/BallShopPanel.h"

#include <algorithm>
#include <cmath>

#include "core/LevelManager.h"
#include "gameplay/BallUtility.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "screens/BallButton.h"
#include "screens/BallProgress.h"
#include "screens/StartPanel.h"
#include "ui/LocalizationManager.h"
#include "ui/PanelManager.h"

namespace {

std::string PercentText(int percent) {
  const LocalizationManager* words = LocalizationManager::Instance();
  return words ? words->Format("Generic.Percent", percent) : std::to_string(percent) + "%";
}

}  // namespace

// Returns null outside the list, which lets callers ask for the ball after the last one or for a
// selection not made yet.
BallButton* BallShopPanel::ButtonAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= ballButtons.size()) return nullptr;
  return ballButtons[static_cast<std::size_t>(index)].Get();
}

void BallShopPanel::OnInit() {
  engine::Ref<BallShopPanel> self(this);
  if (engine::Button* button = rvButton.Get()) {
    button->OnClick.Bind([self] {
      if (BallShopPanel* shop = self.Get()) shop->OnRVClick();
    });
  }
  progress = BallProgress::Read(GetScene());
  BallUtility* balls = BallUtility::Instance();
  if (!balls) {
    engine::LogWarning("ball shop: no ball utility in the scene; the shop stays empty");
    return;
  }
  const int count = static_cast<int>(balls->BallInfos().size());
  for (int i = 0; i < count; ++i) {
    // With 9 balls per page, balls 0 to 8 go to page 0 and ball 9 to page 1. A page size below 1
    // counts as 1, which avoids a division by zero; a ball without a page goes under layoutParent.
    const std::size_t page = static_cast<std::size_t>(i / std::max(ballsPerPage, 1));
    engine::RectTransform* parent =
        page < pages.size() && pages[page].Get() ? pages[page].Get() : layoutParent.Get();
    engine::SceneObject& object =
        GetScene().Instantiate(ballButtonTemplate, parent ? &parent->Object() : nullptr);
    auto* ball = object.GetComponent<BallButton>();
    if (!ball) {
      engine::LogWarning("ball shop: the button template has no ball button; the shop stays empty");
      GetScene().Destroy(object);
      return;
    }
    ball->Init(balls->GetBallInfo(i)->Sprite);
    if (auto* button = object.GetComponent<engine::Button>()) {
      button->OnClick.Bind([self, i] {
        if (BallShopPanel* shop = self.Get()) shop->OnClick(i);
      });
    }
    // Each pass appends one button or ends the setup, so a position in ballButtons is also the
    // ball's catalogue index, on which OnClick and SelectBall rely.
    ballButtons.emplace_back(ball);
  }
  SetProgress(progress);
  SelectBall(balls->SelectedBallIndex());
}

// Takes the value to show, which during a count-up lags behind the stored one. It can run every
// frame, so a ball unlocks at the moment the bar passes its multiple of 100.
void BallShopPanel::SetProgress(int p) {
  const int count = static_cast<int>(ballButtons.size());
  const int unlocked = p / 100;
  for (int i = 0; i <= std::min(unlocked, count - 1); ++i) {
    if (BallButton* ball = ButtonAt(i)) ball->Unlock();
  }
  const LevelManager* levels = LevelManager::Instance();
  // Level at which the next ball is expected, at 20 points a level; each further ball takes 100
  // points, hence 5 more levels. At level 10 with 240 points, balls 0 to 2 are unlocked, ball 3
  // shows 10 + 60 / 20 = 13 and ball 4 shows 18.
  int level = (levels ? levels->Level() : 1) + (100 - p % 100) / 20;
  for (int i = unlocked + 1; i < count; ++i) {
    if (BallButton* ball = ButtonAt(i)) ball->SetLevel(level);
    level += 5;
  }
  // Once every ball is unlocked the bar stays full and there is nothing left to earn.
  const bool allUnlocked = unlocked + 1 >= count;
  const int percent = allUnlocked ? 100 : p % 100;
  // Past the last ball ButtonAt gives null, so a complete catalogue has no ball in progress.
  if (BallButton* next = ButtonAt(unlocked + 1))
    next->SetProgress(static_cast<float>(percent) / 100.0f);
  if (engine::Slider* slider = progressSlider.Get())
    slider->SetValueWithoutNotify(static_cast<float>(percent) / 100.0f);
  if (engine::TextLabel* label = progressText.Get()) label->SetText(PercentText(percent));
  if (engine::Button* button = rvButton.Get()) button->Object().SetActive(!allUnlocked);
}

// An index without a catalogue entry is refused. Selecting the current ball again skips the change
// but may still create the preview, as happens when the shop is reopened with the same ball.
void BallShopPanel::SelectBall(int index) {
  BallUtility* balls = BallUtility::Instance();
  if (!balls || !balls->GetBallInfo(index)) return;
  if (index != selectedBallIndex) {
    if (BallButton* previous = ButtonAt(selectedBallIndex)) previous->Unselect();
    selectedBallIndex = index;
    balls->SetSelectedBallIndex(index);
    // Also empties the reference, so that the test below makes a model of the new ball while the
    // shop is showing.
    DestroyPreview();
    if (BallButton* ball = ButtonAt(index)) ball->Select();
  }
  // The preview lives while the shop is open: made at the first opening, not when the shop is
  // set up, so that the world holds no extra ball before anyone visits the shop.
  if (!currentBallModel && showing) {
    engine::SceneObject* root = ballSpawnRoot.Get();
    currentBallModel = GetScene().Instantiate(balls->GetBallInfo(index)->Template, root);
  }
}

void BallShopPanel::OnClick(int index) {
  BallButton* ball = ButtonAt(index);
  if (!ball) return;
  if (ball->IsUnlocked()) {
    SelectBall(index);
  } else {
    ball->PunchScale();
  }
}

void BallShopPanel::OnRVClick() {
  engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
  if (!sdk || !sdk->IsRewardedVideoAvailable()) return;
  // The callback can come after the shop is gone, so it goes through a reference that is checked
  // on arrival.
  engine::Ref<BallShopPanel> self(this);
  sdk->ShowRewardedVideo(
      [self](bool completed) {
        if (BallShopPanel* shop = self.Get()) shop->OnVideoClosed(completed);
      },
      BallProgress::RV_TYPE);
}

void BallShopPanel::OnVideoClosed(bool completed) {
  if (!completed) return;
  // A shop closed while the video played still gives what was watched for.
  if (IsOpenedOrOpening()) {
    // Left for PanelUpdate, which adds the bonus and begins the count-up in the same frame.
    rewardedVideoCompleted = true;
  } else {
    AddBonus();
  }
}

void BallShopPanel::AddBonus() {
  const BallUtility* balls = BallUtility::Instance();
  const int complete =
      BallProgress::Complete(balls ? static_cast<int>(balls->BallInfos().size()) : 0);
  // The bonus never runs past the last ball: there is nothing beyond it to earn.
  progress = std::max(progress, std::min(progress + bonusRVPercent, complete));
  BallProgress::Write(GetScene(), progress);
}

void BallShopPanel::OnCloseClick() {
  Close();
}

void BallShopPanel::OnOpen() {
  // Must precede SelectBall, which creates the preview only while this is set.
  showing = true;
  if (engine::SceneObject* camera = virtualCamera.Get()) camera->SetActive(true);
  progress = BallProgress::Read(GetScene());
  SetProgress(progress);
  // Starting level with progress shows the stored value at once; only a bonus earned in the open
  // shop is counted up.
  currentProgress = progress;
  if (BallUtility* balls = BallUtility::Instance()) SelectBall(balls->SelectedBallIndex());
  engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
  const engine::Button* button = rvButton.Get();
  // Depends on the SetProgress call above, which hides the button once every ball is unlocked; a
  // hidden button is not reported as shown.
  if (sdk && button && button->Object().ActiveSelf() && sdk->IsRewardedVideoAvailable())
    sdk->OnRewardedVideoButtonShown(BallProgress::RV_TYPE);
}

void BallShopPanel::OnClose() {
  // The panels are all closed when the game starts: only leaving an opened shop goes anywhere.
  if (!showing) return;
  // Cleared before the start panel opens, so a further OnClose does nothing until the shop is
  // opened again.
  showing = false;
  if (engine::SceneObject* camera = virtualCamera.Get()) camera->SetActive(false);
  Nuboworks::Panels::PanelManager::Open<StartPanel>();
  if (LevelManager* levels = LevelManager::Instance()) levels->CompleteLevel();
  DestroyPreview();
}

void BallShopPanel::PanelUpdate() {
  if (rewardedVideoCompleted) {
    rewardedVideoCompleted = false;
    AddBonus();
  }
  if (currentProgress < progress) {
    // Twice the bonus per second, so a full bonus takes about half a second. Rounding up moves the
    // count by at least one point in any frame of nonzero length.
    const float step =
        std::ceil(GetScene().GetClock().DeltaTime() * static_cast<float>(bonusRVPercent) * 2.0f);
    currentProgress = std::min(currentProgress + static_cast<int>(step), progress);
    SetProgress(currentProgress);
  }
}

void BallShopPanel::DestroyPreview() {
  if (engine::SceneObject* model = currentBallModel.Get()) GetScene().Destroy(*model);
  // Cleared here so that SelectBall sees no model and can create the next one.
  currentBallModel.Reset();
}
