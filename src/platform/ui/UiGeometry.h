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

// The outline of the rectangle with its corners rounded by `radius` (at most half the shorter
// side), counter-clockwise from the start of the bottom-left arc, `segments` steps per corner:
// always 4 * (segments + 1) points, so that outlines of one segment count pair up point by
// point. Texture coordinates map `uvFrame` onto the whole texture.
std::vector<Point> RoundedRect(const UiRect& rect, float radius, int segments,
                               const UiRect& uvFrame);

// Steps per corner for a radius of so many screen pixels: round to the eye, few triangles.
int CornerSegments(float radiusPixels);

// The part of a convex outline where dot(point, normal) <= limit, still convex and in order.
std::vector<Point> ClipConvex(std::span<const Point> points, const glm::vec2& normal, float limit);

// A closed band between two outlines of the same length, paired point by point: the inner
// edge in one colour, the outer in another, blended across (a soft edge or a shadow's fall-off).
void AppendBand(UiDrawList& out, const UiPlacement& placement, std::span<const Point> inner,
                std::span<const Point> outer, const Color& innerColor, const Color& outerColor);

// The area of a fan of local points (for tests of the fills).
float FanArea(std::span<const Point> points);

}  // namespace engine::ui_geometry
