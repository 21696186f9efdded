#pragma once
// A cloth on a scene object: the object's mesh bent by a ClothSimulation. Vertices at the same
// place weld into one particle (so a mesh may repeat them for its two sides), every triangle edge
// becomes a link, and the pinned vertices ride with the object. The simulation runs in world
// space every physics step; the mesh follows in the object's space once a frame, while the cloth
// moves. The sphere colliders it is given push it (it never pushes back): each pair is a sphere,
// or a capsule when both are set.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ClothSimulation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Mesh;
class SphereCollider;

struct ClothSphereColliderPair {
  Ref<SphereCollider> first;
  Ref<SphereCollider> second;
};

class Cloth final : public Component {
 public:
  // The mesh to bend, which the object's MeshRenderer should share; `pinned` lists vertices held
  // to the object. A mesh without triangles gives a cloth of loose particles.
  void SetMesh(std::shared_ptr<Mesh> mesh, const std::vector<std::uint32_t>& pinned);
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }

  const ClothSettings& Settings() const { return simulation_.Settings(); }
  void SetSettings(const ClothSettings& settings) { simulation_.SetSettings(settings); }

  const std::vector<ClothSphereColliderPair>& SphereColliders() const { return colliders_; }
  void SetSphereColliders(std::vector<ClothSphereColliderPair> colliders);

  // Puts the cloth at rest as it hangs from its object now, so that placing the object swings
  // nothing.
  void ClearTransformMotion();

  const ClothSimulation& Simulation() const { return simulation_; }

  void OnStart() override;
  void OnFixedStep() override;
  void OnLateUpdate() override;

 private:
  std::vector<ClothCollider> WorldColliders() const;

  std::shared_ptr<Mesh> mesh_;
  ClothSimulation simulation_;
  std::vector<glm::vec3> localRest_;       // per particle, in the object's space
  std::vector<std::uint32_t> particleOf_;  // per mesh vertex
  std::vector<ClothSphereColliderPair> colliders_;
  bool meshStale_ = false;
};

}  // namespace engine
