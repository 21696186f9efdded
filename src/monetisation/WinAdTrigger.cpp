#include "monetisation/WinAdTrigger.h"

#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/Switches.h"
#include "monetisation/InterstitialUtility.h"
#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"

void WinAdTrigger::OnCreate() {
  if (!SwitchOn(&ABSettings::UseFSAutoLaunch)) return;
  auto* state = GetComponent<PlayerStateBehaviour>();
  if (!state) {
    engine::LogWarning("WinAdTrigger on \"{}\": no player state beside it", Object().Name());
    return;
  }
  onWin = state->OnWin.Subscribe([this] { Won(); });
}

void WinAdTrigger::Won() {
  if (SwitchOn(&ABSettings::UpfrontFS)) {
    // Never straight to the SDK here: that would spend the player's ad-free time.
    if (auto* utility = InterstitialUtility::Instance()) {
      utility->ShowInterstitial();
    } else {
      engine::LogError("{}: no interstitial pacing in the scene; no interstitial", Name());
    }
    return;
  }
  // The one request that passes over the SDK's pacing: a win is the moment an ad hurts least.
  if (auto* sdk = engine::PublisherSdk::Of(GetScene())) sdk->ShowInterstitial({}, true, {});
}
