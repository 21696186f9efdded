/*
 * Plays ads, prompts and reports against the scene's real-time clock. One slot, ad_, holds the ad
 * on screen whatever its kind: StartAd fills it, and FinishAd empties it when DeliverInput finds
 * its time up or CloseAd is called. Answers that need no ad wait in pending_ until DeliverInput
 * runs them. Methods update their state before raising Changed, so listeners read the new state,
 * and Report writes the events to the log.
 */
#include "platform/sdk/PublisherSdk.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace engine {
namespace {

// Slack for time comparisons, so that a clock sum a rounding error short of a limit still counts
// as having reached it.
constexpr double kEpsilon = 1e-9;

const char* KindName(AdKind kind) {
  return kind == AdKind::Interstitial ? "interstitial" : "rewarded_video";
}

// Names from the command line go into log lines; control bytes must not break them.
std::string Printable(std::string_view text) {
  // Cuts by bytes, which also keeps a very long argument from flooding the log.
  std::string result(text.substr(0, 100));
  for (char& c : result) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return result;
}

// The file's place in the data folder, which is made when missing.
std::filesystem::path InDataDir(const std::filesystem::path& dir, std::string_view name) {
  // An empty folder gives an empty path, not a bare file name that would land in the working
  // directory. A failure to make the folder does not throw; the path is returned all the same.
  if (dir.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir / name;
}

}  // namespace

// On a second install the new config is dropped, not merged into the first.
PublisherSdk& PublisherSdk::Install(Scene& scene, PublisherSdkConfig config) {
  if (PublisherSdk* existing = Of(scene)) {
    LogWarning("publisher sdk: already installed on this scene; keeping the first");
    return *existing;
  }
  return scene.AddSystem<PublisherSdk>(scene, std::move(config));
}

PublisherSdk* PublisherSdk::Of(const Scene& scene) {
  return scene.GetSystem<PublisherSdk>();
}

PublisherSdk* PublisherSdk::Current() {
  const Scene* scene = Scene::Current();
  return scene ? Of(*scene) : nullptr;
}

// Members are initialised in the order the class declares them: config_ must stay ahead of the
// catalogue, the files and the ready times, which read it after the parameter has been moved from.
PublisherSdk::PublisherSdk(Scene& scene, PublisherSdkConfig config)
    : scene_(scene),
      config_(std::move(config)),
      startedAt_(scene.GetClock().RealTime()),
      catalogue_(CohortCatalogue::Load(scene.Assets(), config_.cohortsResource)),
      stateFile_(InDataDir(config_.dataDir, kStateFileName)),
      events_(InDataDir(config_.dataDir, kEventsFileName)),
      random_(scene.Seed()),
      interstitialReadyAt_(config_.interstitialLoadSeconds),
      rewardedReadyAt_(config_.rewardedLoadSeconds) {
  pacing_.SetConditions(config_.conditions);
  // Last, because it needs the catalogue, the state file and the generator, and its report needs
  // the start time and the event log.
  AssignCohort();
}

void PublisherSdk::AssignCohort() {
  stored_ = stateFile_.Load();
  const char* assignment = "kept";
  // The generator is drawn from only when a cohort must be assigned, so a kept one costs no draw.
  if (stored_.cohort.empty() || !catalogue_.Offers(stored_.cohort)) {
    if (!stored_.cohort.empty()) {
      LogWarning("publisher sdk: the stored cohort '{}' is no longer offered; assigning afresh",
                 Printable(stored_.cohort));
    }
    stored_.cohort = catalogue_.Pick(random_);
    assignment = "new";
    stateFile_.Save(stored_);
  }
  cohort_ = stored_.cohort;
  const std::string& wanted = config_.cohortOverride;
  if (!wanted.empty()) {
    if (catalogue_.Offers(wanted)) {
      // Only cohort_ changes. stored_ keeps the real assignment, so later saves, such as those of
      // the privacy answers, do not write the override to the file.
      cohort_ = wanted;
      assignment = "override";
    } else {
      LogWarning("publisher sdk: cohort override '{}' is not offered; ignored, playing '{}'",
                 Printable(wanted), cohort_);
    }
  }
  LogInfo("publisher sdk: cohort {} ({})", cohort_, assignment);
  Report("session_started", {{"cohort", cohort_}, {"assignment", assignment}});
}

// Also replaces an override for the rest of the run, since both the played and the stored cohort
// are set.
void PublisherSdk::SetPlayerCohort(std::string_view cohort) {
  if (!catalogue_.Offers(cohort)) {
    LogWarning("publisher sdk: cohort '{}' is not offered; keeping '{}'", Printable(cohort),
               cohort_);
    return;
  }
  cohort_ = std::string(cohort);
  stored_.cohort = cohort_;
  stateFile_.Save(stored_);
  Report("cohort_set", {{"cohort", cohort_}});
}

double PublisherSdk::SessionSeconds() const {
  return scene_.GetClock().RealTime() - startedAt_;
}

// ---- interstitials ----

bool PublisherSdk::IsInterstitialAvailable() const {
  return !ad_ && SessionSeconds() + kEpsilon >= interstitialReadyAt_;
}

void PublisherSdk::ShowInterstitial(std::function<void()> onClosed, bool ignoreConditions,
                                    std::string_view placement) {
  const double now = SessionSeconds();
  std::optional<std::string> refusal;
  // Asked before readiness, which is also false while an ad shows, so that the report gives the
  // true reason. Ignoring the conditions skips only the pacing, never these two checks.
  if (ad_) {
    refusal = "another ad is showing";
  } else if (!IsInterstitialAvailable()) {
    refusal = "none ready";
  } else if (!ignoreConditions) {
    refusal = pacing_.Refusal(now);
  }
  if (refusal) {
    Report(
        "interstitial_refused",
        {{"placement", placement}, {"ignore_conditions", ignoreConditions}, {"reason", *refusal}});
    return;
  }
  // The 1.0f is overwritten in StartAd with the clock's scale at that moment.
  StartAd({AdKind::Interstitial,
           std::string(placement),
           now,
           now + config_.interstitialSeconds,
           1.0f,
           std::move(onClosed),
           {}});
}

void PublisherSdk::SetInterstitialAdsDisplayConditions(
    int delayInSecondsBeforeFirstInterstitialAd, int delayInSecondsBetweenInterstitialAds,
    int maxGamesBetweenInterstitialAds, int delayInSecondsBetweenRewardedVideoAndInterstitial) {
  // Filled by position: four ints in the order of the struct's fields, so a swap would compile
  // unnoticed.
  const InterstitialConditions c{
      delayInSecondsBeforeFirstInterstitialAd, delayInSecondsBetweenInterstitialAds,
      maxGamesBetweenInterstitialAds, delayInSecondsBetweenRewardedVideoAndInterstitial};
  pacing_.SetConditions(c);
  Report("interstitial_conditions", {{"delay_before_first", c.delayBeforeFirst},
                                     {"delay_between", c.delayBetween},
                                     {"max_games_between", c.maxGamesBetween},
                                     {"delay_after_rewarded", c.delayAfterRewarded}});
}

// ---- rewarded videos ----

bool PublisherSdk::IsRewardedVideoAvailable() const {
  return !ad_ && SessionSeconds() + kEpsilon >= rewardedReadyAt_;
}

void PublisherSdk::OnRewardedVideoButtonShown(std::string_view placement) {
  Report("rewarded_button_shown", {{"placement", placement}});
}

void PublisherSdk::ShowRewardedVideo(std::function<void(bool)> onClosed,
                                     std::string_view placement) {
  if (!IsRewardedVideoAvailable()) {
    Report("rewarded_video_refused",
           {{"placement", placement}, {"reason", ad_ ? "another ad is showing" : "none ready"}});
    // Unlike a refused interstitial, a refused video still answers, with false, from a later
    // DeliverInput.
    if (onClosed) Later([callback = std::move(onClosed)] { callback(false); });
    return;
  }
  const double now = SessionSeconds();
  StartAd({AdKind::RewardedVideo,
           std::string(placement),
           now,
           now + config_.rewardedSeconds,
           1.0f,
           {},
           std::move(onClosed)});
}

// ---- the ad on screen ----

void PublisherSdk::StartAd(ActiveAd ad) {
  // The callers have checked that no ad is showing. The scale must be read before it is set to 0,
  // and the report made before the ad is moved away.
  Clock& clock = scene_.GetClock();
  ad.gameTimeScale = clock.TimeScale();
  clock.SetTimeScale(0.0f);  // covered, as a phone pauses a game under a full-screen ad
  Report("ad_shown", {{"kind", KindName(ad.kind)}, {"placement", ad.placement}});
  ad_ = std::move(ad);
  Changed.Raise();
}

std::optional<ShowingAd> PublisherSdk::CurrentAd() const {
  if (!ad_) return std::nullopt;
  // Never negative, even when the time has run out and DeliverInput has not yet closed the ad.
  return ShowingAd{ad_->kind, ad_->placement, std::max(0.0, ad_->endsAt - SessionSeconds())};
}

void PublisherSdk::CloseAd() {
  if (!ad_) return;
  // The clock decides, not the button: a 5 s video shown at 10 s counts as watched if closed at 15
  // s, but not at 14 s.
  FinishAd(SessionSeconds() + kEpsilon >= ad_->endsAt);
}

// Needs an ad in the slot. The slot is emptied first and the callback runs last, when scale,
// pacing and ready time are settled, so the callback may itself start an ad of the other kind.
void PublisherSdk::FinishAd(bool watchedToEnd) {
  ActiveAd ad = std::move(*ad_);
  ad_.reset();
  // Given back only if nobody set another scale while the ad showed.
  Clock& clock = scene_.GetClock();
  if (clock.TimeScale() == 0.0f) clock.SetTimeScale(ad.gameTimeScale);
  const double now = SessionSeconds();
  if (ad.kind == AdKind::Interstitial) {
    pacing_.InterstitialClosed(now);
    // Loading counts from the close: with 2 s to load, an ad closed at 20 s is followed by one
    // ready at 22 s.
    interstitialReadyAt_ = now + config_.interstitialLoadSeconds;
  } else {
    pacing_.RewardedClosed(now);
    rewardedReadyAt_ = now + config_.rewardedLoadSeconds;
  }
  Report("ad_closed", {{"kind", KindName(ad.kind)},
                       {"placement", ad.placement},
                       {"watched_to_end", watchedToEnd},
                       {"seconds", std::round((now - ad.shownAt) * 1000.0) / 1000.0}});
  Changed.Raise();
  if (ad.onInterstitialClosed) ad.onInterstitialClosed();
  if (ad.onRewardedClosed) ad.onRewardedClosed(watchedToEnd);
}

// A finished ad's callback runs first, inside FinishAd; what it puts in pending_ still runs in
// this same call.
void PublisherSdk::DeliverInput() {
  if (ad_ && SessionSeconds() + kEpsilon >= ad_->endsAt) FinishAd(true);
  // Callbacks may ask for more; those wait for the next frame.
  std::vector<std::function<void()>> due = std::exchange(pending_, {});
  // Runs over a list taken out of pending_, since a callback that adds to pending_ could otherwise
  // invalidate the loop.
  for (auto& callback : due)
    callback();
}

// ---- banner, cross-promotion, privacy ----

void PublisherSdk::ShowBanner() {
  // A repeated call changes nothing, so it neither reports nor raises Changed.
  if (bannerShown_) return;
  bannerShown_ = true;
  Report("banner_shown");
  Changed.Raise();
}

void PublisherSdk::HideBanner() {
  if (!bannerShown_) return;
  bannerShown_ = false;
  Report("banner_hidden");
  Changed.Raise();
}

void PublisherSdk::ShowCrossPromo() {
  if (crossPromoShown_) return;
  crossPromoShown_ = true;
  Report("cross_promo_shown");
  Changed.Raise();
}

void PublisherSdk::HideCrossPromo() {
  if (!crossPromoShown_) return;
  crossPromoShown_ = false;
  Report("cross_promo_hidden");
  Changed.Raise();
}

void PublisherSdk::ShowGDPRBanner() {
  const bool show = config_.privacyApplies && !stored_.privacyPromptShown;
  if (show) {
    // Saved on opening, not on the answer, so a prompt left unanswered does not open again in a
    // later run.
    stored_.privacyPromptShown = true;
    stateFile_.Save(stored_);
    privacyPromptOpen_ = true;
  }
  Report("privacy_prompt", {{"shown", show}});
  if (show) Changed.Raise();
}

void PublisherSdk::AcceptPrivacyPrompt() {
  // Consent can be recorded only while the prompt is open.
  if (!privacyPromptOpen_) return;
  privacyPromptOpen_ = false;
  stored_.privacyAccepted = true;
  stateFile_.Save(stored_);
  Report("privacy_answered", {{"accepted", true}});
  Changed.Raise();
}

void PublisherSdk::RequestGdprApplicability(std::function<void(bool)> onAnswer) {
  Report("privacy_applicability", {{"applies", config_.privacyApplies}});
  if (onAnswer) {
    // The answer is copied now and given from a later DeliverInput.
    Later(
        [callback = std::move(onAnswer), applies = config_.privacyApplies] { callback(applies); });
  }
}

void PublisherSdk::ShowGDPRSettings() {
  // Reported for every request, even when the view is already open.
  Report("privacy_settings_shown");
  if (privacySettingsOpen_) return;
  privacySettingsOpen_ = true;
  Changed.Raise();
}

void PublisherSdk::ClosePrivacySettings() {
  if (!privacySettingsOpen_) return;
  privacySettingsOpen_ = false;
  Report("privacy_settings_closed");
  Changed.Raise();
}

// ---- reports ----

void PublisherSdk::OnGameStarted(std::string_view levelNumber) {
  Report("game_started", {{"level", levelNumber}});
}

void PublisherSdk::OnGameFinished(bool levelComplete, float score, std::string_view levelNumber) {
  // Failed levels count towards the pacing too.
  pacing_.GameFinished();
  Report("game_finished",
         {{"level", levelNumber}, {"level_complete", levelComplete}, {"score", score}});
}

// Puts time, rounded to milliseconds (1.23456 becomes 1.235), and event first, then the fields in
// their given order. A field named "time" or "event" would overwrite those.
void PublisherSdk::Report(std::string_view event, nlohmann::ordered_json fields) {
  nlohmann::ordered_json line = {{"time", std::round(SessionSeconds() * 1000.0) / 1000.0},
                                 {"event", event}};
  for (const auto& item : fields.items())
    line[item.key()] = item.value();
  events_.Write(line);
}

}  // namespace engine
