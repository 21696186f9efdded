#include "platform/physics/VertexWeld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

using Bits = std::array<std::uint32_t, 3>;

Bits BitsOf(const glm::vec3& v) {
  return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
          std::bit_cast<std::uint32_t>(v.z)};
}

// For each vertex, the first vertex with the very same bits (itself when it is the first).
std::vector<std::uint32_t> FirstCopies(const std::vector<glm::vec3>& vertices) {
  std::vector<std::uint32_t> order(vertices.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Bits x = BitsOf(vertices[a]), y = BitsOf(vertices[b]);
    return x != y ? x < y : a < b;
  });
  std::vector<std::uint32_t> first(vertices.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const bool same = i > 0 && BitsOf(vertices[order[i]]) == BitsOf(vertices[order[i - 1]]);
    first[order[i]] = same ? first[order[i - 1]] : order[i];
  }
  return first;
}

}  // namespace

WeldedVertices WeldVertices(const std::vector<glm::vec3>& vertices, float distance) {
  WeldedVertices out;
  out.pointOf.reserve(vertices.size());
  const std::vector<std::uint32_t> first = FirstCopies(vertices);
  // A repeat lies at no distance from its first copy: joined to it only at a positive distance.
  const bool repeatsJoin = distance > 0;
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    const glm::vec3& at = vertices[v];
    // A point nearer than the distance to one copy is to the other, and the points kept since
    // the first copy came later. Not so for a vertex that is not finite: it is near nothing.
    const bool finite = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
    if (repeatsJoin && first[v] != v && finite) {
      out.pointOf.push_back(out.pointOf[first[v]]);
      continue;
    }
    auto found = static_cast<std::uint32_t>(out.points.size());
    for (std::uint32_t p = 0; p < out.points.size(); ++p) {
      if (glm::length(out.points[p] - at) < distance) {
        found = p;
        break;
      }
    }
    if (found == out.points.size()) out.points.push_back(at);
    out.pointOf.push_back(found);
  }
  return out;
}

}  // namespace engine
