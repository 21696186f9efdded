#pragma once
// Several primitive meshes placed together as one mesh: a piece made of a few shapes in one
// colour (a board's painted frame, a coin's face and rim) draws as one renderer with one skin
// setter instead of one for each shape.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Mesh;
}

namespace content {

class JoinedMesh {
 public:
  struct Piece {
    std::shared_ptr<const engine::Mesh> mesh;
    glm::mat4 placement{1.0f};  // from the piece's space into the joined mesh's
  };

  JoinedMesh() = delete;

  // Pieces without a mesh are left out; normals are carried over, turned with their piece.
  static std::shared_ptr<engine::Mesh> Of(const std::vector<Piece>& pieces);
  // A placement that moves a piece to `position`, turned by `eulerDegrees` (x, then y, then z).
  static glm::mat4 At(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f));
};

}  // namespace content
