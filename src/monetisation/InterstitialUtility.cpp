/*
 * Keeps the ad-free time as one UTC finish moment in ticks instead of a running counter, so
 * reading it is a subtraction from the current time. Initialize loads that moment from the
 * settings, AddNoAdsTime moves it on and stores it, and ShowInterstitial asks the SDK once nothing
 * is left.
 */
#include "monetisation/InterstitialUtility.h"

#include <algorithm>
#include <limits>
#include <string>

#include "monetisation/DateTimeBinary.h"
#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/storage/SettingsStore.h"

namespace {

std::int64_t NowTicks() {
  return DateTimeBinary::Ticks(engine::Time::UtcNow());
}

}  // namespace

void InterstitialUtility::Initialize() {
  isInitialized = true;
  const std::int64_t fallback = NowTicks() + kFirstRunSeconds * DateTimeBinary::kTicksPerSecond;
  const std::string defaultText = DateTimeBinary::Encode(fallback);
  const std::string stored = GetScene().Settings().GetString(NoAdsTimeKey, defaultText);
  if (auto ticks = DateTimeBinary::Decode(stored)) {
    finishTicks = *ticks;
    return;
  }
  // Only this manager writes the key, so anything else is damage: start as a first run would.
  engine::LogWarning("InterstitialUtility: stored {} \"{}\" is not a UTC date-time; using {} s",
                     NoAdsTimeKey, stored, kFirstRunSeconds);
  finishTicks = fallback;
}

int InterstitialUtility::SecondsRemaining() {
  if (!isInitialized) Initialize();
  const std::int64_t left = (finishTicks - NowTicks()) / DateTimeBinary::kTicksPerSecond;
  // A finish already in the past gives a negative count, which reads as 0.
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

void InterstitialUtility::AddNoAdsTime(int seconds) {
  if (seconds < 0) {
    engine::LogWarning("InterstitialUtility: negative ad-free time {} s refused", seconds);
    return;
  }
  const std::int64_t now = NowTicks();
  // SecondsRemaining also loads the stored clock on a first call, before finishTicks is
  // overwritten. With 20 s left, adding 60 gives 80 s from now; the sum is 64-bit, so two large
  // ints cannot overflow it.
  const std::int64_t total = std::int64_t{seconds} + SecondsRemaining();
  finishTicks = std::min(now + total * DateTimeBinary::kTicksPerSecond, DateTimeBinary::kMaxTicks);
  Store();
}

void InterstitialUtility::ShowInterstitial() {
  if (SecondsRemaining() != 0) return;
  if (auto* sdk = engine::PublisherSdk::Of(GetScene())) sdk->ShowInterstitial({}, false, {});
}

void InterstitialUtility::OnApplicationQuit() {
  // Without a load finishTicks is still 0, and storing that would wipe the saved ad-free time.
  if (isInitialized) Store();
  SceneSingleton::OnApplicationQuit();
}

void InterstitialUtility::Store() {
  GetScene().Settings().SetString(NoAdsTimeKey, DateTimeBinary::Encode(finishTicks));
}
