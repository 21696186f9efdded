#include "skins/SkinSetterModuleRenderer.h"

void SkinSetterModuleRenderer::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  engine::Drawable* renderer = _Target();
  if (!renderer) return;
  baseColorId = engine::Material::PropertyToId(baseColorReferenceTag);
  emissionColorId = engine::Material::PropertyToId(emissionColorReferenceTag);
  engine::Material& material = renderer->GetMaterial();
  if (ValidateSet(baseColorType))
    Write(material, baseColorId, baseColorReferenceTag, skin.GetColor(baseColorType));
  if (ValidateSet(emissionColorType))
    Write(material, emissionColorId, emissionColorReferenceTag, skin.GetColor(emissionColorType));
}
