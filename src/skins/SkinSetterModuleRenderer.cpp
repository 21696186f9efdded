/*
 * Writes only the tags that are set into the renderer's own material.
 */
#include "skins/SkinSetterModuleRenderer.h"

void SkinSetterModuleRenderer::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  engine::Drawable* renderer = _Target();
  if (!renderer) return;
  WriteColors(renderer->GetMaterial(), skin, false);
}
