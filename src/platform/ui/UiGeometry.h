#pragma once
// Triangles for the draw list, built in a control's own space and placed on the screen.

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace engine::ui_geometry {

struct Point {
  glm::vec2 local;  // the control's own space, canvas units
  glm::vec2 uv;
};

// Two triangles covering the rectangle, with the given texture rectangle.
void AppendQuad(UiDrawList& out, const UiPlacement& placement, const UiRect& rect, const UiRect& uv,
                const Color& color);

// A fan of triangles from the first point through the rest in order.
void AppendFan(UiDrawList& out, const UiPlacement& placement, std::span<const Point> points,
               const Color& color);

// The outline of a radial fill of the rectangle: the centre, then the edge from the start
// direction (0 bottom, 1 right, 2 top, 3 left) round through amount of a full turn. Texture
// coordinates span the rectangle. Empty for nothing to fill.
std::vector<Point> RadialFill(const UiRect& rect, float amount, int origin, bool clockwise);

// The area of a fan of local points (for tests of the fills).
float FanArea(std::span<const Point> points);

}  // namespace engine::ui_geometry
