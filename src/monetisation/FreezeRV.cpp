/*
 * Runs a rewarded-video offer from the frame checks to the thaw. OnUpdate() times how long the
 * user has been behind and shows or hides the button; a tap starts FreezeSequence(), which turns
 * the camera, freezes the bots and opens the video. OnVideoClosed() then picks one of two
 * routines, depending on whether the video was completed. The flag buttonWasClicked is never
 * cleared, so the sequence starts at most once per component.
 */
#include "monetisation/FreezeRV.h"

#include "core/LevelManager.h"
#include "gameplay/Lane.h"
#include "gameplay/Level.h"
#include "gameplay/Switches.h"
#include "generation/LevelGenerationManager.h"
#include "monetisation/PlayerFreezeBehaviour.h"
#include "platform/camera/CameraView.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"

void FreezeRV::OnCreate() {
  if (engine::Button* found = Object().GetComponentInChildren<engine::Button>(true)) {
    button = found;
    found->Object().SetActive(false);
    // A weak handle, so a click that comes after the offer is destroyed does nothing.
    engine::Ref<FreezeRV> self(this);
    found->OnClick.Bind([self] {
      if (FreezeRV* offer = self.Get()) offer->OnButtonClicked();
    });
  }
  ShowView(false);
  // Comes after the hiding above, so the view is left inactive outside the cohort too.
  if (!SwitchOn(&ABSettings::FreezeRV)) GetScene().Destroy(Object());
}

Level* FreezeRV::PlayedLevel() const {
  Level* own = level.Get();
  if (!own || !own->LanesBuilt() || !own->UserLane()) return nullptr;
  // A level still in the scene after the next one began offers nothing.
  if (const auto* generation = LevelGenerationManager::Instance()) {
    const engine::SceneObject* current = generation->GetLevel().Get();
    if (current && current != &own->Object()) return nullptr;
  }
  return own;
}

bool FreezeRV::UserIsBehind(const Level& played) const {
  const Lane* user = played.UserLane();
  for (const auto& lane : played.Lanes()) {
    // Compares whole lane parts: a bot at part 4 leads a user at part 3, but two players within
    // the same part count as level.
    if (lane && lane.get() != user &&
        lane->CurrentPlayerLanePartIndex() > user->CurrentPlayerLanePartIndex())
      return true;
  }
  return false;
}

void FreezeRV::OnUpdate() {
  if (!level) level = Object().GetComponentInParent<Level>();
  Level* played = PlayedLevel();
  const LevelManager* manager = LevelManager::Instance();
  // The time behind is left as it stands here, so the count goes on from its old value when play
  // resumes.
  if (!played || !manager || !manager->IsPlaying()) {
    // Nothing is offered over a result screen.
    ShowButton(false);
    return;
  }
  if (UserIsBehind(*played)) {
    userBehindDuration += GetScene().GetClock().DeltaTime();
  } else {
    // One frame without a bot ahead starts the count over: after 4.9 seconds behind, the full 5
    // are needed again.
    userBehindDuration = 0.0f;
  }
  if (userBehindDuration > maxUserBehindDuration) {
    // Testing isButtonVisible limits the report to the SDK to once per appearance instead of once
    // per frame.
    if (buttonWasClicked || isButtonVisible) return;
    engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
    // Asked again on each update while the user stays behind, so the button can still appear when
    // a video becomes available later.
    if (!sdk || !sdk->IsRewardedVideoAvailable()) return;
    ShowButton(true);
    sdk->OnRewardedVideoButtonShown(kPlacement);
  } else {
    ShowButton(false);
  }
}

void FreezeRV::ShowButton(bool shown) {
  if (shown == isButtonVisible) return;
  isButtonVisible = shown;
  if (engine::Button* b = button.Get()) b->Object().SetActive(shown);
}

void FreezeRV::ShowView(bool shown) const {
  if (engine::CameraView* view = virtualCamera.Get()) view->Object().SetActive(shown);
}

void FreezeRV::OnButtonClicked() {
  if (buttonWasClicked) return;
  buttonWasClicked = true;
  ShowButton(false);
  engine::LogInfo("OnButtonClicked");
  StartRoutine(FreezeSequence());
}

void FreezeRV::SetBotsFrozen(bool frozen) const {
  // Uses the level directly, not PlayedLevel(), so a late thaw still reaches the bots after
  // another level has become the current one.
  const Level* own = level.Get();
  if (!own) return;
  const Lane* user = own->UserLane();
  for (const auto& lane : own->Lanes()) {
    if (!lane || lane.get() == user || !lane->Player()) continue;
    auto* freeze = lane->Player()->GetComponent<PlayerFreezeBehaviour>();
    if (!freeze) continue;
    if (frozen) {
      freeze->Freeze();
    } else {
      freeze->Unfreeze();
    }
  }
}

engine::Routine FreezeRV::FreezeSequence() {
  if (const Level* own = level.Get()) {
    const Lane* user = own->UserLane();
    for (const auto& lane : own->Lanes()) {
      if (!lane || lane.get() == user || !user || !lane->Player() ||
          lane->CurrentPlayerLanePartIndex() <= user->CurrentPlayerLanePartIndex())
        continue;
      if (engine::CameraView* view = virtualCamera.Get()) {
        view->SetFollow(&lane->Player()->GetTransform());
        view->SetLookAt(&lane->Player()->GetTransform());
      }
      break;
    }
  }
  ShowView(true);
  co_await engine::WaitSeconds{kLeaderViewSeconds};
  SetBotsFrozen(true);
  co_await engine::WaitSeconds{kFrozenViewSeconds};
  engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
  if (!sdk) {
    // Ends like a video closed early, so the bots do not stay frozen when there is no SDK.
    OnVideoClosed(false);
    co_return;
  }
  // The offer may be gone with its level when the video closes; the handle tells.
  engine::Ref<FreezeRV> self(this);
  sdk->ShowRewardedVideo(
      [self](bool completed) {
        if (FreezeRV* offer = self.Get()) offer->OnVideoClosed(completed);
      },
      kPlacement);
}

void FreezeRV::OnVideoClosed(bool completed) {
  if (completed) {
    // The view goes at once, while the ice lasts another freezeDuration seconds, giving the user
    // that time to play against frozen bots.
    ShowView(false);
    StartRoutine(ThawAfterReward());
  } else {
    // The thaw comes before the wait, so that the view, still open, shows it.
    SetBotsFrozen(false);
    StartRoutine(HideViewAfterThaw());
  }
}

engine::Routine FreezeRV::ThawAfterReward() {
  co_await engine::WaitSeconds{freezeDuration};
  SetBotsFrozen(false);
}

engine::Routine FreezeRV::HideViewAfterThaw() {
  co_await engine::WaitSeconds{kThawViewSeconds};
  ShowView(false);
}
