#pragma once
// The base and emission colours of a renderer's own material instance.

#include "platform/render/Drawable.h"
#include "skins/SkinSetterModuleColors.h"

class SkinSetterModuleRenderer : public SkinSetterModuleColors<engine::Drawable> {
 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
};
