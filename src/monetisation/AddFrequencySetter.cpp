/*
 * Once the cohort manager has finished a change, sends the publisher SDK the interstitial display
 * conditions of the pacing switches that are on.
 */
#include "monetisation/AddFrequencySetter.h"

#include "experiments/ABTestsManager.h"
#include "gameplay/Switches.h"
#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"

void AddFrequencySetter::OnCreate() {
  ABTestsManager* manager = ABTestsManager::Instance();
  if (!manager) {
    engine::LogWarning("AddFrequencySetter: no cohort manager; the SDK keeps its own pacing");
    return;
  }
  onCohortChangeEnd = manager->CohortChangeEnd.Subscribe([this] { ApplyConditions(); });
}

void AddFrequencySetter::ApplyConditions() {
  engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
  // The pacing is not kept for later; the next cohort change is the next try.
  if (!sdk) return;
  // Both on: the fast pacing is sent last and holds.
  if (SwitchOn(&ABSettings::UseSlowFS)) sdk->SetInterstitialAdsDisplayConditions(60, 30, 3, -1);
  // Differs from the slow call in the first argument alone, 30 against 60.
  if (SwitchOn(&ABSettings::UseFastFS)) sdk->SetInterstitialAdsDisplayConditions(30, 30, 3, -1);
}
