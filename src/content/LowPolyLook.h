#pragma once
// The bright, low-poly look of the race's pieces: a child object with a mesh in one flat colour.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Color.h"

namespace engine {
class Mesh;
class SceneObject;
}  // namespace engine

namespace content {

class LowPolyLook {
 public:
  LowPolyLook() = delete;

  // A child of `parent` at `localPosition` that draws `mesh` lit in `color`.
  static engine::SceneObject& AddMesh(engine::SceneObject& parent, std::string name,
                                      std::shared_ptr<engine::Mesh> mesh,
                                      const engine::Color& color,
                                      const glm::vec3& localPosition = glm::vec3(0.0f));
};

}  // namespace content
