#pragma once
// The publisher's SDK, played locally: cohort assignment, interstitial and rewarded ads with
// pacing, banner, privacy prompts, cross-promotion and game reports. It behaves as the real one
// does on a phone, but everything it would send goes to an events file in the data folder.
//
// Installed on a scene as a system and reached through it:
//   engine::PublisherSdk::Install(scene, config);
//   if (auto* sdk = engine::PublisherSdk::Of(GetScene())) sdk->OnGameStarted("3");
//
// Cohorts: the list and the weights come from the assets (CohortCatalogue.h). A new install is
// assigned one by weight, drawn from a generator seeded with the scene's seed, and keeps it in
// the SDK's own file (SdkStateFile.h) across runs; SetPlayerCohort changes and keeps it. A
// development override plays another offered cohort for one run without storing it.
//
// Ads: each kind is ready a few seconds after the start and again a few seconds after each show.
// A shown ad covers the game for a few seconds of real time (headless: the virtual clock); the
// game is paused meanwhile (time scale 0) and its time scale is given back when the ad closes.
//
// Callbacks run on the game thread during a frame (the SDK's turn in the input step), never
// inside the call that asked for them, except that CloseAd() closes the ad at once. A callback
// still waiting when the scene goes is dropped, as on a phone when the game is killed.
//
// What the SDK shows on screen (the ad's cover, the banner, the cross-promotion tile and the
// privacy dialogs) is drawn by its overlay (SdkOverlay.h), which follows the state read here.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Event.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/CohortCatalogue.h"
#include "platform/sdk/InterstitialPacing.h"
#include "platform/sdk/SdkEventLog.h"
#include "platform/sdk/SdkStateFile.h"

namespace engine {

struct PublisherSdkConfig {
  // Where the SDK's own file and the events file go; empty keeps everything in memory.
  std::filesystem::path dataDir;
  // Development: play this cohort for the run (stored assignment untouched). An unknown name is
  // reported with one log line and ignored.
  std::string cohortOverride;
  std::string cohortsResource = "sdk/Cohorts";
  // Real seconds an ad covers the game when watched to the end.
  double interstitialSeconds = 3;
  double rewardedSeconds = 5;
  // Real seconds until each kind is ready, after the start and after each show.
  double interstitialLoadSeconds = 2;
  double rewardedLoadSeconds = 3;
  // Whether the privacy rules of the player's region ask for consent.
  bool privacyApplies = true;
  // The pacing until the game sets its own.
  InterstitialConditions conditions;
};

enum class AdKind { Interstitial, RewardedVideo };

// What covers the game while an ad shows (for the window's placeholder).
struct ShowingAd {
  AdKind kind = AdKind::Interstitial;
  std::string placement;
  double secondsLeft = 0;
};

class PublisherSdk final : public SceneSystem {
 public:
  static constexpr std::string_view kStateFileName = "publisher-sdk.json";
  static constexpr std::string_view kEventsFileName = "publisher-sdk-events.jsonl";

  // Adds the SDK to the scene; a second install keeps the first (with a log line).
  static PublisherSdk& Install(Scene& scene, PublisherSdkConfig config);
  static PublisherSdk* Of(const Scene& scene);
  // The current scene's SDK; nullptr when there is none.
  static PublisherSdk* Current();

  // Use Install. The scene outlives its systems.
  PublisherSdk(Scene& scene, PublisherSdkConfig config);

  // Cohorts.
  std::vector<std::string> GetAbTests() const { return catalogue_.Names(); }
  const std::string& GetPlayerCohort() const { return cohort_; }
  // Changes the cohort and keeps it across runs. A cohort that is not offered is refused with a
  // log line.
  void SetPlayerCohort(std::string_view cohort);

  // Interstitials. The callback runs once, when a shown ad has closed; a refused request (not
  // ready, another ad showing, or, unless ignored, the pacing) never calls it.
  bool IsInterstitialAvailable() const;
  void ShowInterstitial(std::function<void()> onClosed = {}, bool ignoreConditions = false,
                        std::string_view placement = {});
  void SetInterstitialAdsDisplayConditions(int delayInSecondsBeforeFirstInterstitialAd,
                                           int delayInSecondsBetweenInterstitialAds,
                                           int maxGamesBetweenInterstitialAds,
                                           int delayInSecondsBetweenRewardedVideoAndInterstitial);
  const InterstitialConditions& InterstitialAdsDisplayConditions() const {
    return pacing_.Conditions();
  }

  // Rewarded videos. The callback runs exactly once: true only when the video was watched to
  // its end; false when it was closed early or could not be shown.
  bool IsRewardedVideoAvailable() const;
  void OnRewardedVideoButtonShown(std::string_view placement);
  void ShowRewardedVideo(std::function<void(bool completed)> onClosed, std::string_view placement);

  // The ad covering the game, if any.
  bool Showing() const { return ad_.has_value(); }
  std::optional<ShowingAd> CurrentAd() const;
  // The viewer closes the ad now (its close button): a rewarded video closed before its end
  // rewards nothing.
  void CloseAd();

  // Banner and cross-promotion.
  void ShowBanner();
  void HideBanner();
  bool BannerShown() const { return bannerShown_; }
  void ShowCrossPromo();
  void HideCrossPromo();
  bool CrossPromoShown() const { return crossPromoShown_; }

  // Privacy. The consent prompt shows once per install, where privacy rules apply, and stays
  // open until the player accepts it.
  void ShowGDPRBanner();
  void RequestGdprApplicability(std::function<void(bool applicable)> onAnswer);
  // Opens the privacy settings view (over the prompt, if that is open).
  void ShowGDPRSettings();
  bool PrivacyPromptOpen() const { return privacyPromptOpen_; }
  bool PrivacySettingsOpen() const { return privacySettingsOpen_; }
  // The prompt's Accept: closes it and keeps the answer across runs.
  void AcceptPrivacyPrompt();
  void ClosePrivacySettings();
  // Whether the player has accepted the prompt on this install.
  bool PrivacyAccepted() const { return stored_.privacyAccepted; }

  // Raised at once whenever what the SDK shows changes (an ad shown or closed, the banner, the
  // cross-promotion, a privacy view opened or closed).
  Event<> Changed;

  // Game reports.
  void OnGameStarted(std::string_view levelNumber);
  void OnGameFinished(bool levelComplete, float score, std::string_view levelNumber);

  // Seconds of real time since the SDK started.
  double SessionSeconds() const;
  const std::filesystem::path& EventsFile() const { return events_.File(); }

  // The SDK's turn in the frame: the ad's screen sits over the game and takes the input step;
  // its clock is checked and waiting callbacks run here.
  void DeliverInput() override;

 private:
  struct ActiveAd {
    AdKind kind;
    std::string placement;
    double shownAt;
    double endsAt;
    float gameTimeScale;
    std::function<void()> onInterstitialClosed;
    std::function<void(bool)> onRewardedClosed;
  };

  void AssignCohort();
  void StartAd(ActiveAd ad);
  void FinishAd(bool watchedToEnd);
  void Later(std::function<void()> callback) { pending_.push_back(std::move(callback)); }
  void Report(std::string_view event,
              nlohmann::ordered_json fields = nlohmann::ordered_json::object());

  Scene& scene_;
  PublisherSdkConfig config_;
  double startedAt_;
  CohortCatalogue catalogue_;
  SdkStateFile stateFile_;
  SdkEventLog events_;
  RandomGenerator random_;
  SdkState stored_;
  std::string cohort_;  // this run's: the stored one or the override
  InterstitialPacing pacing_;
  double interstitialReadyAt_;
  double rewardedReadyAt_;
  std::optional<ActiveAd> ad_;
  std::vector<std::function<void()>> pending_;
  bool bannerShown_ = false;
  bool crossPromoShown_ = false;
  bool privacyPromptOpen_ = false;
  bool privacySettingsOpen_ = false;
};

}  // namespace engine
