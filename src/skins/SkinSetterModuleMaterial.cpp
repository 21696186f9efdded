#include "skins/SkinSetterModuleMaterial.h"

#include "platform/render/Drawable.h"
#include "platform/scene/SceneObject.h"

void SkinSetterModuleMaterial::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  engine::Material* material = _Target();
  if (!material) return;
  baseColorId = engine::Material::PropertyToId(baseColorReferenceTag);
  emissionColorId = engine::Material::PropertyToId(emissionColorReferenceTag);
  Write(*material, baseColorId, baseColorReferenceTag, skin.GetColor(baseColorType));
  Write(*material, emissionColorId, emissionColorReferenceTag, skin.GetColor(emissionColorType));
}

void SkinSetterModuleMaterial::RetrieveTarget() {
  if (target || !skinSetter) return;
  if (const auto* renderer = skinSetter->Object().GetComponent<engine::Drawable>())
    target = renderer->SharedMaterial();
}
