/*
 * Runs the ad-for-time offer as a coroutine driven by flags. An offer button stores the target and
 * bonus and starts the series; the next-ad button and the SDK callback only set flags that the
 * coroutine waits on. When the count reaches the target, the bonus goes to the ad-free clock and
 * the view returns to the offers. A second coroutine redraws the remaining time while the panel is
 * enabled. Disabling ends both but keeps the count, target and bonus, from which the next opening
 * resumes.
 */
#include "screens/UpfrontFSPanel.h"

#include <fmt/format.h>

#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "experiments/ABTestsManager.h"
#include "monetisation/InterstitialUtility.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "screens/ScreenTexts.h"
#include "ui/LocalizationManager.h"

namespace {

bool UpfrontOn() {
  const ABSettings* settings = ABSettings::Instance();
  return settings != nullptr && settings->UpfrontFS;
}

}  // namespace

std::string UpfrontFSPanel::TimerText(int seconds) {
  // A negative time shows as zero. 3725 gives 01:02:05, and 90061, a day more than 3661, gives
  // 01:01:01.
  const int s = seconds < 0 ? 0 : seconds;
  return fmt::format("{:02}:{:02}:{:02}", s / 3600 % 24, s / 60 % 60, s % 60);
}

int UpfrontFSPanel::TimeIconCount(int targetAds) {
  if (targetAds == kOfferS.ads) return 4;
  if (targetAds == kOfferM.ads) return 20;
  // The large offer and any unknown count end here.
  return 40;
}

void UpfrontFSPanel::OnInit() {
  SetShown(buttonsRoot, true);
  SetShown(adsWatchedRoot, false);
  SetShown(loadingScreen, false);
  currentWatchedAds = 0;
  SubscribeToCohortChange();
}

void UpfrontFSPanel::SubscribeToCohortChange() {
  // Setup and every opening call this, so the check keeps one cohort change from refreshing twice.
  if (cohortChangeEnd.Connected()) return;
  ABTestsManager* cohorts = ABTestsManager::Instance();
  if (!cohorts) return;
  cohortChangeEnd = cohorts->CohortChangeEnd.Subscribe([this] { Refresh(); });
}

void UpfrontFSPanel::Refresh() {
  if (!UpfrontOn()) {
    CloseImmediately(true);
    return;
  }
  const LevelManager* level = LevelManager::Instance();
  // While a level is being played the panel stays as it is, so a cohort change does not put the
  // offer over the game.
  if (level && level->IsNotPlaying()) Open();
}

void UpfrontFSPanel::OnOpen() {
  // The cohort manager may have come after this panel.
  SubscribeToCohortChange();
  if (!UpfrontOn()) {
    CloseImmediately(true);
    return;
  }
  // A series still running keeps its own view; its waits test whether the panel is open and go on
  // by themselves.
  if (!seriesRunning) {
    if (currentWatchedAds > 0) {
      // A series cut short goes on where it stopped, but only on the player's tap.
      SetShown(loadingScreen, false);
      SetShown(buttonsRoot, false);
      SetShown(adsWatchedRoot, true);
      watchNext = false;
      // Starts the sequence directly, as StartSeries would set watchNext and play an ad without
      // the tap. Target and bonus still hold the chosen offer.
      series = StartRoutine(SeriesSequence());
    } else {
      ShowOfferView();
    }
  }
  // Ends the timer of an earlier opening, so that only one writes the label.
  StopRoutine(timer);
  timer = StartRoutine(Timer());
}

// The simulated player finds the offer through this registry.
void UpfrontFSPanel::OnEnable() {
  NuboPanel::OnEnable();
  GetScene().Registry<UpfrontFSPanel>().Add(*this);
}

void UpfrontFSPanel::OnDisable() {
  GetScene().Registry<UpfrontFSPanel>().Remove(*this);
  // The object's routines stop with it.
  seriesRunning = false;
  // With the running flag down, the next opening starts a new sequence. The watched count is left
  // alone, because a count above 0 is how that opening recognises a cut series.
  series = {};
  timer = {};
  NuboPanel::OnDisable();
}

void UpfrontFSPanel::WatchAdsS() {
  Watch(kOfferS);
}

void UpfrontFSPanel::WatchAdsM() {
  Watch(kOfferM);
}

void UpfrontFSPanel::WatchAdsL() {
  Watch(kOfferL);
}

void UpfrontFSPanel::Watch(const Offer& offer) {
  if (seriesRunning) return;  // its buttons are hidden meanwhile
  // Target and bonus are set before the series starts, as the counter and the final grant read
  // them. The count needs no reset here: it is back at 0 whenever the offers are shown.
  targetWatchedAds = offer.ads;
  bonusNoAdsSeconds = offer.seconds;
  if (engine::TextLabel* label = rewardText.Get()) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    ScreenTexts::UseLanguageFont(label);
    label->SetText(texts ? texts->GetText(offer.rewardKey) : std::string(offer.rewardEnglish));
  }
  StartSeries();
}

void UpfrontFSPanel::StartSeries() {
  SetShown(buttonsRoot, false);
  SetShown(adsWatchedRoot, true);
  RefreshCounter();
  watchNext = true;  // the first ad comes without a tap
  series = StartRoutine(SeriesSequence());
}

void UpfrontFSPanel::OnNextAdClicked() {
  // A flag and not a counter, so several taps in a row ask for one ad.
  watchNext = true;
}

engine::Routine UpfrontFSPanel::SeriesSequence() {
  seriesRunning = true;
  RefreshCounter();
  while (currentWatchedAds < targetWatchedAds) {
    // No ad starts while the panel goes: the player has left for the level.
    if (!watchNext || IsClosedOrClosing())
      co_await engine::WaitUntil{[this] { return watchNext && !IsClosedOrClosing(); }};
    // Uses up the tap, so the next round waits for a new one.
    watchNext = false;
    // A system of the scene: it lasts as long as the scene, across the waits below.
    engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
    if (!sdk) {
      engine::LogError("UpfrontFSPanel: no publisher SDK in the scene; the series is dropped");
      seriesRunning = false;
      // A count left above 0 would make the next opening resume the dropped series.
      currentWatchedAds = 0;
      ShowOfferView();
      co_return;
    }
    if (!sdk->IsInterstitialAvailable()) {
      SetShown(loadingScreen, true);
      // The panel may close while the ad loads, so being open is part of the condition and not
      // just checked beforehand.
      co_await engine::WaitUntil{
          [this, sdk] { return sdk->IsInterstitialAvailable() && !IsClosedOrClosing(); }};
      SetShown(loadingScreen, false);
    }
    // Has to be cleared before the request: if the callback ran inside the call, clearing
    // afterwards would erase it and the wait below would not end.
    interstitialCompleted = false;
    // The panel may be gone by the time the ad closes; the handle tells.
    engine::Ref<UpfrontFSPanel> self(this);
    sdk->ShowInterstitial(
        [self] {
          if (UpfrontFSPanel* panel = self.Get()) panel->interstitialCompleted = true;
        },
        true, {});
    // Skips the wait when the callback has already run.
    if (!interstitialCompleted)
      co_await engine::WaitUntil{[this] { return interstitialCompleted; }};
    // With a target of 4, the fourth ad raises the count from 3 to 4 and the loop ends without
    // another tap.
    ++currentWatchedAds;
    RefreshCounter();
  }
  seriesRunning = false;
  CompleteSeries();
}

// Reached only from the end of a full series, so a partial one grants nothing. The icons come last
// and depend on the target, which the reset of the count leaves unchanged.
void UpfrontFSPanel::CompleteSeries() {
  if (InterstitialUtility* clock = InterstitialUtility::Instance()) {
    clock->AddNoAdsTime(bonusNoAdsSeconds);
  } else {
    engine::LogError("UpfrontFSPanel: no ad-free clock in the scene; {} s not granted",
                     bonusNoAdsSeconds);
  }
  SetShown(buttonsRoot, true);
  SetShown(adsWatchedRoot, false);
  currentWatchedAds = 0;
  SpawnTimeIcons();
}

void UpfrontFSPanel::RefreshCounter() {
  engine::TextLabel* label = adsWatched.Get();
  if (!label) return;
  const LocalizationManager* texts = LocalizationManager::Instance();
  ScreenTexts::UseLanguageFont(label);
  label->SetText(texts ? texts->Format("NoAds.AdsWatched", currentWatchedAds, targetWatchedAds)
                       : fmt::format("{0}/{1} Ads Watched", currentWatchedAds, targetWatchedAds));
  if (engine::SceneObject* parent = label->Object().Parent()) {
    // Finishes a punch still under way, so the new one starts from the resting scale.
    engine::Tween::Complete(parent->GetTransform());
    engine::Tween::PunchScale(parent->GetTransform(), glm::vec3(0.2f), 0.7f, 6, 1.0f);
  }
}

void UpfrontFSPanel::SpawnTimeIcons() {
  engine::TextLabel* label = timeRemaining.Get();
  if (!label) return;
  engine::Transform& labelTransform = label->GetTransform();
  engine::Tween::Complete(labelTransform);
  // Icons wait 0.5 to 1 s and fly for 0.5 s, landing between 1 and 1.5 s; the delay of 1 s starts
  // the punch as the first can arrive.
  engine::Tween::PunchScale(labelTransform, glm::vec3(0.2f), 1.0f, 10, 1.0f).SetDelay(1.0f);
  if (!timeIconTemplate) return;

  // Icons sit on the panel's own rectangle, placed from its bottom-left corner.
  const auto* labelRect = label->Object().GetComponent<engine::RectTransform>();
  const auto* panelRect = Object().GetComponent<engine::RectTransform>();
  if (!labelRect || !panelRect) return;
  // Turns the timer's centre into an offset from the panel's corner, matching the zero anchors
  // below: centre (500, 900) and corner (100, 100) give (400, 800).
  const glm::vec2 target = labelRect->CanvasBounds().Center() - panelRect->CanvasBounds().min;
  const int count = TimeIconCount(targetWatchedAds);
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& icon = GetScene().Instantiate(timeIconTemplate, &Object());
    auto* rect = icon.GetComponent<engine::RectTransform>();
    if (!rect) rect = &icon.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    const glm::vec2 start = target + glm::vec2(iconRandom.Range(-kIconSpread, kIconSpread),
                                               iconRandom.Range(-kIconSpread, kIconSpread));
    rect->SetAnchoredPosition(start);
    const float delay = iconRandom.Range(kIconDelayMin, kIconDelayMax);
    // The tweens hold handles, since the icon may be destroyed before they end.
    const engine::Ref<engine::RectTransform> iconRect(rect);
    engine::Tween::Value(0.0f, 1.0f, kIconFlightSeconds,
                         [iconRect, start, target](float t) {
                           if (engine::RectTransform* r = iconRect.Get())
                             r->SetAnchoredPosition(start + (target - start) * t);
                         })
        .SetTarget(icon)
        .SetDelay(delay);
    const engine::Ref<engine::SceneObject> iconRef(icon);
    // Shares its delay and duration with the flight, so the icon has shrunk to a fifth on arrival
    // and is then destroyed.
    engine::Tween::Scale(icon.GetTransform(), 0.2f, kIconFlightSeconds)
        .SetDelay(delay)
        .OnComplete([iconRef] {
          if (engine::SceneObject* gone = iconRef.Get()) gone->GetScene().Destroy(*gone);
        });
  }
}

engine::Routine UpfrontFSPanel::Timer() {
  while (true) {
    const int shown = SecondsLeft();
    if (engine::TextLabel* label = timeRemaining.Get()) label->SetText(TimerText(shown));
    // Compares for any difference, not just a decrease, so time added by a finished series shows
    // too. The label is written only when the second changes.
    co_await engine::WaitUntil{[this, shown] { return SecondsLeft() != shown; }};
  }
}

int UpfrontFSPanel::SecondsLeft() const {
  InterstitialUtility* clock = InterstitialUtility::Instance();
  // Without a clock the timer stands at 00:00:00.
  return clock ? clock->SecondsRemaining() : 0;
}

void UpfrontFSPanel::ShowOfferView() {
  SetShown(buttonsRoot, true);
  SetShown(adsWatchedRoot, false);
  // A series stopped while waiting for an ad never gets to hide the loading screen itself.
  SetShown(loadingScreen, false);
}

void UpfrontFSPanel::SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  // Unset scene references are skipped, so each view change works with whatever parts exist.
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
