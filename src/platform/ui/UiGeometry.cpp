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
    d /= std::max(std::abs(d.x), std::abs(d.y));
    points.push_back({centre + d * half, (d + 1.0f) * 0.5f});
  }
  return points;
}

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
