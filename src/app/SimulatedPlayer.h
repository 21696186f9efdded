#pragma once
// A player made of code: it touches the screen as a person would. On the start screen and while
// the level plays it watches the user's player bounce and taps when a ball let go then would drop
// through the lane's hoop; on the win and lose screens it presses the button that goes on; a
// prompt over the game (the privacy question) it answers; an ad it sits through. An offer shown
// while the level plays (the freeze video) it takes or declines by its own draw: it watches the
// video to its end, taps and closes the video early, or lets the offer be; the ad-free time offer
// on the waiting screen it treats likewise (AdFreeOfferPlayer). At the finish wheel it
// times the bonus shots as it does at hoops, at the wheel's biggest number.
//
// Skill (0..1) is how well it times a throw: the planned moment is missed by a human reaction
// error whose spread shrinks to nothing at 1 (every throw that can score, scores); at 0 it taps at
// random. Its own random numbers come from its seed, so it never shifts the game's shared ones.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/AdFreeOfferPlayer.h"
#include "app/SimulatedShopper.h"
#include "app/ThrowPlanner.h"
#include "content/FreezeRVPrefab.h"
#include "monetisation/FreezeRV.h"
#include "platform/scene/Component.h"
#include "platform/scene/Random.h"
#include "platform/scene/Ref.h"

namespace engine {
class PublisherSdk;
}  // namespace engine

class Ball;
class Lane;
class Level;
class WheelFinish;
namespace engine {
class SceneObject;
}

struct SimulatedPlayerSettings {
  static constexpr float kDefaultSkill = 0.7f;

  float skill = kDefaultSkill;
  std::int32_t seed = 1;
  // Names of the screen buttons that lead on from a finished level, tried in order.
  std::vector<std::string> continueButtons = {"Next", "Try Again"};
  // Buttons that answer a prompt over the game, whenever one shows.
  std::vector<std::string> promptButtons = {"Accept"};
  // The offer shown during play, and the placement its video plays under.
  std::string offerButton = content::FreezeRVPrefab::kButtonName;
  std::string offerPlacement = FreezeRV::kPlacement;
};

class SimulatedPlayer : public engine::Component {
 public:
  // Reaction error (one standard deviation) at skill 0; it falls linearly to 0 at skill 1.
  static constexpr float kReactionSpreadSeconds = 0.3f;
  // How long a person looks at a screen before touching it.
  static constexpr float kScreenPauseSeconds = 0.8f;
  // A ball held this long with no chance in sight is thrown anyway.
  static constexpr float kPatienceSeconds = 4.0f;
  // How far ahead it looks for the moment to let go.
  static constexpr float kLookAheadSeconds = 1.5f;
  // A planned throw must pass this far inside the opening (shares of its half size).
  static constexpr float kCleanMiss = 0.75f;
  // A player this far off the path a plan foresaw has bounced or been moved: plan again.
  static constexpr float kOffCourse = 0.25f;
  // At skill 0: the chance of a tap on each frame with a ball in hand.
  static constexpr float kRandomTapChance = 0.02f;
  // Of the offers it sees: the share it watches to the end, and the share it taps but closes
  // early; it leaves the rest.
  static constexpr float kWatchOfferChance = 0.5f;
  static constexpr float kCloseOfferEarlyChance = 0.25f;

  void Configure(const SimulatedPlayerSettings& value);
  float Skill() const { return settings.skill; }
  int Taps() const { return taps; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  struct Plan {
    double at = 0;           // game time of the tap
    engine::Ref<Ball> ball;  // the held ball it was made for
    int lanePart = 0;        // the lane part whose hoop it aims at
    double madeAt = 0;
    ThrowerState from;  // how the player flew then
  };

  void WatchRace(bool levelPlaying);
  // Looks at an offer shown during play; true while it goes for the button.
  bool ConsiderOffer();
  // While its offer's video covers the game; true when it has closed it.
  bool CloseOfferVideo(engine::PublisherSdk& sdk);
  // Presses the first of the named buttons that shows, after a person's pause; false when none
  // shows.
  bool PressButton(const std::vector<std::string>& names);
  void Tap(const glm::vec2& screen);
  // Also says how the player flies now.
  std::optional<float> ScoringReleaseTime(const Lane& lane, ThrowerState& state) const;
  // The bonus shots at the finish wheel: aimed at its biggest number.
  std::optional<float> WheelReleaseTime(const WheelFinish& wheel, const engine::SceneObject& player,
                                        ThrowerState& state) const;
  float ReactionError();
  glm::vec2 PlayArea() const;
  Level* CurrentLevel() const;

  SimulatedPlayerSettings settings;
  engine::RandomGenerator random{1};
  std::optional<Plan> plan;
  std::optional<glm::vec2> pendingRelease;
  engine::Ref<Ball> heldBall;
  double heldSince = 0;
  double screenSince = -1;   // real time a button was first seen
  double waitingSince = -1;  // game time the start screen was first seen with no ball in hand
  int taps = 0;
  bool offerShowing = false;  // the offer's button is up and was drawn for
  bool takeOffer = false;
  bool closeOfferEarly = false;
  double adSince = -1;  // real time its offer's video was first seen
  AdFreeOfferPlayer adFreeOffer;
  SimulatedShopper shopper;  // the ball shop and the ball reward
};
