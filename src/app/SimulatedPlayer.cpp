/*
 * Plays the game through injected touches, doing at most one kind of thing per update. A finger
 * still down is lifted first; then come a showing ad, prompts, the shopper, and last what the
 * level's state asks for. During a race the held ball's flight is predicted, a release time is
 * planned with a reaction error added, and the tap follows when the game clock reaches it. The
 * plan is dropped as soon as the real flight leaves the predicted one. Button presses share one
 * pause timer, and the random draws made here come from one seeded generator.
 */
#include "app/SimulatedPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "app/BossAim.h"
#include "app/ThrowPlanner.h"
#include "app/TubeAim.h"
#include "core/LevelManager.h"
#include "gameplay/Ball.h"
#include "gameplay/GoalTrigger.h"
#include "gameplay/GoalTriggerPart.h"
#include "gameplay/HoopBase.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "generation/LevelGenerationManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "race/BossHoop.h"
#include "race/TubesFinish.h"
#include "race/WheelFinish.h"
#include "race/WheelPart.h"

namespace {

// The first T at or below the root in the scene's order, as GetComponentInChildren finds it, read
// from the registry its type keeps rather than by walking the level.
template <class T>
T* FirstBelow(const engine::SceneObject& root) {
  T* first = nullptr;
  for (T* t : root.GetScene().Registry<T>().Items()) {
    const engine::SceneObject& o = t->Object();
    if (&o != &root && !o.IsDescendantOf(root)) continue;
    if (!first || engine::PrecedesInHierarchy(*t, *first)) first = t;
  }
  return first;
}

// Where a ball scores on this hoop: the goal detector's opening, and the board behind it that a
// ball coming down just past the middle drops in from.
std::optional<GoalOpening> OpeningOf(const GoalTrigger& goal, const HoopBase& hoop,
                                     float ballRadius) {
  const GoalTriggerPart* top = goal.Top();
  const auto* box = top ? top->Object().GetComponent<engine::BoxCollider>() : nullptr;
  if (!box) return std::nullopt;
  const glm::vec3 half = box->WorldBounds().Size() * 0.5f;
  GoalOpening opening;
  opening.centre = goal.GetTransform().Position();
  opening.halfWidth = half.x;
  opening.farZ = half.z;
  float nearest = std::numeric_limits<float>::max();
  for (const engine::BoxCollider* solid :
       hoop.Object().GetComponentsInChildren<engine::BoxCollider>()) {
    // Triggers stop no ball, so only solid boxes can serve as the board.
    if (solid->IsTrigger()) continue;
    const engine::Bounds bounds = solid->WorldBounds();
    // The board is the closest solid whose front lies beyond the opening's centre and whose top
    // rises above it. Parts that start before the centre or end below it are passed over.
    const float front = bounds.min.z - opening.centre.z;
    if (front > 0.0f && front < nearest && bounds.max.y > opening.centre.y) nearest = front;
  }
  if (nearest < std::numeric_limits<float>::max()) {
    // The limit applies to the ball's centre, which stops one radius short of the board: a front
    // 0.30 beyond the centre and a radius of 0.12 give 0.18. The lower bound keeps the range from
    // closing up when the board is very near.
    opening.boardZ = std::max(nearest - ballRadius, opening.nearZ + 0.01f);
    opening.farZ = *opening.boardZ;
  }
  return opening;
}

// The segment a person aims a bonus shot at: the biggest number on the wheel.
std::optional<TargetFace> WheelTarget(const WheelFinish& wheel, float ballRadius) {
  const engine::SceneObject* set = wheel.scoreFinish.Get();
  if (!set) return std::nullopt;
  const WheelPart* best = nullptr;
  for (const WheelPart* part : set->GetComponentsInChildren<WheelPart>()) {
    // A strict comparison keeps the first of several segments with the same multiplier.
    if (!best || part->Multiplier() > best->Multiplier()) best = part;
  }
  const auto* box = best ? best->Object().GetComponent<engine::BoxCollider>() : nullptr;
  if (!box) return std::nullopt;
  const engine::Bounds bounds = box->WorldBounds();
  TargetFace face;
  face.centre = 0.5f * (bounds.min + bounds.max);
  // On contact the ball's centre is one radius in front of the segment's near side, so the target
  // plane is moved there.
  face.centre.z = bounds.min.z - ballRadius;
  face.halfWidth = 0.5f * (bounds.max.x - bounds.min.x);
  face.halfHeight = 0.5f * (bounds.max.y - bounds.min.y);
  return face;
}

}  // namespace

void SimulatedPlayer::Configure(const SimulatedPlayerSettings& value) {
  settings = value;
  // Written as a negated range test so that a NaN skill, which fails both comparisons, is replaced
  // as well.
  if (!(settings.skill >= 0.0f && settings.skill <= 1.0f)) {
    engine::LogWarning("simulated player: skill must lie in 0..1; playing at 0.7");
    settings.skill = SimulatedPlayerSettings::kDefaultSkill;
  }
  random.InitState(settings.seed);
  adFreeOffer.Seed(settings.seed);
  shopper.Seed(settings.seed);
}

// Seeds from whatever the settings hold at this point, so a player that was never configured still
// plays repeatably from the default seed.
void SimulatedPlayer::OnCreate() {
  random.InitState(settings.seed);
  adFreeOffer.Seed(settings.seed);
  shopper.Seed(settings.seed);
}

void SimulatedPlayer::OnUpdate() {
  engine::Input* input = engine::Input::Of(GetScene());
  if (pendingRelease && input) {
    input->InjectRelease(*pendingRelease);
    pendingRelease.reset();
    return;  // a finger goes up before it can come down again
  }
  // While an ad shows, the update ends here, so neither buttons nor throws are touched beneath it.
  // The shopper gets first say over the video, then the freeze offer's early close.
  if (auto* sdk = engine::PublisherSdk::Of(GetScene()); sdk && sdk->Showing()) {
    if (!shopper.DuringVideo(GetScene(), *sdk)) CloseOfferVideo(*sdk);
    return;
  }
  // With no ad up the timer is cleared, so the next video gets its own full pause.
  adSince = -1;
  if (PressButton(settings.promptButtons)) return;
  if (shopper.Busy(GetScene(), [this](const glm::vec2& at) { Tap(at); })) return;
  const LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  switch (manager->LevelState()) {
    case LevelStateType::NotPlaying:
    case LevelStateType::Playing:
      if (ConsiderOffer()) break;
      // No value lets the race go on, an empty name means hold still for this frame, and any other
      // name is the button to press.
      if (const auto press = adFreeOffer.Consider(GetScene(), manager->IsNotPlaying())) {
        if (!press->empty()) PressButton({*press});
        break;
      }
      // Getting here means no button is being waited for, so the next one to appear starts a fresh
      // pause.
      screenSince = -1;
      if (manager->IsPlaying()) waitingSince = -1;
      // On the start screen the first touch also throws: time it like any other throw.
      WatchRace(manager->IsPlaying());
      break;
    case LevelStateType::Won:
    case LevelStateType::Lost:
      PressButton(settings.continueButtons);
      break;
    default:
      break;
  }
}

// Follows the held ball from frame to frame: makes a plan, checks it against the real flight, and
// taps when it falls due. Without a level, built lanes or a user lane it does nothing.
void SimulatedPlayer::WatchRace(bool levelPlaying) {
  Level* level = CurrentLevel();
  if (!level || !level->LanesBuilt()) return;
  Lane* user = level->UserLane();
  if (!user) return;
  engine::SceneObject* player = user->Player();
  auto* thrower = player ? player->GetComponent<PlayerThrowBehaviour>() : nullptr;
  Ball* ball = thrower ? thrower->HeldBall() : nullptr;
  const double now = GetScene().GetClock().GameTime();
  if (!ball || !thrower->CanThrow()) {
    plan.reset();
    heldBall.Reset();
    // The start screen waits for a touch, ball or no ball.
    if (!levelPlaying) {
      if (waitingSince < 0) waitingSince = now;
      // Clearing the timer after the tap spaces repeated tries by at least the screen pause.
      if (now - waitingSince > kScreenPauseSeconds) {
        waitingSince = -1;
        Tap(PlayArea());
      }
    }
    return;
  }
  waitingSince = -1;
  // A different ball restarts the patience clock and voids a plan made for the last one.
  if (heldBall.Get() != ball) {
    heldBall = ball;
    heldSince = now;
    plan.reset();
  }

  if (settings.skill <= 0.0f) {
    // While the level plays this is a draw per frame: at 2% and 60 frames a second, about 1.2 taps
    // a second.
    if (levelPlaying ? random.Value() < kRandomTapChance : now - heldSince > kScreenPauseSeconds) {
      Tap(PlayArea());
    }
    return;
  }
  // A plan holds while the player flies as foreseen: a bounce, a long jump or a goal that moves
  // the lane on makes a new one.
  const auto* jumper = player->GetComponent<PlayerJumpBehaviour>();
  const bool longJump = jumper && jumper->IsMakingLongJump();
  const float gravity = engine::PhysicsWorld::Of(GetScene()).Gravity().y;
  if (plan) {
    const float since = static_cast<float>(now - plan->madeAt);
    // Free flight from the moment of planning: with 4 units a second upwards and gravity of -9.81,
    // half a second later the ball should be 2 - 1.23 = 0.77 higher.
    const glm::vec3 foreseen = plan->from.ball + plan->from.velocity * since +
                               glm::vec3(0.0f, 0.5f * gravity * since * since, 0.0f);
    if (plan->ball.Get() != ball || plan->lanePart != user->CurrentPlayerLanePartIndex() ||
        longJump || glm::length(ball->GetTransform().Position() - foreseen) > kOffCourse) {
      plan.reset();
    }
  }
  // No plan is made during a long jump. One made here can fall due in this same frame, as the
  // check below comes afterwards.
  if (!plan && !longJump) {
    ThrowerState from;
    // At 10 s, with the release 0.4 s away, an error of 0.05 s and a frame of 0.02 s, the tap is
    // set for 10.43 s. The error is drawn once per plan, so it does not jitter from frame to
    // frame.
    if (const std::optional<float> t = ScoringReleaseTime(*user, from)) {
      // The throw happens on the frame after the touch: aim the touch one frame early.
      plan =
          Plan{now + static_cast<double>(*t + ReactionError()) - GetScene().GetClock().DeltaTime(),
               ball, user->CurrentPlayerLanePartIndex(), now, from};
    } else if (now - heldSince > kPatienceSeconds) {
      // Reached only with no plan and no long jump under way, so a ball with a planned release is
      // not thrown early out of impatience.
      Tap(PlayArea());
      return;
    }
  }
  // A negative reaction error can put the moment in the past; the tap then comes at once.
  if (plan && now >= plan->at) {
    plan.reset();
    Tap(PlayArea());
  }
}

// Gives the seconds from now until a release that should score, or nothing. The finishes are tried
// before the hoops. It also fills state with the flight it reckoned from, which the caller keeps
// in the plan to check the ball's path later.
std::optional<float> SimulatedPlayer::ScoringReleaseTime(const Lane& lane,
                                                         ThrowerState& state) const {
  // This may be null at a finish, so it is tested only after the tubes and the wheel have had
  // their turn.
  LanePart* part = lane.LanePartAt(lane.CurrentPlayerLanePartIndex());
  engine::SceneObject* player = lane.Player();
  // Past the last lane part: the bonus throw at the tubes.
  const Level* current = CurrentLevel();
  if (const auto* tubes = current ? FirstBelow<TubesFinish>(current->Object()) : nullptr;
      tubes && player && tubes->IsShooting())
    return TubeAim::ReleaseTime(*tubes, *player, state, kLookAheadSeconds, kCleanMiss);
  if (!player) return std::nullopt;
  // Past the last lane part too: the bonus shots at the wheel.
  const WheelFinish* wheel = current ? FirstBelow<WheelFinish>(current->Object()) : nullptr;
  if (wheel && wheel->IsShooting()) return WheelReleaseTime(*wheel, *player, state);
  if (!part) return std::nullopt;
  auto* hoop = part->Object().GetComponentInChildren<HoopBase>();
  auto* thrower = player->GetComponent<PlayerThrowBehaviour>();
  auto* body = player->GetComponent<engine::Rigidbody>();
  Ball* ball = thrower ? thrower->HeldBall() : nullptr;
  if (!ball || !body) return std::nullopt;
  const auto* sphere = ball->Object().GetComponent<engine::SphereCollider>();
  const float ballRadius = sphere ? sphere->Radius() : 0.0f;

  // In a boss duel the parts facing the user are the hoops; otherwise the lane part's hoop.
  std::vector<GoalOpening> openings;
  const BossHoop* boss = current ? FirstBelow<BossHoop>(current->Object()) : nullptr;
  if (boss && !boss->IsTriggered()) {
    // A boss that is not yet triggered replaces the lane part's hoop as the target, even when it
    // offers no openings.
    openings = BossAim::Openings(*boss, ballRadius);
  } else if (hoop) {
    for (const auto& goal : hoop->GoalTriggers()) {
      if (goal && !goal->IsTriggered()) {
        if (auto opening = OpeningOf(*goal, *hoop, ballRadius)) openings.push_back(*opening);
        // Only the first goal not yet triggered counts. The loop ends there even if that goal
        // yields no opening, instead of aiming at a later one.
        break;
      }
    }
  }
  if (openings.empty()) return std::nullopt;

  state.ball = ball->GetTransform().Position();
  state.velocity = body->IsKinematic() ? glm::vec3(0.0f) : body->Velocity();
  // The player bounces off its trampoline, which stands at the lane part's throw origin.
  const engine::Transform* origin = part->ThrowOrigin();
  const float feet = player->GetTransform().Position().y;
  // The ball keeps its height above the feet, so its lowest point is the origin plus that gap:
  // origin at 1, feet at 3 and ball at 4.5 give 2.5. Without an origin the present feet height
  // stands in, making the ball's current height the lowest.
  state.lowestBall = (origin ? origin->Position().y : feet) + (state.ball.y - feet);
  const float gravity = engine::PhysicsWorld::Of(GetScene()).Gravity().y;
  // The floor of a millisecond keeps the planner's step above zero when the clock reports no
  // elapsed time.
  const float frame = std::max(GetScene().GetClock().DeltaTime(), 1e-3f);
  std::optional<float> soonest;
  for (const GoalOpening& opening : openings) {
    const std::optional<float> t = ThrowPlanner::BestReleaseTime(
        state, thrower->LaunchVelocity(), gravity, opening, kLookAheadSeconds, frame, kCleanMiss);
    // Several openings can be within reach, and the earliest release among them wins.
    if (t && (!soonest || *t < *soonest)) soonest = t;
  }
  return soonest;
}

// Works like the hoop case, but aims at an upright face and takes the bounce height from the
// wheel's own trampoline. Without that trampoline there is no answer, as no other height is used
// in its place.
std::optional<float> SimulatedPlayer::WheelReleaseTime(const WheelFinish& wheel,
                                                       const engine::SceneObject& player,
                                                       ThrowerState& state) const {
  auto* thrower = player.GetComponent<PlayerThrowBehaviour>();
  auto* body = player.GetComponent<engine::Rigidbody>();
  Ball* ball = thrower ? thrower->HeldBall() : nullptr;
  const engine::SceneObject* trampoline = wheel.finishTrampoline.Get();
  if (!ball || !body || !trampoline) return std::nullopt;
  const auto* sphere = ball->Object().GetComponent<engine::SphereCollider>();
  const std::optional<TargetFace> face = WheelTarget(wheel, sphere ? sphere->Radius() : 0.0f);
  if (!face) return std::nullopt;
  state.ball = ball->GetTransform().Position();
  state.velocity = body->IsKinematic() ? glm::vec3(0.0f) : body->Velocity();
  const float feet = player.GetTransform().Position().y;
  state.lowestBall = trampoline->GetTransform().Position().y + (state.ball.y - feet);
  const float gravity = engine::PhysicsWorld::Of(GetScene()).Gravity().y;
  const float frame = std::max(GetScene().GetClock().DeltaTime(), 1e-3f);
  return ThrowPlanner::BestReleaseTime(state, thrower->LaunchVelocity(), gravity, *face,
                                       kLookAheadSeconds, frame, kCleanMiss);
}

float SimulatedPlayer::ReactionError() {
  // At skill 0.7 the spread is 0.3 x 0.3 = 0.09 s, and the clipping below limits the error to 0.27
  // s either way. At skill 1 the method returns before drawing, so the generator does not advance.
  const float spread = kReactionSpreadSeconds * (1.0f - settings.skill);
  if (spread <= 0.0f) return 0.0f;
  // Box-Muller on the player's own generator; clipped so that a slip stays a human one.
  const float u1 = std::max(random.Value(), 1e-6f);
  const float u2 = random.Value();
  const float normal =
      std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * std::numbers::pi_v<float> * u2);
  return std::clamp(normal * spread, -3.0f * spread, 3.0f * spread);
}

bool SimulatedPlayer::ConsiderOffer() {
  bool shown = false;
  for (const engine::Button* button : GetScene().Registry<engine::Button>().Items()) {
    if (button->Object().Name() == settings.offerButton && button->Interactable()) {
      shown = true;
      break;
    }
  }
  if (!shown) {
    // Forgetting the showing once the button is gone is what makes the next appearance draw again.
    offerShowing = false;
    return false;
  }
  if (!offerShowing) {
    // Each showing of the offer is a new choice.
    offerShowing = true;
    const float choice = random.Value();
    // One draw settles both questions: below 0.5 it watches to the end, from 0.5 up to 0.75 it
    // takes the offer but closes early, and from there on it declines. A draw of 0.6 therefore
    // sets both flags.
    takeOffer = choice < kWatchOfferChance + kCloseOfferEarlyChance;
    closeOfferEarly = takeOffer && choice >= kWatchOfferChance;
    engine::LogInfo("simulated player: {} the offer", !takeOffer        ? "declines"
                                                      : closeOfferEarly ? "takes, then closes,"
                                                                        : "takes");
  }
  // True also covers the pause before the press, which keeps the caller from throwing meanwhile. A
  // declined offer gives false, and play goes on beside it.
  return takeOffer && PressButton({settings.offerButton});
}

bool SimulatedPlayer::CloseOfferVideo(engine::PublisherSdk& sdk) {
  const std::optional<engine::ShowingAd> ad = sdk.CurrentAd();
  // Only the freeze offer's own rewarded video is ever closed here; other ads are left to run.
  if (!closeOfferEarly || !ad || ad->kind != engine::AdKind::RewardedVideo ||
      ad->placement != settings.offerPlacement)
    return false;
  const double now = GetScene().GetClock().RealTime();
  if (adSince < 0) adSince = now;
  if (now - adSince < kScreenPauseSeconds) return false;
  // Cleared before closing, so one draw closes one video at most.
  closeOfferEarly = false;
  adSince = -1;
  sdk.CloseAd();
  return true;
}

bool SimulatedPlayer::PressButton(const std::vector<std::string>& names) {
  // The enabled buttons of these names, the first in the scene's order winning a tie.
  std::vector<engine::Button*> buttons;
  for (engine::Button* button : GetScene().Registry<engine::Button>().Items()) {
    if (std::find(names.begin(), names.end(), button->Object().Name()) != names.end())
      buttons.push_back(button);
  }
  // The order of names comes first and the scene's order only settles ties, so a "Next" button is
  // chosen over "Try Again" wherever the two stand.
  engine::ComponentRegistry<engine::Button>::SortInHierarchyOrder(buttons);
  for (const std::string& name : names) {
    for (engine::Button* button : buttons) {
      if (button->Object().Name() != name || !button->Interactable() ||
          !button->IsActiveAndEnabled())
        continue;
      const auto* rect = button->Object().GetComponent<engine::RectTransform>();
      // Without a rectangle there is no point to tap, so the search moves on.
      if (!rect) continue;
      const double now = GetScene().GetClock().RealTime();
      // The timer belongs to the player and not to a button: if another wanted button takes over
      // during the pause, the time already waited still counts.
      if (screenSince < 0) screenSince = now;
      if (now - screenSince >= kScreenPauseSeconds) {
        screenSince = -1;  // one press, then a new look
        Tap(rect->ScreenBounds().Center());
      }
      // True means a button is being dealt with, pressed or still in its pause, and callers then
      // leave the rest of the screen alone.
      return true;
    }
  }
  return false;
}

// Only the press happens now. The release waits for the next update, at the same point, so a tap
// spans two updates. Without an input nothing is counted or left pending.
void SimulatedPlayer::Tap(const glm::vec2& screen) {
  engine::Input* input = engine::Input::Of(GetScene());
  if (!input) return;
  input->InjectPress(screen);
  pendingRelease = screen;
  ++taps;
}

glm::vec2 SimulatedPlayer::PlayArea() const {
  // The middle of the screen, clear of the buttons along its edges.
  const engine::Renderer* renderer = engine::Renderer::Of(GetScene());
  const glm::vec2 size = renderer ? glm::vec2(renderer->ScreenWidth(), renderer->ScreenHeight())
                                  : glm::vec2(1080.0f, 1920.0f);
  // A screen of 1080 by 1920 gives the point (540, 864); the same size is assumed when there is no
  // renderer.
  return {size.x * 0.5f, size.y * 0.45f};
}

// Prefers the level held by the generation manager and searches the scene only when that has none.
// The result can be null, which both callers check.
Level* SimulatedPlayer::CurrentLevel() const {
  if (auto* generation = LevelGenerationManager::Instance()) {
    if (Level* level = generation->GetLevel<Level>()) return level;
  }
  return GetScene().FindFirst<Level>();
}
