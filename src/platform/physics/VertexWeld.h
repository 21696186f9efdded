#pragma once
// Welds a mesh's vertices into the points of a cloth: each vertex joins the first point kept so
// far that lies nearer than the weld distance, or becomes a new point. A mesh repeats most of its
// vertices exactly (one copy per face), and an exact repeat joins the point its first copy
// joined, so only the distinct vertices are compared with the points.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct WeldedVertices {
  std::vector<glm::vec3> points;       // in the order first met
  std::vector<std::uint32_t> pointOf;  // one per vertex
};

WeldedVertices WeldVertices(const std::vector<glm::vec3>& vertices, float distance);

}  // namespace engine
