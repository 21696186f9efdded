/*
 * Tracks whether the material is shared or the drawable's own, and lists the drawable in its
 * scene's registry while enabled. Asking for GetMaterial() switches from shared to own;
 * SetSharedMaterial() switches back and lets go of the own instance.
 */
#include "platform/render/Drawable.h"

#include "platform/scene/Scene.h"

namespace engine {

Bounds Drawable::DrawnBounds(const SceneObject& object, bool includeHidden) {
  Bounds bounds = Bounds::Empty();
  for (const Drawable* d : object.GetComponentsInChildren<Drawable>())
    if (includeHidden || d->Enabled()) bounds.Encapsulate(d->WorldBounds());
  return bounds;
}

void Drawable::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  own_ = false;
}

Material& Drawable::GetMaterial() {
  if (!own_) {
    if (material_) {
      auto copy = std::make_shared<Material>(*material_);
      copy->SetName(material_->Name() + " (Instance)");
      material_ = std::move(copy);
    } else {
      material_ = std::make_shared<Material>(defaultShader_);
    }
    // Set for both branches, so later calls return this same instance instead of copying again.
    own_ = true;
  }
  return *material_;
}

const Material& Drawable::EffectiveMaterial() const {
  if (material_) return *material_;
  // Read-only defaults, one per shader.
  static const Material defaults[] = {Material(Shader::Lit), Material(Shader::Unlit),
                                      Material(Shader::Sprite), Material(Shader::SpriteGradient),
                                      Material(Shader::Particle)};
  // The shader's enum value is the index, so the array must keep the order of Shader and gain an
  // entry with each new one.
  return defaults[static_cast<int>(defaultShader_)];
}

void Drawable::OnEnable() {
  GetScene().Registry<Drawable>().Add(*this);
}

void Drawable::OnDisable() {
  GetScene().Registry<Drawable>().Remove(*this);
}

}  // namespace engine
