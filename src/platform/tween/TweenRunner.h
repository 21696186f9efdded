#pragma once
// Advances the scene's tweens in the per-frame step. Made by the TweenManager, one per scene.

#include "platform/scene/Component.h"

namespace engine {

class TweenRunner final : public Component {
 public:
  void OnUpdate() override;
};

}  // namespace engine
