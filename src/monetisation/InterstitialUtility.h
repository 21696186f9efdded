#pragma once
// The ad-free clock: the UTC moment until which no interstitial is asked for through this
// manager. Kept under "NoAdsTimeKey" so that it runs on, in wall-clock time, while the game is
// closed; a first run starts with kFirstRunSeconds of it.

#include <cstdint>
#include <string_view>

#include "core/SceneSingleton.h"

class InterstitialUtility : public SceneSingleton<InterstitialUtility> {
 public:
  static constexpr std::string_view NoAdsTimeKey = "NoAdsTimeKey";
  static constexpr int kFirstRunSeconds = 30;

  bool IsInitialized() const { return isInitialized; }
  // Whole seconds left, never negative; loads the stored clock at the first call of a run.
  int SecondsRemaining();
  // Extends the ad-free time from the end of what is left and stores it at once. A negative
  // amount is refused with a log line.
  void AddNoAdsTime(int seconds);
  // Asks the publisher SDK, under its own pacing, for an interstitial once no ad-free time is
  // left.
  void ShowInterstitial();

  void OnApplicationQuit() override;

 private:
  void Initialize();
  void Store();

  bool isInitialized = false;
  std::int64_t finishTicks = 0;  // UTC, in the stored encoding's ticks
};
