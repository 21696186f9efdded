#pragma once
// The publisher SDK's own pacing of interstitial ads: four conditions that a request which does
// not ignore them must meet. Times are seconds of the SDK's session (real time since it started).

#include <optional>
#include <string>

namespace engine {

struct InterstitialConditions {
  // No interstitial earlier than this in the session; 0 or less: no such delay.
  int delayBeforeFirst = 45;
  // At least this long after the previous interstitial closed; 0 or less: no such delay.
  int delayBetween = 45;
  // This many finished games since the previous interstitial also allow the next one, however
  // short the time since; 0 or less: only the time counts.
  int maxGamesBetween = 3;
  // At least this long after a rewarded video closed; -1 (any negative): no such delay.
  int delayAfterRewarded = -1;

  friend bool operator==(const InterstitialConditions&, const InterstitialConditions&) = default;
};

class InterstitialPacing {
 public:
  const InterstitialConditions& Conditions() const { return conditions_; }
  void SetConditions(const InterstitialConditions& conditions) { conditions_ = conditions; }

  void GameFinished() { ++gamesSinceInterstitial_; }
  void InterstitialClosed(double now);
  void RewardedClosed(double now) { lastRewardedClosed_ = now; }

  // Why an interstitial asked for at `now` may not show; empty when it may.
  std::optional<std::string> Refusal(double now) const;

 private:
  InterstitialConditions conditions_;
  std::optional<double> lastInterstitialClosed_;
  std::optional<double> lastRewardedClosed_;
  int gamesSinceInterstitial_ = 0;
};

}  // namespace engine
