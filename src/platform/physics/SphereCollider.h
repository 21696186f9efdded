#pragma once
// A sphere collider, centred on its object's origin unless given a centre.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  void AppendShapes(std::vector<ColliderShape>& out) const override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
