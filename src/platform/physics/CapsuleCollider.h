#pragma once
// A capsule collider: a cylinder with round caps along one local axis.

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  enum class Direction { X, Y, Z };

  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  // End to end, both caps included; never less than twice the radius.
  float Height() const { return height_; }
  void SetHeight(float height);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);

  void AppendShapes(std::vector<ColliderShape>& out) const override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Direction direction_ = Direction::Y;
};

}  // namespace engine
