#pragma once
// The ball: a small, bouncy sphere held kinematic until thrown, with its visible model and the
// trajectory preview (which removes itself outside its cohort).
//
// Fields (all optional): name, radius, mass, bounciness, friction, destroyDelay, color,
// trajectory { vertexCount, step, missCount, width, color }.

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace content {

class BallPrefab {
 public:
  BallPrefab() = delete;

  static constexpr float kDefaultRadius = 0.12f;

  static engine::Template Build(const nlohmann::json& data);
  // The visible model on its own, as the ball catalogue lists models.
  static engine::Template BuildModel(const nlohmann::json& data);
};

}  // namespace content
