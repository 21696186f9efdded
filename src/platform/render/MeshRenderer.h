#pragma once
// Draws a mesh at its object's placement.

#include <memory>

#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer : public Drawable {
 public:
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh = {}, std::shared_ptr<Material> material = {});

  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  // Both only matter while the renderer's global shadow switch is on.
  bool CastShadows() const { return castShadows_; }
  void SetCastShadows(bool cast) { castShadows_ = cast; }
  bool ReceiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

  Bounds WorldBounds() const override;
  const MeshRenderer* AsMeshRenderer() const override { return this; }

 private:
  std::shared_ptr<Mesh> mesh_;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
};

}  // namespace engine
