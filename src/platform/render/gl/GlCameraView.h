#pragma once
// A camera's view for one frame, taken from its view matrix so that a shaken camera lights and
// faces particles as it looks; and the test of bounds against a view's clip volume.

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

namespace engine {
class Camera;
}  // namespace engine

namespace engine::gl {

struct CameraView {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  glm::vec3 forward{0, 0, 1};
};

CameraView ViewOf(const Camera& camera, float aspect);

// False for empty bounds and for bounds wholly outside the clip volume of the view and
// projection (a camera's or the light's).
bool InClip(const glm::mat4& viewProjection, const Bounds& bounds);

}  // namespace engine::gl
