#pragma once
// A small launch solver: the velocity that carries a projectile from one point to another with
// its apex a given height above the start, under vertical gravity.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class LineRenderer;
}

class KinematicEquations {
 public:
  KinematicEquations() = delete;

  struct LaunchData {
    glm::vec3 InitialVelocity{0.0f};
    float TimeToTarget = 0.0f;  // seconds
    // "Initial velocity: (x, y, z) Time: t"
    std::string ToString() const;
  };

  // gravity is the vertical acceleration (negative for down). Needs height > 0 and the apex
  // above both ends (height >= destination.y - origin.y); otherwise the result is not a number.
  static LaunchData CalculateLaunchData(const glm::vec3& origin, const glm::vec3& destination,
                                        float height, float gravity);
  // The path as resolution straight segments: origin, then the positions at
  // TimeToTarget * i / resolution for i = 1 .. resolution.
  static std::vector<glm::vec3> PathPoints(const LaunchData& launchData, const glm::vec3& origin,
                                           float gravity, int resolution);
  // A development aid: shows the path on a line renderer.
  static void DrawPath(const LaunchData& launchData, const glm::vec3& origin, float gravity,
                       int resolution, engine::LineRenderer& line);
};
