#pragma once
// The ball: a small, bouncy sphere held kinematic until thrown, with its visible model and the
// trajectory preview (which removes itself outside its cohort). The user's ball also carries the
// goal feedback (score, "+N", vibrations, sounds) and takes the user's chosen model; bots' balls
// carry neither.
//
// Fields (all optional): name, radius, mass, bounciness, friction, destroyDelay, color,
// secondColor, pattern, effects (false), skin (false),
// trajectory { vertexCount, step, missCount, width, color }, trail { time, width, color } (none
// unless given), perfectBalls (the user's perfect-mode sequence: a list of sections, each laid
// over this one).
// A model alone reads name, radius, color, secondColor and pattern ("plain", "stripes",
// "twoTone" or "seams"; plain by default).

#include <vector>

#include <nlohmann/json.hpp>

#include "content/BallPattern.h"
#include "platform/render/Color.h"
#include "platform/scene/Template.h"

namespace content {

class BallPrefab {
 public:
  BallPrefab() = delete;

  static constexpr float kDefaultRadius = 0.12f;

  struct Look {
    BallPattern pattern = BallPattern::Plain;
    engine::Color color;
    engine::Color secondColor;
  };
  // The colours and pattern of a model's fields (an unknown pattern is logged and reads plain).
  static Look ReadLook(const nlohmann::json& data);

  static engine::Template Build(const nlohmann::json& data);
  // The visible model on its own, as the ball catalogue lists models.
  static engine::Template BuildModel(const nlohmann::json& data);
  // The ball section as the user's ball reads it: with its effects and the chosen skin unless
  // the section says otherwise.
  static nlohmann::json UserBall(const nlohmann::json& data);
  // The ball section as a bot's ball reads it: never the user's effects or skin.
  static nlohmann::json BotBall(const nlohmann::json& data);
  // The user's perfect-mode balls, in sequence order: each entry of perfectBalls laid over the
  // user's ball, without the chosen skin (their look is what makes them special). A fiery pair
  // when the section names none.
  static std::vector<engine::Template> BuildPerfectBalls(const nlohmann::json& data);
};

}  // namespace content
