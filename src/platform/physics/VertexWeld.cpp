#include "platform/physics/VertexWeld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace engine {
namespace {

// Cells twice the weld distance wide: two points nearer than the distance lie in the same or
// in neighbouring cells even after the division rounds.
using Cell = std::array<std::int64_t, 3>;

struct CellHash {
  std::size_t operator()(const Cell& c) const {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::int64_t v : c)
      h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

// No cell for a point that is not finite or too far out to number: such a point is compared
// with every point kept.
std::optional<Cell> CellOf(const glm::vec3& p, float cellSize) {
  constexpr double kLargest = 1e15;
  Cell cell{};
  for (int i = 0; i < 3; ++i) {
    const double at = std::floor(static_cast<double>(p[i]) / static_cast<double>(cellSize));
    if (!std::isfinite(at) || std::abs(at) > kLargest) return std::nullopt;
    cell[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(at);
  }
  return cell;
}

}  // namespace

WeldedVertices WeldVertices(const std::vector<glm::vec3>& vertices, float distance) {
  WeldedVertices out;
  out.pointOf.reserve(vertices.size());
  const float cellSize = 2.0f * distance;
  const bool gridded = cellSize > 0 && std::isfinite(cellSize);
  std::unordered_map<Cell, std::vector<std::uint32_t>, CellHash> cells;
  std::vector<std::uint32_t> outside;  // kept points without a cell
  const auto near = [&](std::uint32_t p, const glm::vec3& v) {
    return glm::length(out.points[p] - v) < distance;
  };
  for (const glm::vec3& v : vertices) {
    const auto count = static_cast<std::uint32_t>(out.points.size());
    std::uint32_t found = count;
    const std::optional<Cell> cell = gridded ? CellOf(v, cellSize) : std::nullopt;
    if (cell) {
      for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
          for (std::int64_t dz = -1; dz <= 1; ++dz) {
            const auto it = cells.find({(*cell)[0] + dx, (*cell)[1] + dy, (*cell)[2] + dz});
            if (it == cells.end()) continue;
            for (const std::uint32_t p : it->second) {
              if (p < found && near(p, v)) found = p;
            }
          }
        }
      }
      for (const std::uint32_t p : outside) {
        if (p < found && near(p, v)) found = p;
      }
    } else {
      for (std::uint32_t p = 0; p < count && found == count; ++p) {
        if (near(p, v)) found = p;
      }
    }
    if (found == count) {
      out.points.push_back(v);
      if (cell) {
        cells[*cell].push_back(count);
      } else {
        outside.push_back(count);
      }
    }
    out.pointOf.push_back(found);
  }
  return out;
}

}  // namespace engine
