#pragma once
// Procedural meshes, centred on the origin, low-poly by default (software GL is bound by
// triangles). Segment counts are clamped to [3, 64].

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace engine::Primitives {

// Flat faces.
std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
// Along y; height is the whole height.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
// Along y; height includes both round ends (at least 2 * radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
// A ring lying in the xz plane around the y axis.
std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tubeRadius = 0.1f, int segments = 16,
                            int tubeSegments = 8);
// In the xz plane, facing +y.
std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f);
// In the xy plane, facing -z (towards a camera that looks along +z).
std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

}  // namespace engine::Primitives
