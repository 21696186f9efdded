#pragma once
// The simulated player's visits to the ball shop and its looks at the ball reward, by its own
// seeded draws (its own generator, so the throws of a game without the shop stay the same): now
// and then it opens the shop from the start screen, picks an unlocked ball it is not using, takes
// the shop's video, and leaves; on the reward over the win screen it takes the bonus video. Of the
// videos it takes, some it closes early.

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/scene/Random.h"

namespace engine {
class PublisherSdk;
class Scene;
class SceneObject;
}  // namespace engine

class SimulatedShopper {
 public:
  // Of the start screens it sees: the share on which it opens the shop.
  static constexpr float kVisitShopChance = 0.35f;
  // Of the unlocked balls it is not using: the chance it picks one on a visit.
  static constexpr float kPickBallChance = 0.7f;
  // Of the videos offered (in the shop and on the reward): the share it takes, and of those the
  // share it closes early.
  static constexpr float kTakeVideoChance = 0.6f;
  static constexpr float kCloseEarlyChance = 0.3f;
  // How long a person looks before touching, and at a video before closing it early.
  static constexpr double kLookSeconds = 0.8;

  using TapAt = std::function<void(const glm::vec2& screen)>;

  void Seed(std::int32_t seed);

  // Every frame the player is free to touch: true while the shop or the reward has its hands (the
  // player then touches nothing else).
  bool Busy(engine::Scene& scene, const TapAt& tap);
  // While an ad covers the game: true when it closed a video of its own early.
  bool DuringVideo(engine::Scene& scene, engine::PublisherSdk& sdk);

 private:
  enum class Step { Look, Pick, Video, WaitForCount, Leave, Left, Done };

  bool InShop(engine::Scene& scene, const TapAt& tap);
  bool AtReward(engine::Scene& scene, const TapAt& tap);
  // Taps the control after a look; true once tapped.
  bool TapAfterLook(const engine::Scene& scene, const engine::SceneObject& control,
                    const TapAt& tap);
  bool TakesVideo();

  engine::RandomGenerator random{1};
  double lookingSince = -1;
  bool startVisit = false;  // the start screen showing now was drawn for
  bool goShopping = false;
  bool leftShop = false;  // the start screen came back from the shop: no new draw
  Step shopStep = Step::Done;
  int pickBall = -1;  // the ball it goes for on this visit, if any
  bool takeShopVideo = false;
  bool rewardVisit = false;
  bool rewardTapped = false;
  bool takeRewardVideo = false;
  bool closeEarly = false;
  double videoSince = -1;
};
