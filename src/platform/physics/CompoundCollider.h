#pragma once
// A collider made of several primitive pieces that act as one: a hoop rim of capsules, a wheel of
// segments. Contacts and triggers name the compound collider, whichever piece was touched.

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class CompoundCollider final : public Collider {
 public:
  void AddShape(const ColliderShape& shape);
  void AddBox(const glm::vec3& center, const glm::vec3& size,
              const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  void AddSphere(const glm::vec3& center, float radius);
  void AddCapsule(const glm::vec3& center, float radius, float height,
                  const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // A ring of capsules round the centre in the local xz plane, overlapping at their ends so that
  // nothing slips between two of them: a hoop rim lying flat. At least 3 segments.
  void AddRing(const glm::vec3& center, float ringRadius, float tubeRadius, int segments);
  void ClearShapes();
  const std::vector<ColliderShape>& Shapes() const { return shapes_; }

  void AppendShapes(std::vector<ColliderShape>& out) const override;

 private:
  std::vector<ColliderShape> shapes_;
};

}  // namespace engine
