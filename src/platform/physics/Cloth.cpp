/*
 * Bends a mesh by way of particles: SetMesh welds the vertices, keeping each particle's rest place
 * in localRest_ and each vertex's particle in particleOf_. OnFixedStep feeds pins and colliders to
 * the simulation in world space and steps it, and OnLateUpdate brings the positions back to the
 * object's space. meshStale_ passes word from one to the other. SetMesh adds particles at local
 * coordinates, so ClearTransformMotion must follow it to place them in the world, as OnStart does.
 */
#include "platform/physics/Cloth.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/SphereCollider.h"
#include "platform/physics/VertexWeld.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {

constexpr float kWeldDistance = 1e-5f;

// A sphere has one radius, so uneven scale takes the largest axis, sign ignored: (1, -3, 2) gives
// 3.
float LargestScale(const Transform& transform) {
  const glm::vec3 scale = glm::abs(transform.LossyScale());
  return std::max({scale.x, scale.y, scale.z});
}

}  // namespace

void Cloth::SetMesh(std::shared_ptr<Mesh> mesh, const std::vector<std::uint32_t>& pinned) {
  mesh_ = std::move(mesh);
  // A new simulation sheds the old particles and links; only the settings carry over.
  simulation_ = ClothSimulation(simulation_.Settings());
  localRest_.clear();
  particleOf_.clear();
  if (!mesh_) return;
  const auto& vertices = mesh_->Vertices();
  std::vector<bool> pinnedVertex(vertices.size(), false);
  for (const std::uint32_t v : pinned) {
    // Pins beyond the last vertex are ignored.
    if (v < vertices.size()) pinnedVertex[v] = true;
  }
  WeldedVertices welded = WeldVertices(vertices, kWeldDistance);
  localRest_ = std::move(welded.points);
  particleOf_ = std::move(welded.pointOf);
  std::vector<bool> pinnedParticle(localRest_.size(), false);
  // One pinned vertex pins the whole particle, so pinning one side of a two-sided mesh holds both.
  for (std::size_t v = 0; v < vertices.size(); ++v)
    pinnedParticle[particleOf_[v]] = pinnedParticle[particleOf_[v]] || pinnedVertex[v];
  for (std::size_t p = 0; p < localRest_.size(); ++p)
    simulation_.AddParticle(localRest_[p], pinnedParticle[p]);
  // Each edge once, in the order first met: the links already made, by their lower particle
  // (a particle has a handful).
  std::vector<std::vector<std::uint32_t>> linkedAbove(localRest_.size());
  const auto& triangles = mesh_->Triangles();
  // Leftover indices that make no whole triangle are skipped: with 7, t stops after 3.
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      const std::uint32_t a = particleOf_[triangles[t + static_cast<std::size_t>(e)]];
      const std::uint32_t b = particleOf_[triangles[t + static_cast<std::size_t>((e + 1) % 3)]];
      // Welding can bring both ends of an edge to one particle, which leaves nothing to link.
      if (a == b) continue;
      // Edges 5-2 and 2-5 both look for 5 under 2, so an edge shared by triangles gets one link.
      auto& above = linkedAbove[std::min(a, b)];
      if (std::find(above.begin(), above.end(), std::max(a, b)) != above.end()) continue;
      above.push_back(std::max(a, b));
      simulation_.AddLink(a, b);
    }
  }
}

void Cloth::SetSphereColliders(std::vector<ClothSphereColliderPair> colliders) {
  colliders_ = std::move(colliders);
  // OnFixedStep does not step a sleeping cloth, so without this the new colliders could go
  // unnoticed.
  simulation_.WakeUp();
}

void Cloth::ClearTransformMotion() {
  const Transform& transform = GetTransform();
  std::vector<glm::vec3> world;
  world.reserve(localRest_.size());
  for (const glm::vec3& local : localRest_)
    world.push_back(transform.TransformPoint(local));
  simulation_.ResetTo(world);
  meshStale_ = true;
}

void Cloth::OnStart() {
  ClearTransformMotion();
}

std::vector<ClothCollider> Cloth::WorldColliders() const {
  std::vector<ClothCollider> out;
  for (const ClothSphereColliderPair& pair : colliders_) {
    const SphereCollider* first = pair.first.Get();
    // The first sphere decides whether the pair counts; a second one alone is not used.
    if (!first || !first->IsActiveAndEnabled()) continue;
    const Transform& at = first->GetTransform();
    ClothCollider collider;
    // Equal ends make a plain sphere unless an active second sphere moves b. The capsule then has
    // the larger radius throughout: 0.2 and 0.3 give 0.3.
    collider.a = collider.b = at.TransformPoint(first->Center());
    collider.radius = first->Radius() * LargestScale(at);
    if (const SphereCollider* second = pair.second.Get(); second && second->IsActiveAndEnabled()) {
      collider.b = second->GetTransform().TransformPoint(second->Center());
      collider.radius =
          std::max(collider.radius, second->Radius() * LargestScale(second->GetTransform()));
    }
    out.push_back(collider);
  }
  return out;
}

void Cloth::OnFixedStep() {
  // A cloth only looks: it never pushes back.
  if (localRest_.empty() || !GetScene().Presentation()) return;
  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  for (std::uint32_t p = 0; p < localRest_.size(); ++p) {
    if (simulation_.IsPinned(p))
      simulation_.SetPinTarget(p, glm::vec3(toWorld * glm::vec4(localRest_[p], 1.0f)));
  }
  simulation_.SetColliders(WorldColliders());
  // Returning here leaves meshStale_ alone, so a cloth at rest costs no mesh update.
  if (simulation_.Asleep()) return;
  simulation_.Step(GetScene().GetClock().PhysicsStep());
  meshStale_ = true;
}

void Cloth::OnLateUpdate() {
  // Several physics steps within a frame lead to one mesh update, and none to no update.
  if (!meshStale_ || !mesh_) return;
  meshStale_ = false;
  const glm::mat4 toLocal = GetTransform().WorldToLocal();
  const auto& world = simulation_.Positions();
  // Built per vertex, not per particle, to keep the mesh's vertex count and order; welded vertices
  // receive the same position.
  std::vector<glm::vec3> vertices;
  vertices.reserve(particleOf_.size());
  for (const std::uint32_t p : particleOf_)
    vertices.push_back(glm::vec3(toLocal * glm::vec4(world[p], 1.0f)));
  mesh_->SetVertices(std::move(vertices));
  mesh_->RecalculateNormals();
}

}  // namespace engine
