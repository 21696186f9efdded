#pragma once
// The ad-free time offer on the waiting screen: the player buys ad-free time by watching a
// series of interstitials up front (4 ads for 4 minutes, 8 for an hour, 12 for half a day). The
// panel shows what is left of the ad-free clock as a running timer, plays the chosen ads one
// after another (the first at once, each next one after a tap on the next-ad button), counts an
// ad only once the SDK has called back, and at the end adds the time to the clock with a flight
// of clock icons into the timer. A series cut short by closing the panel is kept in memory and
// goes on, waiting for the tap, when the panel opens again. Outside its cohort the panel closes
// itself whenever it opens and on every cohort change.

#include <string>

#include "platform/scene/Event.h"
#include "platform/scene/Random.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Template.h"
#include "ui/NuboPanel.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

class UpfrontFSPanel : public Nuboworks::Panels::NuboPanel {
 public:
  struct Offer {
    int ads = 0;
    int seconds = 0;
    const char* rewardKey = "";
    const char* rewardEnglish = "";  // when there is no table to read
  };
  static constexpr Offer kOfferS{4, 240, "NoAds.RewardSmall", "Get +4 min"};
  static constexpr Offer kOfferM{8, 3600, "NoAds.RewardMedium", "Get +1 hour"};
  static constexpr Offer kOfferL{12, 43200, "NoAds.RewardLarge", "Get All Day!"};
  // The icons fly in this long after they appear, at random within the range.
  static constexpr float kIconDelayMin = 0.5f;
  static constexpr float kIconDelayMax = 1.0f;
  static constexpr float kIconFlightSeconds = 0.5f;
  // How far from the timer an icon appears, on each axis, in canvas units.
  static constexpr float kIconSpread = 400.0f;

  // Scene data.
  engine::Ref<engine::TextLabel> timeRemaining;
  // Its parent is punched on every count.
  engine::Ref<engine::TextLabel> adsWatched;
  engine::Ref<engine::SceneObject> buttonsRoot;
  engine::Ref<engine::SceneObject> adsWatchedRoot;
  // Up while the SDK has no interstitial ready.
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Template timeIconTemplate;
  engine::Ref<engine::TextLabel> rewardText;

  int CurrentWatchedAds() const { return currentWatchedAds; }
  int TargetWatchedAds() const { return targetWatchedAds; }
  int BonusNoAdsSeconds() const { return bonusNoAdsSeconds; }
  bool WatchNext() const { return watchNext; }
  bool InterstitialCompleted() const { return interstitialCompleted; }
  bool SeriesRunning() const { return seriesRunning; }

  // Bound to the three offer buttons: each starts a series.
  void WatchAdsS();
  void WatchAdsM();
  void WatchAdsL();
  // Bound to the next-ad button of the counter view.
  void OnNextAdClicked();
  // On every cohort change: closes the panel outside its cohort, opens it while the level waits.
  void Refresh();

  // "HH:MM:SS" of the hour of the day, the minutes and the seconds: whole days are not shown.
  static std::string TimerText(int seconds);
  // How many clock icons fly in at the end of a series of this many ads.
  static int TimeIconCount(int targetAds);

  void OnInit() override;
  void OnOpen() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Watch(const Offer& offer);
  void StartSeries();
  engine::Routine SeriesSequence();
  void CompleteSeries();
  engine::Routine Timer();
  void RefreshCounter();
  void SpawnTimeIcons();
  void ShowOfferView();
  void SubscribeToCohortChange();
  int SecondsLeft() const;
  static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);

  int currentWatchedAds = 0;
  int targetWatchedAds = 0;
  int bonusNoAdsSeconds = 0;
  bool watchNext = false;
  bool interstitialCompleted = false;
  bool seriesRunning = false;
  engine::RoutineHandle series;
  engine::RoutineHandle timer;
  engine::ScopedConnection cohortChangeEnd;
  // The icons' scatter draws on its own, so the game's shared numbers stay as they were.
  engine::RandomGenerator iconRandom{4};
};
