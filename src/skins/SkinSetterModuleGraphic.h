#pragma once
// The colour of a screen graphic (an image or a text label).

#include "platform/ui/Graphic.h"
#include "skins/SkinSetterModuleColor.h"

class SkinSetterModuleGraphic : public SkinSetterModuleColor<engine::Graphic> {
 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
};
