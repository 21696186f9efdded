/*
 * Decides frame by frame which button of the ad-free offer a simulated player presses. Consider
 * looks up the panel on show, then either carries on a running series or makes the first choice
 * among the offers. The draws are made once per visit and kept in the members, so repeated calls
 * give a steady answer until the panel changes. The visit ends when no level is waiting, which
 * clears the decision for the next one.
 */
#include "app/AdFreeOfferPlayer.h"

#include <algorithm>

#include "content/UpfrontFSPrefab.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "screens/UpfrontFSPanel.h"

// The product is taken in unsigned arithmetic, where it wraps; a signed overflow would be
// undefined.
void AdFreeOfferPlayer::Seed(std::int32_t seed) {
  // A stream of its own, apart from the throws', and spread so that neighbouring seeds differ.
  random.InitState(static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) * 2654435761u));
  random.NextUInt();
  decided = false;
}

void AdFreeOfferPlayer::DrawWalkAway(int watched, int target) {
  // The lower bound is at least 1, so a new series is not left before its first ad. One resumed at
  // 2 of 5 draws from 2 upwards and may be left at once.
  walkAwayAfter = random.Value() < kWalkAwayChance
                      ? random.Range(std::max(watched, 1), std::max(target, 1))
                      : -1;
}

std::optional<std::string> AdFreeOfferPlayer::Consider(const engine::Scene& scene,
                                                       bool levelWaiting) {
  if (!levelWaiting) {
    decided = false;
    leftAt = -1;
    return std::nullopt;
  }
  const UpfrontFSPanel* panel = nullptr;
  for (const UpfrontFSPanel* shown : scene.Registry<UpfrontFSPanel>().Items()) {
    // Goes by hierarchy order, so the choice among several panels does not hang on the order of
    // the registry.
    if (!panel || engine::PrecedesInHierarchy(*shown, *panel)) panel = shown;
  }
  if (!panel || panel->IsClosedOrClosing()) return std::nullopt;
  if (!panel->IsOpened()) return std::string();  // a person waits for it to settle

  const int watched = panel->CurrentWatchedAds();
  if (panel->SeriesRunning()) {
    if (!decided) {
      // A series left on an earlier visit: go on with it, or not.
      decided = true;
      take = false;
      DrawWalkAway(watched, panel->TargetWatchedAds());
      engine::LogInfo("simulated player: {} the ad-free series at {}/{}",
                      walkAwayAfter == watched ? "leaves" : "goes on with", watched,
                      panel->TargetWatchedAds());
    }
    // Once a series has run, the offer counts as used: when it ends, decided is still set and take
    // is false, so no second offer is taken on this visit.
    take = false;
    if (walkAwayAfter >= 0 && watched >= walkAwayAfter) {
      // This branch is reached on every frame after leaving; leftAt keeps the log to one line.
      if (walkAwayAfter != leftAt) {
        leftAt = walkAwayAfter;
        engine::LogInfo("simulated player: walks away from the ad-free series at {}/{}", watched,
                        panel->TargetWatchedAds());
      }
      return std::nullopt;
    }
    const engine::SceneObject* loading = panel->loadingScreen.Get();
    // WatchNext is not called while the loading screen is up.
    if ((loading && loading->ActiveInHierarchy()) || panel->WatchNext()) return std::string();
    return std::string(content::UpfrontFSPrefab::kNextAd);
  }
  if (!decided) {
    decided = true;
    take = random.Value() < kTakeChance;
    struct Choice {
      const char* button;
      int ads;
    };
    using content::UpfrontFSPrefab;
    const float pick = random.Value();
    // A pick of 0.5 gives the small offer, 0.8 the medium one (from 0.7 up to 0.9) and 0.95 the
    // large.
    const Choice chosen = pick < kSmallShare
                              ? Choice{UpfrontFSPrefab::kWatchAdsS, UpfrontFSPanel::kOfferS.ads}
                          : pick < kSmallShare + kMediumShare
                              ? Choice{UpfrontFSPrefab::kWatchAdsM, UpfrontFSPanel::kOfferM.ads}
                              : Choice{UpfrontFSPrefab::kWatchAdsL, UpfrontFSPanel::kOfferL.ads};
    offer = chosen.button;
    DrawWalkAway(0, chosen.ads);
    engine::LogInfo("simulated player: {} the ad-free offer", take ? "takes " + offer : "declines");
  }
  if (!take) return std::nullopt;
  return offer;
}
