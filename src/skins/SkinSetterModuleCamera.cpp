/*
 * Writes the tagged background colour, provided the tag is set and the camera exists.
 */
#include "skins/SkinSetterModuleCamera.h"

void SkinSetterModuleCamera::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  if (!ValidateSet(backgroundColorType)) return;
  if (engine::Camera* camera = _Target())
    camera->SetBackgroundColor(skin.GetColor(backgroundColorType));
}
