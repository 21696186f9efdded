#pragma once
// How the simulated player treats the ad-free time offer on the waiting screen, by its own
// seeded draw: on each visit it sometimes takes one of the three offers (mostly the small one),
// taps the next-ad button between the ads, and now and then walks away before the series is
// done (it starts the level, and the series waits for it on the next visit).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/Random.h"

namespace engine {
class Scene;
}  // namespace engine

class AdFreeOfferPlayer {
 public:
  // Of its visits to the waiting screen with the offer up: the share in which it takes one.
  static constexpr float kTakeChance = 0.5f;
  // Of the offers it takes: the small one, the medium one, and the large for the rest.
  static constexpr float kSmallShare = 0.7f;
  static constexpr float kMediumShare = 0.2f;
  // Of the series it watches: the share it leaves before their end.
  static constexpr float kWalkAwayChance = 0.25f;

  void Seed(std::int32_t seed);

  // What it does about the offer this frame: the name of the button to press, an empty name to
  // hold still (an ad is loading, or the offer is still opening), or none when the screen is the
  // player's own again (no offer, declined, or walked away).
  std::optional<std::string> Consider(const engine::Scene& scene, bool levelWaiting);

 private:
  void DrawWalkAway(int watched, int target);

  engine::RandomGenerator random{1};
  bool decided = false;  // on this visit of the waiting screen
  bool take = false;
  std::string offer;
  int walkAwayAfter = -1;  // ads watched when it leaves; -1: it stays to the end
  int leftAt = -1;         // the last walk-away it logged
};
