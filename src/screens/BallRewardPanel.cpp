/*
 * Adds a won level's points to the stored ball progress and animates the gain. OnOpen fixes and
 * stores the target at once; PanelUpdate then only moves the shown count towards it. A watched
 * video raises the target by the offered bonus, and the same count-up continues from where it
 * stands. Every change of the target goes through Record, which keeps the store, the pictures and
 * the selected ball in step.
 */
#include "screens/BallRewardPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/BallUtility.h"
#include "gameplay/Switches.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/BallProgress.h"
#include "ui/LocalizationManager.h"

namespace {

// The fallback is parsed at run time and needs a {0} placeholder, which takes the value.
std::string RewardText(const char* key, int value, const char* fallback) {
  const LocalizationManager* words = LocalizationManager::Instance();
  return words ? words->Format(key, value) : fmt::format(fmt::runtime(fallback), value);
}

void ShowRewardPart(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void BallRewardPanel::OnOpen() {
  BallUtility* balls = BallUtility::Instance();
  completeProgress =
      BallProgress::Complete(balls ? static_cast<int>(balls->BallInfos().size()) : 0);
  const int a = BallProgress::Read(GetScene());
  // Nothing to earn outside the cohort, or once the last ball is unlocked.
  if (!SwitchOn(&ABSettings::BallSkins) || !balls || a >= completeProgress) {
    CloseImmediately(true);
    return;
  }
  targetProgress = a;
  // Starts one point past the stored value so that the count belongs to the ball now being earned:
  // at 100 stored points it shows 1% of the next ball, not 100% of the last one.
  currentProgress = a + 1;
  // The gain stops at the end of the current ball, so one win never spreads over two balls. With
  // 90 stored and 20 per level, b is 10 and the target 100.
  const int b = std::min(bonusPerLevel, 100 - a % 100);
  targetProgress = a + b;
  rvBonus = BonusFor(targetProgress);
  ShowBonus();
  Record();
  ShowCount();
  // Needs ShowCount to have run, as it copies the fill just given to the earned picture. The bonus
  // part is added when the count-up ends.
  if (engine::UiImage* preview = rvSkinImage.Get()) {
    const engine::UiImage* earned = skinImage.Get();
    preview->SetFillAmount(earned ? earned->FillAmount() : 0.0f);
  }
  engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
  if (sdk && rvBonus > 0 && sdk->IsRewardedVideoAvailable())
    sdk->OnRewardedVideoButtonShown(BallProgress::RV_TYPE);
}

// The complete progress is a multiple of 100 and the bonus stops at the next such multiple, so the
// total can't pass the last ball. With a maximum of 40, a target of 140 offers 40 and a target of
// 180 offers 20.
int BallRewardPanel::BonusFor(int target) const {
  if (target >= completeProgress) return 0;
  return std::min(maxRVBonus, 100 - target % 100);
}

void BallRewardPanel::ShowBonus() {
  if (engine::TextLabel* label = rvText.Get())
    label->SetText(RewardText("Shop.Bonus", rvBonus, "+{0}%"));
  if (engine::Button* button = rvButton.Get()) button->Object().SetActive(rvBonus > 0);
}

void BallRewardPanel::Record() {
  BallProgress::Write(GetScene(), targetProgress);
  // Ball 0 is free, so points 1 to 100 belong to ball 1 and 101 to 200 to ball 2. Subtracting 1
  // keeps a target of exactly 100 on ball 1, the one just completed.
  const int k = (targetProgress - 1) / 100 + 1;
  BallUtility* balls = BallUtility::Instance();
  if (const BallInfo* ball = balls ? balls->GetBallInfo(k) : nullptr) {
    for (const auto* image : {&skinImage, &skinShadowImage, &rvSkinImage}) {
      if (engine::UiImage* i = image->Get()) i->SetSprite(ball->Sprite);
    }
  }
  const bool complete = targetProgress % 100 == 0;
  ShowRewardPart(inProgress, !complete);
  ShowRewardPart(newBallUnlocked, complete);
  if (complete && balls) balls->SetSelectedBallIndex(k);
}

void BallRewardPanel::ShowCount() {
  // A multiple of 100 shows as a full ball, not an empty one.
  const int q = (currentProgress - 1) % 100 + 1;
  const float fill = static_cast<float>(q) / 100.0f;
  if (engine::Slider* slider = progressSlider.Get()) slider->SetValueWithoutNotify(fill);
  if (engine::UiImage* image = skinImage.Get()) image->SetFillAmount(fill);
  if (engine::TextLabel* label = progressText.Get())
    label->SetText(RewardText("Generic.Percent", q, "{0}%"));
}

void BallRewardPanel::PanelUpdate() {
  if (currentProgress < targetProgress) {
    // Rounded up so that a short frame still advances: 20 points over 0.5 s give 0.64 in a 16 ms
    // frame, which becomes 1. The lower bound on tweenTime avoids a division by zero.
    const float step = std::ceil(GetScene().GetClock().DeltaTime() *
                                 static_cast<float>(bonusPerLevel) / std::max(tweenTime, 1e-3f));
    currentProgress = std::min(currentProgress + static_cast<int>(step), targetProgress);
    ShowCount();
    if (currentProgress == targetProgress) {
      engine::UiImage* preview = rvSkinImage.Get();
      const engine::UiImage* earned = skinImage.Get();
      // Previews where the video would bring the ball: at a target of 40 with a bonus of 40 the
      // fill is 0.8.
      if (preview && earned)
        preview->SetFillAmount(earned->FillAmount() + static_cast<float>(rvBonus) / 100.0f);
    }
  }
  if (rewardedVideoCompleted) {
    rewardedVideoCompleted = false;
    AddBonus();
  }
}

void BallRewardPanel::AddBonus() {
  // The order matters: the offered bonus is spent first, and the next offer is worked out from the
  // raised target.
  targetProgress += rvBonus;
  rvBonus = BonusFor(targetProgress);
  ShowBonus();
  Record();
}

void BallRewardPanel::OnRVClick() {
  engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
  if (!sdk || !sdk->IsRewardedVideoAvailable() || rvBonus <= 0) return;
  // The video may outlast the panel, so the callback holds a reference it checks instead of the
  // bare pointer.
  engine::Ref<BallRewardPanel> self(this);
  sdk->ShowRewardedVideo(
      [self](bool completed) {
        if (BallRewardPanel* panel = self.Get()) panel->OnVideoClosed(completed);
      },
      BallProgress::RV_TYPE);
}

void BallRewardPanel::OnVideoClosed(bool completed) {
  if (!completed) return;
  // A panel closed while the video played still gives what was watched for.
  if (IsOpenedOrOpening()) {
    // Only flagged here; the next PanelUpdate takes the flag and adds the bonus.
    rewardedVideoCompleted = true;
  } else {
    AddBonus();
  }
}
