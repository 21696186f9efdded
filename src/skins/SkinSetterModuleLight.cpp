/*
 * Colours the light from its tag, skipping an unset tag or missing target.
 */
#include "skins/SkinSetterModuleLight.h"

void SkinSetterModuleLight::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  if (!ValidateSet(colorType)) return;
  if (engine::DirectionalLight* light = _Target()) light->SetColor(skin.GetColor(colorType));
}
