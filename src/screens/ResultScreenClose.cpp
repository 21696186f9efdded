/*
 * Runs the end of a result screen in a fixed order: the level is completed, the start panel opens,
 * and one interstitial route is taken. An experiment switch picks the route.
 */
#include "screens/ResultScreenClose.h"

#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "monetisation/InterstitialUtility.h"
#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"
#include "screens/StartPanel.h"
#include "ui/PanelManager.h"

void ResultScreenClose::Run(const engine::Scene& scene) {
  if (LevelManager* level = LevelManager::Instance()) level->CompleteLevel();
  Nuboworks::Panels::PanelManager::Open<StartPanel>();
  const ABSettings* switches = ABSettings::Instance();
  if (switches && switches->UpfrontFS) {
    // Asking the SDK directly here would spend the player's ad-free time.
    if (InterstitialUtility* pacing = InterstitialUtility::Instance()) {
      pacing->ShowInterstitial();
    } else {
      engine::LogError("ResultScreenClose: no interstitial pacing in the scene; no interstitial");
    }
    // Returns even when the pacing is absent, so this cohort does not fall through to the direct
    // request.
    return;
  }
  if (engine::PublisherSdk* sdk = engine::PublisherSdk::Of(scene)) sdk->ShowInterstitial({}, false);
}
