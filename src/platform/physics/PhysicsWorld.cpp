/*
 * Puts a plain interface over the WorldImpl it owns, where the simulation and the queries are
 * done. Most calls pass straight through; the others first check or reshape their arguments, and a
 * refused one logs a warning and changes nothing. A ray is turned into a segment between two
 * points, so that ray and line casts end in the same Cast.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/internal/WorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene)
    : impl_(std::make_unique<physics_detail::WorldImpl>(scene)) {}

// Defined here because destroying impl_ needs the full WorldImpl, which the header only declares.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  if (auto* world = scene.GetSystem<PhysicsWorld>()) return *world;
  return scene.AddSystem<PhysicsWorld>(scene);
}

glm::vec3 PhysicsWorld::Gravity() const {
  return impl_->Gravity();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  impl_->SetGravity(gravity);
}

// WorldImpl is told who collides rather than who is ignored, so the flag is turned round: ignore
// true goes on as collide false.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  impl_->SetLayersCollide(layerA, layerB, !ignore);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  return impl_->LayersCollide(layerA, layerB);
}

float PhysicsWorld::SimulationFloor() const {
  return impl_->SimulationFloor();
}

void PhysicsWorld::SetSimulationFloor(float height) {
  // Infinities pass this test, since minus infinity is the value that turns the floor off.
  if (std::isnan(height)) {
    LogWarning("simulation floor NaN refused; keeping {}", impl_->SimulationFloor());
    return;
  }
  impl_->SetSimulationFloor(height);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
  const float length = glm::length(direction);
  // The length is divided by below, so a zero, tiny or non-finite one could not give a usable end
  // point.
  if (!std::isfinite(length) || length < 1e-9f || std::isnan(maxDistance)) {
    LogWarning("ray cast with direction ({}, {}, {}) and distance {} refused", direction.x,
               direction.y, direction.z, maxDistance);
    return std::nullopt;
  }
  if (maxDistance <= 0) return std::nullopt;
  constexpr float kLongestRay = 10000.0f;
  // The default distance is infinite and would put the end point at infinity; direction (0, 0, 2)
  // with no distance given ends 10000 along z from the origin.
  const float distance = std::min(maxDistance, kLongestRay);
  return impl_->Cast(origin, origin + direction / length * distance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end,
                                                 std::uint32_t layerMask, QueryTriggers triggers) {
  return impl_->Cast(start, end, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
  return impl_->OverlapSphere(center, radius, layerMask, triggers);
}

void PhysicsWorld::PhysicsStep(float seconds) {
  impl_->Step(seconds);
}

bool PhysicsWorld::Stepping() const {
  return impl_->Stepping();
}

std::uint64_t PhysicsWorld::StepCount() const {
  return impl_->StepCount();
}

}  // namespace engine
