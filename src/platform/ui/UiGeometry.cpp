/*
 * Builds the outlines of interface shapes as points with texture coordinates and turns them into
 * triangles for the draw list. The shape functions work in a control's local space and return
 * plain point lists, which can be clipped or measured before anything is drawn. The Append
 * functions then apply the placement, so vertices are stored in screen space. They write unindexed
 * triangles, three vertices apiece, and leave it to the caller to record the batch that covers
 * them.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui_geometry {

void AppendQuad(UiDrawList& out, const UiPlacement& placement, const UiRect& rect, const UiRect& uv,
                const Color& color) {
  const Point corners[4] = {{rect.min, uv.min},
                            {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}},
                            {rect.max, uv.max},
                            {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}}};
  AppendFan(out, placement, corners, color);
}

// Makes n - 2 triangles that all share the first point, so the outline must be convex or, like a
// radial fill, wholly visible from that point.
void AppendFan(UiDrawList& out, const UiPlacement& placement, std::span<const Point> points,
               const Color& color) {
  if (points.size() < 3) return;
  const auto vertex = [&](const Point& p) {
    return UiVertex{placement.ToScreen(p.local), p.uv, color};
  };
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    out.vertices.push_back(vertex(points[0]));
    out.vertices.push_back(vertex(points[i]));
    out.vertices.push_back(vertex(points[i + 1]));
  }
}

std::vector<Point> RadialFill(const UiRect& rect, float amount, int origin, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return {};
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  // Origins 0 to 3 are the middles of the bottom, right, top and left edges.
  static constexpr glm::vec2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const glm::vec2 start = kStarts[std::clamp(origin, 0, 3)];
  const float sweep = amount * kTurn;
  const float sign = clockwise ? -1.0f : 1.0f;  // y is up: clockwise turns negative

  // Worked out on the square [-1, 1]^2 and stretched onto the rectangle, so the fill follows
  // the angle on the sprite whatever the rectangle's shape. The square's corners lie every
  // quarter turn from 45 degrees, whatever the start.
  std::vector<float> angles = {0.0f};
  for (int k = 0; k < 4; ++k) {
    const float corner = kTurn / 8.0f + static_cast<float>(k) * kTurn / 4.0f;
    // Only corners strictly inside the sweep are added, so one at its very end is not doubled. An
    // amount of 0.25 gives angles 0, 45 and 90 degrees; a full turn ends on the starting point and
    // closes the fan.
    if (corner < sweep) angles.push_back(corner);
  }
  angles.push_back(sweep);

  const glm::vec2 centre = rect.Center();
  const glm::vec2 half = rect.Size() * 0.5f;
  std::vector<Point> points;
  points.push_back({centre, {0.5f, 0.5f}});
  for (const float a : angles) {
    const float c = std::cos(sign * a), s = std::sin(sign * a);
    glm::vec2 d(start.x * c - start.y * s, start.x * s + start.y * c);
    // Dividing by the larger coordinate pushes the direction from the circle out to the square's
    // edge. From the bottom, 45 degrees counter-clockwise becomes (1, -1), the corner with uv (1,
    // 0).
    d /= std::max(std::abs(d.x), std::abs(d.y));
    points.push_back({centre + d * half, (d + 1.0f) * 0.5f});
  }
  return points;
}

std::vector<Point> RoundedRect(const UiRect& rect, float radius, int segments,
                               const UiRect& uvFrame) {
  segments = std::max(segments, 1);
  const glm::vec2 size = glm::max(rect.Size(), glm::vec2(0.0f));
  // At most half the shorter side, so neighbouring arcs cannot overlap: a 100 by 40 rectangle
  // limits the radius to 20.
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  const glm::vec2 frameSize = uvFrame.Size();
  const auto uvOf = [&](const glm::vec2& p) {
    // Coordinates are relative to the frame, which may differ from the rectangle; a frame without
    // extent uses the middle of the texture instead of dividing by zero.
    return glm::vec2(frameSize.x > 0 ? (p.x - uvFrame.min.x) / frameSize.x : 0.5f,
                     frameSize.y > 0 ? (p.y - uvFrame.min.y) / frameSize.y : 0.5f);
  };
  // Corner centres counter-clockwise from the bottom left, each arc a quarter turn on from the
  // one before.
  const glm::vec2 centres[4] = {rect.min + radius,
                                {rect.max.x - radius, rect.min.y + radius},
                                rect.max - radius,
                                {rect.min.x + radius, rect.max.y - radius}};
  constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
  std::vector<Point> points;
  // The count depends on the segments alone, as a zero radius still yields coincident points. Two
  // outlines made with equal segments thus pair up by index in AppendBand.
  points.reserve(static_cast<std::size_t>(4 * (segments + 1)));
  for (int corner = 0; corner < 4; ++corner) {
    // The bottom-left arc starts at half a turn, pointing left, and ends pointing down.
    const float start = static_cast<float>(corner + 2) * kQuarter;
    for (int i = 0; i <= segments; ++i) {
      const float a = start + kQuarter * static_cast<float>(i) / static_cast<float>(segments);
      const glm::vec2 p = centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a));
      points.push_back({p, uvOf(p)});
    }
  }
  return points;
}

int CornerSegments(float radiusPixels) {
  // Must come before the cast, since converting a non-finite float to int is undefined.
  if (!std::isfinite(radiusPixels)) return 1;
  // About one segment per 4 pixels of radius: 20 gives 5, while 100 would give 25 and stops at 12.
  return std::clamp(static_cast<int>(std::ceil(radiusPixels / 4.0f)), 2, 12);
}

// Keeps the side where the dot product with the normal is at most the limit; the normal need not
// have unit length. An outline wholly beyond the limit comes back empty.
std::vector<Point> ClipConvex(std::span<const Point> points, const glm::vec2& normal, float limit) {
  std::vector<Point> kept;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % n];
    const float da = glm::dot(a.local, normal) - limit;
    const float db = glm::dot(b.local, normal) - limit;
    if (da <= 0) kept.push_back(a);
    // Strict signs, because a point exactly on the line was already kept as a vertex. For x from 0
    // to 10 with limit 4, da = -4 and db = 6 give t = 0.4, so the cut lands at x = 4 and the uv is
    // blended alike.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      const float t = da / (da - db);
      kept.push_back({glm::mix(a.local, b.local, t), glm::mix(a.uv, b.uv, t)});
    }
  }
  return kept;
}

// Joins two closed outlines point by point with two triangles per step, the last step wrapping to
// the start. Different colours on the two sides blend across the band.
void AppendBand(UiDrawList& out, const UiPlacement& placement, std::span<const Point> inner,
                std::span<const Point> outer, const Color& innerColor, const Color& outerColor) {
  if (inner.size() != outer.size() || inner.size() < 3) return;
  const auto vertex = [&](const Point& p, const Color& c) {
    return UiVertex{placement.ToScreen(p.local), p.uv, c};
  };
  const std::size_t n = inner.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    out.vertices.push_back(vertex(inner[i], innerColor));
    out.vertices.push_back(vertex(outer[i], outerColor));
    out.vertices.push_back(vertex(outer[j], outerColor));
    out.vertices.push_back(vertex(inner[i], innerColor));
    out.vertices.push_back(vertex(outer[j], outerColor));
    out.vertices.push_back(vertex(inner[j], innerColor));
  }
}

// Sums the triangles AppendFan would make, in local units before placement. Taking absolute values
// makes the winding irrelevant: a 4 by 3 rectangle gives 6 + 6 = 12, and fewer than three points
// give 0.
float FanArea(std::span<const Point> points) {
  float area = 0;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const glm::vec2 a = points[i].local - points[0].local;
    const glm::vec2 b = points[i + 1].local - points[0].local;
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

}  // namespace engine::ui_geometry
