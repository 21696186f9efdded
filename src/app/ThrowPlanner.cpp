/*
 * Works out ballistic paths under constant gravity and rates how near a thrown ball comes to a
 * target. Both forms of Miss give the same measure, the larger of two offsets in shares of the
 * target's half sizes, so one search template serves hoops and upright faces. The search moves the
 * thrower along its own path in fixed steps and asks Miss about a release at each. Nothing is kept
 * between calls, and an empty result stands for no usable throw.
 */
#include "app/ThrowPlanner.h"

#include <algorithm>
#include <cmath>

namespace {

// The later time at which a ball from height y0 rising at vy is at height y; none if never.
std::optional<float> DescendingTimeAt(float y0, float vy, float gravity, float y) {
  // y0 + vy t + g t^2 / 2 = y
  const float a = 0.5f * gravity;
  const float b = vy;
  const float c = y0 - y;
  // Without gravity the equation is not quadratic, and the division by 2a below would be by zero.
  if (a == 0.0f) return std::nullopt;
  const float discriminant = b * b - 4.0f * a * c;
  if (discriminant < 0.0f) return std::nullopt;
  const float root = std::sqrt(discriminant);
  // A negative a swaps the order of the roots, hence the max. From height 1 at speed 5 with
  // gravity -10, height 2 is met at about 0.28 s and 0.72 s; 0.72 is kept.
  const float t = std::max((-b + root) / (2.0f * a), (-b - root) / (2.0f * a));
  if (t <= 0.0f) return std::nullopt;
  if (vy + gravity * t >= 0.0f) return std::nullopt;  // still rising there
  return t;
}

template <class Target>
std::optional<float> BestRelease(const ThrowerState& thrower, const glm::vec3& launch,
                                 float gravity, const Target& target, float horizon, float step,
                                 float clean) {
  // Written as negated comparisons so that NaN is turned away too.
  if (!(step > 0.0f) || !(horizon > 0.0f)) return std::nullopt;
  std::optional<float> best;
  // Starting from clean with a strict comparison, a miss equal to clean does not count, and of
  // equal misses the earliest wins.
  float bestMiss = clean;
  // The cap comes before the cast, which keeps the value within int and bounds the loop. A horizon
  // of 1 s in steps of 0.25 s tries 0.25, 0.5, 0.75 and 1, never the present moment.
  const int steps = static_cast<int>(std::min(horizon / step, 10000.0f));
  for (int k = 1; k <= steps; ++k) {
    const float t = step * static_cast<float>(k);
    const glm::vec3 ball =
        thrower.ball + thrower.velocity * t + glm::vec3(0.0f, 0.5f * gravity * t * t, 0.0f);
    // Stops only on the way down, so a ball that starts below the limit but is rising is still
    // followed.
    if (ball.y < thrower.lowestBall && thrower.velocity.y + gravity * t < 0.0f) break;
    const std::optional<float> miss = ThrowPlanner::Miss(ball, launch, gravity, target);
    if (miss && *miss < bestMiss) {
      bestMiss = *miss;
      best = t;
    }
  }
  return best;
}

}  // namespace

std::optional<float> ThrowPlanner::Miss(const glm::vec3& release, const glm::vec3& launch,
                                        float gravity, const TargetFace& face) {
  if (!(face.halfWidth > 0.0f) || !(face.halfHeight > 0.0f) || !(launch.z > 0.0f))
    return std::nullopt;
  const float t = (face.centre.z - release.z) / launch.z;
  if (t <= 0.0f) return std::nullopt;
  const float across = release.x + launch.x * t - face.centre.x;
  const float up = release.y + launch.y * t + 0.5f * gravity * t * t - face.centre.y;
  // With half sizes of 0.5, a ball 0.1 across and 0.3 below the middle gives max(0.2, 0.6) = 0.6.
  return std::max(std::abs(across) / face.halfWidth, std::abs(up) / face.halfHeight);
}

std::optional<float> ThrowPlanner::Miss(const glm::vec3& release, const glm::vec3& launch,
                                        float gravity, const GoalOpening& goal) {
  if (!(goal.halfWidth > 0.0f) || !(goal.farZ > goal.nearZ)) return std::nullopt;
  const std::optional<float> crossing =
      DescendingTimeAt(release.y, launch.y, gravity, goal.centre.y);
  if (!crossing) return std::nullopt;
  float t = *crossing;
  float along = release.z + launch.z * t - goal.centre.z;
  if (goal.boardZ && launch.z > 0.0f && along > *goal.boardZ) {
    // The board stops it first: it drops from where it meets the board.
    t = (goal.centre.z + *goal.boardZ - release.z) / launch.z;
    const float height = release.y + launch.y * t + 0.5f * gravity * t * t - goal.centre.y;
    // A negative time means the release was already past the board.
    if (t < 0.0f || height > goal.boardHeight) return std::nullopt;
    along = *goal.boardZ;
  }
  const float across = release.x + launch.x * t - goal.centre.x;
  // The window need not be centred on the hoop: from -0.05 to 0.26 the middle is 0.105 and the
  // half 0.155, so a ball at 0.26 rates exactly 1 along the track.
  const float middle = 0.5f * (goal.nearZ + goal.farZ);
  const float half = 0.5f * (goal.farZ - goal.nearZ);
  return std::max(std::abs(across) / goal.halfWidth, std::abs(along - middle) / half);
}

std::optional<float> ThrowPlanner::BestReleaseTime(const ThrowerState& thrower,
                                                   const glm::vec3& launch, float gravity,
                                                   const GoalOpening& goal, float horizon,
                                                   float step, float clean) {
  return BestRelease(thrower, launch, gravity, goal, horizon, step, clean);
}

std::optional<float> ThrowPlanner::BestReleaseTime(const ThrowerState& thrower,
                                                   const glm::vec3& launch, float gravity,
                                                   const TargetFace& face, float horizon,
                                                   float step, float clean) {
  return BestRelease(thrower, launch, gravity, face, horizon, step, clean);
}
