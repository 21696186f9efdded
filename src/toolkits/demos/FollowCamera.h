#pragma once
// The demo's camera: stays behind and above its target, looking at it, and eases after it.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace toolkits {

class FollowCamera final : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::SceneObject> target;
  glm::vec3 offset{0.0f, 4.5f, -7.5f};
  float lookHeight = 1.0f;
  float catchUp = 6.0f;  // per second, of the way left

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void Place(float share);
};

}  // namespace toolkits
