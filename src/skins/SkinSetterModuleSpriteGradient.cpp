/*
 * Puts a gradient's two end colours on the sprite's material.
 */
#include "skins/SkinSetterModuleSpriteGradient.h"

void SkinSetterModuleSpriteGradient::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  engine::SpriteRenderer* sprite = _Target();
  if (!sprite || !ValidateSet(gradientType)) return;
  const auto& keys = skin.GetGradient(gradientType).ColorKeys();
  // front() and back() need at least one key; with exactly one, top and bottom get the same
  // colour.
  if (keys.empty()) return;
  engine::Material& material = sprite->GetMaterial();
  Write(material, topColorId, engine::Material::kTopColor, keys.front().color);
  Write(material, bottomColorId, engine::Material::kBottomColor, keys.back().color);
}
