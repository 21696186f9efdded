#include "monetisation/HoopAdTrigger.h"

#include "gameplay/HoopBase.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Switches.h"
#include "monetisation/InterstitialUtility.h"
#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"

namespace {

void RequestInterstitial(const engine::Scene& scene) {
  if (auto* sdk = engine::PublisherSdk::Of(scene)) sdk->ShowInterstitial({}, false, {});
}

}  // namespace

void HoopAdTrigger::OnStart() {
  if (!SwitchOn(&ABSettings::UseFastFS)) return;
  StartRoutine(ListenAtEndOfFirstFrame());
}

// The level ties its lane parts to lanes during the first frame, so the lane is known only after.
engine::Routine HoopAdTrigger::ListenAtEndOfFirstFrame() {
  co_await engine::EndOfFrame{};
  const LanePart* lanePart = Object().GetComponentInParent<LanePart>();
  const std::shared_ptr<Lane> lane = lanePart ? lanePart->Lane() : nullptr;
  if (!lane || !lane->IsUserLane()) co_return;
  HoopBase* hoop = GetComponent<HoopBase>();
  if (!hoop) co_return;
  onPassed = hoop->OnLevelPartPassed.Subscribe([this] { LevelPartPassed(); });
}

void HoopAdTrigger::LevelPartPassed() {
  if (SwitchOn(&ABSettings::UpfrontFS)) {
    // Never straight to the SDK here: that would spend the player's ad-free time.
    if (auto* utility = InterstitialUtility::Instance()) {
      utility->ShowInterstitial();
    } else {
      engine::LogError("{}: no interstitial pacing in the scene; no interstitial", Name());
    }
  } else if (SwitchOn(&ABSettings::CombineContent)) {
    StartRoutine(ShowAfterDelay());
  } else {
    RequestInterstitial(GetScene());
  }
}

engine::Routine HoopAdTrigger::ShowAfterDelay() {
  co_await engine::WaitSeconds{kCombineContentDelay};
  RequestInterstitial(GetScene());
}
