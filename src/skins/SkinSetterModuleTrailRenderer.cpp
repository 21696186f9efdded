/*
 * Hands the tagged gradient to the trail when the tag is set and the trail exists.
 */
#include "skins/SkinSetterModuleTrailRenderer.h"

void SkinSetterModuleTrailRenderer::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  if (!ValidateSet(gradientType)) return;
  if (engine::TrailRenderer* trail = _Target())
    trail->SetColorGradient(skin.GetGradient(gradientType));
}
