/*
 * Bakes each piece's placement into its vertices and normals and appends the results to one set of
 * arrays, so the joined mesh needs no transforms of its own.
 */
#include "content/JoinedMesh.h"

#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"

namespace content {

std::shared_ptr<engine::Mesh> JoinedMesh::Of(const std::vector<Piece>& pieces) {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<std::uint32_t> triangles;
  for (const Piece& piece : pieces) {
    if (!piece.mesh) continue;
    // Indices count from the piece's own first vertex: after a piece of 24 vertices, the next
    // one's index 0 becomes 24.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling; it needs a placement
    // that can be inverted.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(piece.placement)));
    const auto& from = piece.mesh->Vertices();
    const auto& fromNormals = piece.mesh->Normals();
    for (std::size_t i = 0; i < from.size(); ++i) {
      vertices.emplace_back(piece.placement * glm::vec4(from[i], 1.0f));
      // A missing normal becomes zero, keeping the arrays equally long, and a zero one is not
      // normalised, which would give NaN.
      const glm::vec3 n = i < fromNormals.size() ? turn * fromNormals[i] : glm::vec3(0.0f);
      normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : n);
    }
    for (const std::uint32_t index : piece.mesh->Triangles())
      triangles.push_back(first + index);
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetNormals(std::move(normals));
  return mesh;
}

glm::mat4 JoinedMesh::At(const glm::vec3& position, const glm::vec3& eulerDegrees) {
  // Each step multiplies on the right, so the last one written acts on a vertex first; reordering
  // them changes the result.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(eulerDegrees.z), {0.0f, 0.0f, 1.0f});
  m = glm::rotate(m, glm::radians(eulerDegrees.y), {0.0f, 1.0f, 0.0f});
  m = glm::rotate(m, glm::radians(eulerDegrees.x), {1.0f, 0.0f, 0.0f});
  return m;
}

}  // namespace content
