/*
 * Finds a material to theme and writes both its colours.
 */
#include "skins/SkinSetterModuleMaterial.h"

#include "platform/render/Drawable.h"
#include "platform/scene/SceneObject.h"

void SkinSetterModuleMaterial::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  engine::Material* material = _Target();
  if (!material) return;
  // With `always` true, even an unset tag is looked up and written.
  WriteColors(*material, skin, true);
}

// Needed because the base lookup only finds components.
void SkinSetterModuleMaterial::RetrieveTarget() {
  if (target || !skinSetter) return;
  if (const auto* renderer = skinSetter->Object().GetComponent<engine::Drawable>())
    target = renderer->SharedMaterial();
}
