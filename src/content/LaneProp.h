#pragma once
// A prop laid in every lane part of a level part, at its place in the lane part, and in the
// finish's lane parts too when it says so.

#include <glm/glm.hpp>

#include "platform/scene/Template.h"

namespace content {

struct LaneProp {
  engine::Template prop;
  glm::vec3 position{0.0f};
  bool inFinish = false;
};

}  // namespace content
