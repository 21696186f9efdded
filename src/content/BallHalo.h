#pragma once
// A soft glow round a ball in flight, several times its size: a ball is a few pixels across by
// the time it reaches the hoop, and the glow keeps it easy to follow there. It lights when the
// ball is thrown and stays until the ball goes.

#include "platform/render/Color.h"

class Ball;

namespace engine {
class SceneObject;
}

namespace content {

class BallHalo {
 public:
  // Across, as a share of the ball's diameter.
  static constexpr float kSize = 2.6f;
  // A light glow reads round a ball of any colour on every skin's ground, the orange ones too.
  static constexpr engine::Color kColor{1.0f, 0.97f, 0.85f, 0.6f};

  BallHalo() = delete;

  static void AddTo(engine::SceneObject& ballObject, Ball& ball, float radius,
                    const engine::Color& color);
};

}  // namespace content
