#pragma once
// The base and emission colours of a material itself, shared by every renderer that uses it;
// both are always written. Without an authored material it takes its object's renderer's shared
// one.

#include "platform/render/Material.h"
#include "skins/SkinSetterModuleColors.h"

class SkinSetterModuleMaterial : public SkinSetterModuleColors<engine::Material> {
 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
  void RetrieveTarget() override;
};
