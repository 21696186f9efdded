/*
 * Turns lines, particles and sprites into plain triangle lists. Each quad adds six vertices, in
 * the order a, b, c and a, c, d, with no index buffer. The functions append without clearing, so
 * one vector can gather many shapes.
 */
#include "platform/render/ColoredGeometry.h"

#include <cmath>

namespace engine {
namespace {

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  const float len = glm::length(v);
  // Dividing by a length of zero would give NaN positions, so very short vectors take the
  // fallback.
  return len > 1e-6f ? v / len : fallback;
}

}  // namespace

void AppendRibbon(std::vector<ColoredVertex>& out, std::span<const glm::vec3> points, bool loop,
                  const glm::vec3& eye, const std::function<float(float)>& widthAt,
                  const std::function<Color(float)>& colorAt) {
  std::vector<glm::vec3> path(points.begin(), points.end());
  if (path.size() < 2) return;
  // Repeating the first point closes the loop: four points become five path entries and four
  // segments.
  if (loop) path.push_back(path.front());
  const std::size_t n = path.size();
  // Cumulative length, so that colour and width follow the distance along the ribbon.
  std::vector<float> along(n, 0.0f);
  for (std::size_t i = 1; i < n; ++i)
    along[i] = along[i - 1] + glm::distance(path[i - 1], path[i]);
  const float total = along.back();
  std::vector<glm::vec3> left(n), right(n);
  std::vector<Color> colors(n);
  std::vector<float> ts(n);
  glm::vec3 lastSide(1, 0, 0);
  for (std::size_t i = 0; i < n; ++i) {
    // The tangent spans both neighbours, which smooths the bends. In a loop, path[n - 2] is the
    // last distinct point, so the first and last entries get the same tangent and the seam lines
    // up. The ends of an open ribbon use their one neighbour.
    const glm::vec3 prev = i > 0 ? path[i - 1] : (loop ? path[n - 2] : path[i]);
    const glm::vec3 next = i + 1 < n ? path[i + 1] : (loop ? path[1] : path[i]);
    const glm::vec3 tangent = SafeNormalize(next - prev, glm::vec3(0, 0, 1));
    const glm::vec3 toEye = SafeNormalize(eye - path[i], glm::vec3(0, 0, -1));
    // The cross product vanishes where the path runs straight at the eye; keeping the previous
    // side avoids a sudden twist there.
    const glm::vec3 side = SafeNormalize(glm::cross(tangent, toEye), lastSide);
    lastSide = side;
    // Points at distances 0, 1 and 4 get t = 0, 0.25 and 1. When all points coincide the index is
    // used instead, and n is at least 2, so neither division is by zero.
    const float t =
        total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    const float half = widthAt(t) * 0.5f;
    left[i] = path[i] - side * half;
    right[i] = path[i] + side * half;
    colors[i] = colorAt(t);
    ts[i] = t;
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const ColoredVertex a{left[i], colors[i], {0, ts[i]}};
    const ColoredVertex b{right[i], colors[i], {1, ts[i]}};
    const ColoredVertex c{right[i + 1], colors[i + 1], {1, ts[i + 1]}};
    const ColoredVertex d{left[i + 1], colors[i + 1], {0, ts[i + 1]}};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

void AppendBillboard(std::vector<ColoredVertex>& out, const glm::vec3& centre, float size,
                     const Color& color, const glm::vec3& right, const glm::vec3& up) {
  // With unit axes, a size of 2 reaches 1 unit each way from the centre.
  const glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
  const ColoredVertex a{centre - r - u, color, {0, 0}};
  const ColoredVertex b{centre + r - u, color, {1, 0}};
  const ColoredVertex c{centre + r + u, color, {1, 1}};
  const ColoredVertex d{centre - r + u, color, {0, 1}};
  out.insert(out.end(), {a, b, c, a, c, d});
}

void AppendQuad(std::vector<ColoredVertex>& out, const glm::vec3 (&corners)[4], const Color& color,
                bool flipX, bool flipY) {
  // Flipping swaps the texture coordinates and leaves the corners alone, so the winding order is
  // unchanged.
  const float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
  const float v0 = flipY ? 1.0f : 0.0f, v1 = flipY ? 0.0f : 1.0f;
  const ColoredVertex a{corners[0], color, {u0, v0}};
  const ColoredVertex b{corners[1], color, {u1, v0}};
  const ColoredVertex c{corners[2], color, {u1, v1}};
  const ColoredVertex d{corners[3], color, {u0, v1}};
  out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace engine
