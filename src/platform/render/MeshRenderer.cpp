/*
 * Places a shared mesh in the world, deriving its bounds from the mesh and the object's transform
 * on each call.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/scene/Transform.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : Drawable(Shader::Lit), mesh_(std::move(mesh)) {
  if (material) SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
  // Without triangles there is nothing to place, so the bounds are empty.
  if (!mesh_ || mesh_->TriangleCount() == 0) return Bounds::Empty();
  return mesh_->GetBounds().Transformed(GetTransform().LocalToWorld());
}

}  // namespace engine
