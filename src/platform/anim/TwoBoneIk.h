#pragma once
// Bends a chain of two bones (shoulder, elbow, hand; hip, knee, foot) so that its end reaches a
// point, or points at it as far as the bones reach. The bend stays in the plane of the hint: the
// direction, in world space, in which the middle joint should stick out.

#include <glm/glm.hpp>

namespace engine {

class Transform;

// Weight 0..1 blends from the end where it is to the target. Rotates only the first two joints.
void SolveTwoBoneIk(Transform& root, Transform& middle, const Transform& end,
                    const glm::vec3& target, const glm::vec3& bendHint, float weight);

}  // namespace engine
