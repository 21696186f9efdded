/*
 * Colours the graphic from its tag, skipping an unset tag or missing target.
 */
#include "skins/SkinSetterModuleGraphic.h"

void SkinSetterModuleGraphic::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  if (!ValidateSet(colorType)) return;
  if (engine::Graphic* graphic = _Target()) graphic->SetColor(skin.GetColor(colorType));
}
