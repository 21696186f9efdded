/*
 * Binds the one-colour module to a directional light; the tag and its setter are inherited.
 */
#pragma once
// The colour of a light.

#include "platform/render/DirectionalLight.h"
#include "skins/SkinSetterModuleColor.h"

class SkinSetterModuleLight : public SkinSetterModuleColor<engine::DirectionalLight> {
 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
};
