/*
 * Decides whether an interstitial may show, from when ads closed and how many games have finished
 * since. Closing an interstitial restarts both its delay and the games count; Refusal returns the
 * first unmet condition as text.
 */
#include "platform/sdk/InterstitialPacing.h"

#include <fmt/format.h>

namespace engine {

void InterstitialPacing::InterstitialClosed(double now) {
  lastInterstitialClosed_ = now;
  gamesSinceInterstitial_ = 0;
}

std::optional<std::string> InterstitialPacing::Refusal(double now) const {
  const InterstitialConditions& c = conditions_;
  if (!lastInterstitialClosed_) {
    if (c.delayBeforeFirst > 0 && now < c.delayBeforeFirst) {
      return fmt::format("no interstitial in the first {} s ({:.1f} s so far)", c.delayBeforeFirst,
                         now);
    }
  } else {
    const double since = now - *lastInterstitialClosed_;
    const bool enoughGames = c.maxGamesBetween > 0 && gamesSinceInterstitial_ >= c.maxGamesBetween;
    // With the defaults, 20 s and 2 games since the last close refuse; 20 s and 3 games pass.
    if (c.delayBetween > 0 && since < c.delayBetween && !enoughGames) {
      return fmt::format(
          "{:.1f} s and {} games since the last interstitial (needs {} s or {} games)", since,
          gamesSinceInterstitial_, c.delayBetween, c.maxGamesBetween);
    }
  }
  // Checked whether or not an interstitial has shown yet; finished games do not shorten this wait.
  if (lastRewardedClosed_ && c.delayAfterRewarded >= 0) {
    const double since = now - *lastRewardedClosed_;
    if (since < c.delayAfterRewarded) {
      return fmt::format("{:.1f} s since a rewarded video (needs {} s)", since,
                         c.delayAfterRewarded);
    }
  }
  return std::nullopt;
}

}  // namespace engine
