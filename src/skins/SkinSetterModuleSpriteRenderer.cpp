/*
 * Writes sprite and tint independently, so either tag may be set without the other.
 */
#include "skins/SkinSetterModuleSpriteRenderer.h"

void SkinSetterModuleSpriteRenderer::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  engine::SpriteRenderer* sprite = _Target();
  if (!sprite) return;
  if (ValidateSet(spriteType)) sprite->SetSprite(skin.GetSprite(spriteType));
  if (ValidateSet(colorType)) sprite->SetColor(skin.GetColor(colorType));
}
