#pragma once
// Base of every component that puts something on screen (mesh, sprite, line, trail and particle
// renderers): its material, shared or its own, and where it is in the world.

#include <memory>

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace engine {

class MeshRenderer;

class Drawable : public Component {
 public:
  // The material this renderer shares with others; none draws with the shader's defaults.
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  // Replaces the material, own instance included.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: made on first use as a copy of the shared one (or a new
  // default), after which changing it changes no other renderer.
  Material& GetMaterial();
  bool HasOwnMaterial() const { return own_; }
  // What is drawn: the own instance, else the shared material, else the shader's defaults.
  const Material& EffectiveMaterial() const;

  // Where it is drawn, in world space; empty when there is nothing to draw.
  virtual Bounds WorldBounds() const = 0;
  // Where an object and its children are drawn: the enabled drawables' bounds, or every
  // drawable's with includeHidden; empty when nothing is drawn.
  static Bounds DrawnBounds(const SceneObject& object, bool includeHidden = false);
  // This one as a mesh renderer, or none: cheaper than a cast for the renderer's every frame.
  virtual const MeshRenderer* AsMeshRenderer() const { return nullptr; }

  // Among see-through things at the same distance, higher orders are drawn later (on top).
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 protected:
  explicit Drawable(Shader defaultShader) : defaultShader_(defaultShader) {}
  // The renderer learns from the scene's registry when the set of drawables changed.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Shader defaultShader_;
  std::shared_ptr<Material> material_;
  bool own_ = false;
  int sortingOrder_ = 0;
};

}  // namespace engine
