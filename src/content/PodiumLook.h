#pragma once
// How the podium's steps look: the winner's step in gold with a "1" on its front, a ring of light
// on its top and a beam of light over it, so that who won reads at a glance in the moment before
// the result screen; the other steps in the podium's colour, numbered by place.

#include <glm/glm.hpp>

#include "platform/render/Color.h"

namespace engine {
class SceneObject;
}

namespace content {

class PodiumLook {
 public:
  static constexpr engine::Color kWinnerColor{1.0f, 0.78f, 0.12f};

  PodiumLook() = delete;

  // The look of the step for `place` (0 the winner's) of `size`, centred on `step`.
  static void AddTo(engine::SceneObject& step, int place, const glm::vec3& size,
                    const engine::Color& podiumColor);
};

}  // namespace content
