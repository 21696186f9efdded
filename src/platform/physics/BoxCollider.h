#pragma once
// A box collider, centred on its object's origin unless given a centre.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  const glm::vec3& Size() const { return size_; }
  void SetSize(const glm::vec3& size);

  void AppendShapes(std::vector<ColliderShape>& out) const override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
