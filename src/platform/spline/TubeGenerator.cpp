/*
 * Builds a tube mesh around a spline and hands it to a renderer. OnCreate looks up the spline,
 * makes one Mesh that it shares with the MeshRenderer, and calls Rebuild, which refills that same
 * Mesh from the spline, the size keys and the current settings. The setters and AddSizeKey change
 * only stored values, so a change shows after the next Rebuild.
 */
#include "platform/spline/TubeGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/spline/Spline.h"

namespace engine {
namespace {

// 0 at the key's edges, 1 over its centre band, eased in between.
float KeyWeight(const TubeSizeKey& key, float fraction) {
  const float span = key.end - key.start;
  // An empty or reversed key weighs nothing, which also keeps the division by span from meeting
  // zero.
  if (span <= 0.0f || fraction < key.start || fraction > key.end) return 0.0f;
  const float u = (fraction - key.start) / span;
  const float low = std::clamp(key.centreStart, 0.0f, 1.0f);
  const float high = std::clamp(key.centreEnd, low, 1.0f);
  float w = 1.0f;
  // A low of 0 cannot reach this division, since u is not below 0 here. With a key over 0..1 and a
  // band of 0.25..0.75, fraction 0.0625 gives w = 0.25, which the last line eases to 0.15625.
  if (u < low) {
    w = u / low;
  } else if (u > high) {
    w = high < 1.0f ? (1.0f - u) / (1.0f - high) : 1.0f;
  }
  return w * w * (3.0f - 2.0f * w);
}

// Any unit vector across `t`.
glm::vec3 Across(const glm::vec3& t) {
  // An up vector nearly parallel to t would make the cross product vanish, so a steep tangent uses
  // the x axis.
  const glm::vec3 up =
      std::abs(t.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
  return glm::normalize(glm::cross(up, t));
}

}  // namespace

void TubeGenerator::SetRadius(float value) {
  if (!std::isfinite(value) || value <= 0.0f) {
    LogWarning("tube '{}': radius {} refused; keeping {}", Name(), value, radius);
    return;
  }
  radius = value;
}

void TubeGenerator::SetSegments(int value) {
  segments = std::clamp(value, kMinSegments, kMaxSegments);
}

void TubeGenerator::SetRings(int value) {
  rings = std::clamp(value, 2, kMaxRings);
}

std::size_t TubeGenerator::AddSizeKey(float start, float end) {
  TubeSizeKey key;
  key.start = start;
  key.end = end;
  sizeKeys.push_back(key);
  return sizeKeys.size() - 1;
}

// Overlapping keys add up: radius 0.5 with two keys at full weight, sizes 0.5 and 1, gives 0.5 *
// 2.5 = 1.25. Sizes that sum below -1 stop at radius 0 instead of turning the ring inside out.
float TubeGenerator::RadiusAt(float fraction) const {
  float grow = 0.0f;
  for (const TubeSizeKey& key : sizeKeys)
    grow += key.size * KeyWeight(key, fraction);
  return std::max(radius * (1.0f + grow), 0.0f);
}

Spline* TubeGenerator::GetSpline() const {
  return spline.Get();
}

void TubeGenerator::OnCreate() {
  spline = Object().GetComponentInParent<Spline>();
  if (!spline) LogWarning("tube '{}' has no spline above it: it draws nothing", Name());
  mesh = std::make_shared<Mesh>();
  if (auto* renderer = GetComponent<MeshRenderer>()) {
    renderer->SetMesh(mesh);
  } else {
    Object().AddComponent<MeshRenderer>(mesh);
  }
  Rebuild();
}

void TubeGenerator::Rebuild() {
  if (!mesh) return;
  const Spline* path = spline.Get();
  if (!path || path->Length() <= 0.0f) {
    mesh->Clear();
    return;
  }
  const Transform& self = GetTransform();
  const auto around = static_cast<std::size_t>(segments);
  const auto along = static_cast<std::size_t>(rings);
  std::vector<glm::vec3> vertices;
  vertices.reserve(around * along);
  // The frame is carried along the path (parallel transport), so the tube does not twist.
  glm::vec3 normal(0.0f);
  for (std::size_t i = 0; i < along; ++i) {
    // The first ring sits at 0 and the last at 1; SetRings keeps at least 2 rings, so the divisor
    // is not 0.
    const float f = static_cast<float>(i) / static_cast<float>(along - 1);
    const glm::vec3 t = path->Tangent(f);
    if (i == 0) {
      normal = Across(t);
    } else {
      // Removing the part along t leaves the old normal square to the new tangent. Where the path
      // turns onto the old normal, almost nothing is left to normalize, so a new one is picked.
      normal = normal - t * glm::dot(normal, t);
      normal = glm::length(normal) > 1e-5f ? glm::normalize(normal) : Across(t);
    }
    const glm::vec3 binormal = glm::cross(t, normal);
    const glm::vec3 centre = path->Position(f);
    const float r = RadiusAt(f);
    for (std::size_t j = 0; j < around; ++j) {
      const float angle =
          2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(around);
      const glm::vec3 world = centre + r * (std::cos(angle) * normal + std::sin(angle) * binormal);
      vertices.push_back(self.InverseTransformPoint(world));
    }
  }
  std::vector<std::uint32_t> triangles;
  triangles.reserve((along - 1) * around * 6);
  for (std::size_t i = 0; i + 1 < along; ++i) {
    for (std::size_t j = 0; j < around; ++j) {
      const auto a = static_cast<std::uint32_t>(i * around + j);
      // The modulo closes the ring: with 12 segments, corner 11 joins (11 + 1) % 12 = 0.
      const auto b = static_cast<std::uint32_t>(i * around + (j + 1) % around);
      const auto c = static_cast<std::uint32_t>((i + 1) * around + j);
      const auto d = static_cast<std::uint32_t>((i + 1) * around + (j + 1) % around);
      // Outward faces: see the winding rule in Mesh.h.
      triangles.insert(triangles.end(), {a, b, c, b, d, c});
    }
  }
  mesh->Clear();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
}

}  // namespace engine
