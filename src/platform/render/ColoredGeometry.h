#pragma once
// Triangles of coloured vertices built on the CPU each frame: camera-facing ribbons for lines and
// trails, billboards for particles, quads for sprites.

#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"

namespace engine {

struct ColoredVertex {
  glm::vec3 position;
  Color color;
  glm::vec2 uv;
};

// A ribbon through the points, turned towards the eye; width and colour at t along it (0 at the
// first point, 1 at the last). Two triangles per segment; nothing for fewer than two points.
void AppendRibbon(std::vector<ColoredVertex>& out, std::span<const glm::vec3> points, bool loop,
                  const glm::vec3& eye, const std::function<float(float)>& widthAt,
                  const std::function<Color(float)>& colorAt);

// A square of the given size facing the camera, whose right and up axes are given.
void AppendBillboard(std::vector<ColoredVertex>& out, const glm::vec3& centre, float size,
                     const Color& color, const glm::vec3& right, const glm::vec3& up);

// A quad from four corners (bottom left, bottom right, top right, top left) with uvs from 0 to 1,
// flipped as asked.
void AppendQuad(std::vector<ColoredVertex>& out, const glm::vec3 (&corners)[4], const Color& color,
                bool flipX, bool flipY);

}  // namespace engine
