/*
 * Holds mesh data and keeps its arrays consistent: normals and uvs are empty or one per vertex,
 * and each triangle index names a vertex. The setters check against the current vertices, so
 * SetVertices comes first. Accepted edits raise the version, while the serial stays with the
 * object for life.
 */
#include "platform/render/Mesh.h"

#include <atomic>

#include "platform/log/Log.h"

namespace engine {
namespace {

// Atomic, so meshes created on several threads still get different serials. The first is 1.
std::uint64_t NextMeshSerial() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace

Mesh::Mesh() : serial_(NextMeshSerial()) {}

// The copy is a mesh of its own, with a new serial and its version back at 1. As the class
// declares no move operations, moving a mesh copies it too.
Mesh::Mesh(const Mesh& other)
    : vertices_(other.vertices_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      triangles_(other.triangles_),
      bounds_(other.bounds_),
      serial_(NextMeshSerial()) {}

// Keeps this mesh's serial and raises its version, so a cache keyed on both sees an edit and not a
// new mesh.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  vertices_ = other.vertices_;
  normals_ = other.normals_;
  uvs_ = other.uvs_;
  triangles_ = other.triangles_;
  bounds_ = other.bounds_;
  Changed();
  return *this;
}

void Mesh::Changed() {
  ++version_;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  // Arrays of the same length stay, even if the shape changed; call RecalculateNormals when the
  // old normals no longer fit.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uvs_.size() != vertices_.size()) uvs_.clear();
  const auto count = vertices_.size();
  std::vector<std::uint32_t> kept;
  kept.reserve(triangles_.size());
  // Written as i + 2 < size because size - 2 would wrap around on an empty list.
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    // Going from 4 vertices to 3, triangle (0, 1, 2) stays and (0, 2, 3) goes, as index 3 no
    // longer exists.
    if (triangles_[i] < count && triangles_[i + 1] < count && triangles_[i + 2] < count)
      kept.insert(kept.end(), triangles_.begin() + static_cast<std::ptrdiff_t>(i),
                  triangles_.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  triangles_ = std::move(kept);
  RecalculateBounds();
  Changed();
}

// A rejected list leaves the old normals and the version as they were.
void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (normals.size() != vertices_.size()) {
    LogWarning("mesh: {} normals for {} vertices, ignored", normals.size(), vertices_.size());
    return;
  }
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
  if (uvs.size() != vertices_.size()) {
    LogWarning("mesh: {} uvs for {} vertices, ignored", uvs.size(), vertices_.size());
    return;
  }
  uvs_ = std::move(uvs);
  Changed();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
  if (triangles.size() % 3 != 0) {
    LogWarning("mesh: {} triangle indices is not a multiple of 3, ignored", triangles.size());
    return;
  }
  // The whole list is checked before any of it is stored, so one bad index rejects it all and the
  // old triangles remain.
  for (const std::uint32_t index : triangles) {
    if (index >= vertices_.size()) {
      LogWarning("mesh: triangle index {} past {} vertices, ignored", index, vertices_.size());
      return;
    }
  }
  triangles_ = std::move(triangles);
  Changed();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uvs_.clear();
  triangles_.clear();
  bounds_ = {};
  Changed();
}

// Needs vertices and triangles in place. Sums each face's normal into its three corners, then
// normalises; the indices need no check here, as both setters keep them in range.
void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const auto a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Unnormalised: its length is twice the area, which weights the mean.
    const glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    const float len = glm::length(n);
    // A vertex that no triangle uses, or whose faces cancel out, has no direction; it gets
    // straight up instead of a division by about zero.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  normals_ = std::move(normals);
  Changed();
}

void Mesh::RecalculateBounds() {
  // A mesh without vertices gets default bounds, the same as after Clear, and not the
  // Bounds::Empty() that the loop starts from.
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Bounds b = Bounds::Empty();
  for (const auto& v : vertices_)
    b.Encapsulate(v);
  bounds_ = b;
}

}  // namespace engine
