/*
 * Finds the ground under a capsule with a downward ray, restarted past the capsule's own
 * colliders. RestingDistance serves twice: at the steepest slope it sets how far to look, and at
 * the slope found it decides whether the feet touch.
 */
#include "toolkits/character/GroundSensor.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"

namespace toolkits {
namespace {

constexpr int kMaxPassThrough = 4;
constexpr float kStepPast = 0.001f;

}  // namespace

float GroundSensor::RestingDistance(const GroundProbe& probe, float slopeDegrees) {
  // With the defaults the straight half is 0.9 - 0.4 = 0.5, so flat ground gives 0.9 and a 60
  // degree slope 0.5 + 0.4 / 0.5 = 1.3. The clamp to 89 keeps the cosine above zero.
  const float cylinder = std::max(0.0f, probe.height * 0.5f - probe.radius);
  const float slope = glm::radians(std::clamp(slopeDegrees, 0.0f, 89.0f));
  return cylinder + probe.radius / std::cos(slope);
}

GroundContact GroundSensor::Sense(engine::PhysicsWorld& world, const GroundProbe& probe,
                                  std::span<engine::Collider* const> own) {
  GroundContact contact;
  const glm::vec3 down{0.0f, -1.0f, 0.0f};
  const float reach = RestingDistance(probe, probe.steepestDegrees) + probe.skin;
  glm::vec3 from = probe.center;
  float travelled = 0.0f;
  for (int pass = 0; pass < kMaxPassThrough && travelled < reach; ++pass) {
    const auto hit = world.Raycast(from, down, reach - travelled, probe.layerMask);
    if (!hit) return contact;
    const engine::Collider* collider = hit->collider.Get();
    if (collider && std::find(own.begin(), own.end(), collider) != own.end()) {
      // The small step counts as travelled too, so the distance stays measured from the capsule's
      // centre.
      travelled += hit->distance + kStepPast;
      from = hit->point + down * kStepPast;
      continue;
    }
    contact.found = true;
    contact.distance = travelled + hit->distance;
    contact.point = hit->point;
    contact.normal = glm::length(hit->normal) > 0.0f ? glm::normalize(hit->normal) : -down;
    contact.slopeDegrees =
        glm::degrees(std::acos(std::clamp(glm::dot(contact.normal, -down), -1.0f, 1.0f)));
    contact.touching =
        contact.distance <= RestingDistance(probe, contact.slopeDegrees) + probe.skin;
    return contact;
  }
  return contact;
}

}  // namespace toolkits
