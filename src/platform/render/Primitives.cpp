/*
 * Builds meshes for simple shapes from their dimensions. Each function fills a Builder with
 * vertices and faces, and Finish hands the arrays over to a new Mesh. Sphere and capsule share the
 * LatLong grid, and the cylinder closes its ends with Disc. Vertices are duplicated wherever
 * normals or texture coordinates differ, as on box edges and at the seam of round shapes. Callers
 * may list a face's corners in either direction, because Triangle settles the winding from the
 * normals, which therefore must be set correctly. Negative dimensions count as their absolute
 * value.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::Primitives {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Three segments are the fewest that enclose an area.
int ClampSegments(int n) {
  return std::clamp(n, 3, 64);
}

// Collects vertices and triangles, and winds each triangle to face the way its normals point.
struct Builder {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> triangles;

  // The three arrays grow together, so one index names the same vertex in each.
  std::uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }

  // The vertices must have been added already, since their positions and normals decide the
  // winding.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The squared length is compared with a small tolerance rather than zero, because the sine of
    // a rounded pi leaves the bottom pole's points slightly apart.
    if (glm::dot(face, face) < 1e-14f) return;  // collapsed at a pole
    const glm::vec3 outward = normals[a] + normals[b] + normals[c];
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  }

  // Corners go round the edge in order, and the quad is split along a to c. Where one edge has
  // collapsed at a pole, one triangle is dropped and the other still closes the surface.
  void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Moves the arrays out, so a builder makes one mesh.
  std::shared_ptr<Mesh> Finish() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

// A latitude-longitude grid of rows + 1 rings, from the top pole down: ring r sits at polar
// angle thetaAt(r) and is moved along y by offsetAt(r) (the capsule's hemispheres) without
// changing its normals.
template <class Theta, class Offset>
void LatLong(Builder& b, float radius, int segments, int rows, Theta thetaAt, Offset offsetAt) {
  // Indices start after what the builder already holds.
  const auto first = static_cast<std::uint32_t>(b.positions.size());
  for (int r = 0; r <= rows; ++r) {
    const float theta = thetaAt(r);
    const float v = theta / std::numbers::pi_v<float>;
    // The last column repeats the first one's position with u = 1. Sharing the vertices would
    // squeeze the whole texture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float phi = u * kTau;
      const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi));
      // The normal comes from the angle alone, so it stays correct with radius 0 or a shifted
      // ring. v is 1 at the top pole and 0 at the bottom.
      b.Add(n * radius + glm::vec3(0, offsetAt(r), 0), n, {u, 1.0f - v});
    }
  }
  // One ring holds segments + 1 vertices: with 12 segments, the vertex below index 5 is 18.
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t i =
          first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      b.QuadFace(i, i + 1, i + 1 + stride, i + stride);
    }
  }
}

// A flat cap with its own vertices, because the rim needs normals along y while the side it meets
// has radial ones. The facing value, 1 or -1, sets the normal and through it the winding.
void Disc(Builder& b, float radius, float y, float facing, int segments) {
  const glm::vec3 n(0, facing, 0);
  const std::uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
  std::uint32_t previous = 0;
  for (int s = 0; s <= segments; ++s) {
    const float phi = kTau * static_cast<float>(s) / static_cast<float>(segments);
    const float c = std::cos(phi), si = std::sin(phi);
    const std::uint32_t i =
        b.Add({c * radius, y, si * radius}, n, {0.5f + c * 0.5f, 0.5f + si * 0.5f});
    // The first rim point has no predecessor; the last repeats the first and closes the circle.
    if (s > 0) b.Triangle(centre, previous, i);
    previous = i;
  }
}

}  // namespace

std::shared_ptr<Mesh> Box(const glm::vec3& size) {
  Builder b;
  const glm::vec3 h = glm::abs(size) * 0.5f;
  // Each face: its normal and two axes spanning it.
  const glm::vec3 axes[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& face : axes) {
    const glm::vec3 n = face[0], u = face[1], v = face[2];
    // Multiplying by the half size picks out one axis: for size (2, 4, 6), the +x face has its
    // centre at (1, 0, 0), du = (0, 0, 3) and dv = (0, 2, 0).
    const glm::vec3 c = n * h;
    const glm::vec3 du = u * h, dv = v * h;
    const auto p0 = b.Add(c - du - dv, n, {0, 0});
    const auto p1 = b.Add(c + du - dv, n, {1, 0});
    const auto p2 = b.Add(c + du + dv, n, {1, 1});
    const auto p3 = b.Add(c - du + dv, n, {0, 1});
    b.QuadFace(p0, p1, p2, p3);
  }
  return b.Finish();
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  Builder b;
  // Two rows are the fewest that put a ring between the poles.
  const int rows = std::clamp(rings, 2, 64);
  LatLong(
      b, std::abs(radius), ClampSegments(segments), rows,
      [&](int r) {
        // Ring 0 is the top pole and ring rows the bottom one; with 8 rows, ring 4 is the equator.
        return std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rows);
      },
      [](int) { return 0.0f; });
  return b.Finish();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  Builder b;
  segments = ClampSegments(segments);
  radius = std::abs(radius);
  const float half = std::abs(height) * 0.5f;
  for (int s = 0; s <= segments; ++s) {
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 n(std::cos(u * kTau), 0, std::sin(u * kTau));
    // Top and bottom vertices alternate, so column s has its top at 2 * s and its bottom at 2 * s
    // + 1. The faces below rely on this.
    b.Add(n * radius + glm::vec3(0, half, 0), n, {u, 1});
    b.Add(n * radius - glm::vec3(0, half, 0), n, {u, 0});
  }
  for (int s = 0; s < segments; ++s) {
    const auto i = static_cast<std::uint32_t>(s * 2);
    b.QuadFace(i, i + 2, i + 3, i + 1);
  }
  Disc(b, radius, half, 1, segments);
  Disc(b, radius, -half, -1, segments);
  return b.Finish();
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments) {
  Builder b;
  segments = ClampSegments(segments);
  radius = std::abs(radius);
  // Half the length of the straight side: radius 0.5 and height 2 give 0.5. A height below two
  // radii gives 0, which leaves a sphere.
  const float straight = std::max(0.0f, std::abs(height) - 2.0f * radius) * 0.5f;
  // Rings 0..half make the top hemisphere, half+1..2*half+1 the bottom one; the equator is there
  // twice, once per hemisphere, and the rows between the two copies are the straight side.
  const int half = std::max(2, segments / 4);
  const float halfPi = std::numbers::pi_v<float> * 0.5f;
  LatLong(
      b, radius, segments, 2 * half + 1,
      [&](int r) {
        // Skips one step after the top half so that both equator rings get the same angle. With
        // half = 3, rings 3 and 4 are both at 90 degrees and ring 7 is the bottom pole.
        const int k = r <= half ? r : r - 1;
        return halfPi * static_cast<float>(k) / static_cast<float>(half);
      },
      [&](int r) { return r <= half ? straight : -straight; });
  return b.Finish();
}

std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
  Builder b;
  segments = ClampSegments(segments);
  tubeSegments = ClampSegments(tubeSegments);
  radius = std::abs(radius);
  tubeRadius = std::abs(tubeRadius);
  for (int s = 0; s <= segments; ++s) {
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 radial(std::cos(u * kTau), 0, std::sin(u * kTau));
    for (int t = 0; t <= tubeSegments; ++t) {
      const float v = static_cast<float>(t) / static_cast<float>(tubeSegments);
      // Points from the centre of the tube to its surface, so it serves both as the normal and as
      // the offset from the ring.
      const glm::vec3 n = radial * std::cos(v * kTau) + glm::vec3(0, std::sin(v * kTau), 0);
      b.Add(radial * radius + n * tubeRadius, n, {u, v});
    }
  }
  // One tube circle holds tubeSegments + 1 vertices; with 8 tube segments, s = 1 and t = 2 give
  // index 11.
  const auto stride = static_cast<std::uint32_t>(tubeSegments + 1);
  for (int s = 0; s < segments; ++s) {
    for (int t = 0; t < tubeSegments; ++t) {
      const auto i = static_cast<std::uint32_t>(s) * stride + static_cast<std::uint32_t>(t);
      b.QuadFace(i, i + 1, i + 1 + stride, i + stride);
    }
  }
  return b.Finish();
}

std::shared_ptr<Mesh> Plane(float width, float depth) {
  Builder b;
  const float hx = std::abs(width) * 0.5f, hz = std::abs(depth) * 0.5f;
  const glm::vec3 n(0, 1, 0);
  const auto p0 = b.Add({-hx, 0, -hz}, n, {0, 0});
  const auto p1 = b.Add({hx, 0, -hz}, n, {1, 0});
  const auto p2 = b.Add({hx, 0, hz}, n, {1, 1});
  const auto p3 = b.Add({-hx, 0, hz}, n, {0, 1});
  // In this order the corners wind towards -y; Triangle swaps them to match the +y normal.
  b.QuadFace(p0, p1, p2, p3);
  return b.Finish();
}

std::shared_ptr<Mesh> Quad(float width, float height) {
  Builder b;
  const float hx = std::abs(width) * 0.5f, hy = std::abs(height) * 0.5f;
  const glm::vec3 n(0, 0, -1);
  const auto p0 = b.Add({-hx, -hy, 0}, n, {0, 0});
  const auto p1 = b.Add({hx, -hy, 0}, n, {1, 0});
  const auto p2 = b.Add({hx, hy, 0}, n, {1, 1});
  const auto p3 = b.Add({-hx, hy, 0}, n, {0, 1});
  // Listed winding towards +z, and likewise turned by the normal to face -z.
  b.QuadFace(p0, p1, p2, p3);
  return b.Finish();
}

}  // namespace engine::Primitives
