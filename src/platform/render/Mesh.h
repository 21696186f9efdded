#pragma once
// Triangles in local space, shared by the renderers that draw them (std::shared_ptr<Mesh>).
//
// Winding: seen from the side a face's normal points to, its corners run clockwise on screen, so
// that cross(b - a, c - a) points out of the face. RecalculateNormals relies on this.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/Color.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<glm::vec3>& Normals() const { return normals_; }
  const std::vector<glm::vec2>& Uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& Triangles() const { return triangles_; }
  std::size_t TriangleCount() const { return triangles_.size() / 3; }

  // Setting the vertices drops normals and uvs of another length, and triangles that no longer
  // index a vertex. Bounds follow the vertices.
  void SetVertices(std::vector<glm::vec3> vertices);
  // Ignored, with a log line, unless there is one per vertex.
  void SetNormals(std::vector<glm::vec3> normals);
  void SetUvs(std::vector<glm::vec2> uvs);
  // Ignored, with a log line, unless the count is a multiple of 3 and every index names a vertex.
  void SetTriangles(std::vector<std::uint32_t> triangles);
  void Clear();

  // Smooth normals: each vertex gets the area-weighted mean of the faces that use it.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return bounds_; }

  // Unique per mesh, and a version that changes with every edit: a back end's cache key.
  std::uint64_t Serial() const { return serial_; }
  std::uint64_t Version() const { return version_; }

 private:
  void Changed();

  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<std::uint32_t> triangles_;
  Bounds bounds_;
  std::uint64_t serial_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
