/*
 * Solves a throw by splitting it at the apex: the rise and the fall are timed separately, and
 * their sum sets the horizontal speed. PathPoints replays the result with the same gravity, and
 * DrawPath hands those points to a line.
 */
#include "gameplay/KinematicEquations.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/render/LineRenderer.h"

std::string KinematicEquations::LaunchData::ToString() const {
  return fmt::format("Initial velocity: ({}, {}, {}) Time: {}", InitialVelocity.x,
                     InitialVelocity.y, InitialVelocity.z, TimeToTarget);
}

KinematicEquations::LaunchData KinematicEquations::CalculateLaunchData(const glm::vec3& origin,
                                                                       const glm::vec3& destination,
                                                                       float height,
                                                                       float gravity) {
  const glm::vec3 d = destination - origin;
  const glm::vec3 horizontal(d.x, 0.0f, d.z);
  const float g = gravity;
  // Rise time plus fall time. With height 5, gravity -10 and a destination 15 below the start,
  // that is sqrt(1) + sqrt(4) = 3 seconds.
  const float t = std::sqrt(-2.0f * height / g) + std::sqrt(2.0f * (d.y - height) / g);
  const float sign = g > 0 ? 1.0f : (g < 0 ? -1.0f : 0.0f);
  // The launch goes against gravity, hence the negated sign: height 5 and gravity -10 give
  // sqrt(100) = 10 upward.
  const float vy = std::sqrt(-2.0f * g * height) * -sign;
  return {horizontal / t + glm::vec3(0.0f, vy, 0.0f), t};
}

std::vector<glm::vec3> KinematicEquations::PathPoints(const LaunchData& launchData,
                                                      const glm::vec3& origin, float gravity,
                                                      int resolution) {
  std::vector<glm::vec3> points{origin};
  // Starts at 1 because the origin is already in the list, so resolution 4 gives five points; at 0
  // or below the loop is skipped and the origin stands alone.
  for (int i = 1; i <= resolution; ++i) {
    const float t =
        launchData.TimeToTarget * static_cast<float>(i) / static_cast<float>(resolution);
    points.push_back(origin + launchData.InitialVelocity * t +
                     glm::vec3(0.0f, gravity * t * t * 0.5f, 0.0f));
  }
  return points;
}

void KinematicEquations::DrawPath(const LaunchData& launchData, const glm::vec3& origin,
                                  float gravity, int resolution, engine::LineRenderer& line) {
  line.SetUseWorldSpace(true);
  line.SetPositions(PathPoints(launchData, origin, gravity, resolution));
}
