#include "platform/anim/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/Transform.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-5f;

// Any direction square to `axis`, for when the hint gives none.
glm::vec3 AnyPerpendicular(const glm::vec3& axis) {
  const glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(glm::cross(axis, other));
}

void TurnSoThat(Transform& joint, const glm::vec3& from, const glm::vec3& to) {
  if (glm::length(from) < kTiny || glm::length(to) < kTiny) return;
  const glm::quat turn = glm::rotation(glm::normalize(from), glm::normalize(to));
  joint.SetRotation(glm::normalize(turn * joint.Rotation()));
}

}  // namespace

void SolveTwoBoneIk(Transform& root, Transform& middle, const Transform& end,
                    const glm::vec3& target, const glm::vec3& bendHint, float weight) {
  weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
  if (weight <= 0) return;
  const glm::vec3 a = root.Position();
  const glm::vec3 b = middle.Position();
  const glm::vec3 c = end.Position();
  const glm::vec3 goal = glm::mix(c, target, weight);
  const float upper = glm::distance(a, b);
  const float lower = glm::distance(b, c);
  const glm::vec3 toGoal = goal - a;
  const float reach = glm::length(toGoal);
  if (upper < kTiny || lower < kTiny || reach < kTiny || !std::isfinite(reach)) return;
  const glm::vec3 dir = toGoal / reach;
  // Never quite straight: a straight chain has no bend plane to keep for the next frame.
  const float d = std::clamp(reach, std::abs(upper - lower) + 1e-4f, upper + lower - 1e-4f);

  glm::vec3 bend = bendHint - dir * glm::dot(bendHint, dir);
  if (glm::length(bend) < kTiny) bend = (b - a) - dir * glm::dot(b - a, dir);
  bend = glm::length(bend) < kTiny ? AnyPerpendicular(dir) : glm::normalize(bend);

  // Where the middle joint must be: the two bones' circles meet there (law of cosines).
  const float along = (upper * upper - lower * lower + d * d) / (2 * d);
  const float out = std::sqrt(std::max(0.0f, upper * upper - along * along));
  const glm::vec3 elbow = a + dir * along + bend * out;

  TurnSoThat(root, b - a, elbow - a);
  const glm::vec3 middleNow = middle.Position();
  TurnSoThat(middle, end.Position() - middleNow, (a + dir * d) - middleNow);
}

}  // namespace engine
