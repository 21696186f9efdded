#pragma once
// The colour of a screen graphic (an image or a text label).

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "skins/SkinSetterModule.h"

class SkinSetterModuleGraphic : public SkinSetterModule<engine::Graphic> {
 public:
  // Scene data; a tag left at NotSet is not written.
  Hypercasual::Core::SkinTag colorType = Hypercasual::Core::SkinTag::NotSetColor;

  const Hypercasual::Core::SkinTag& ColorType() const { return colorType; }
  void SetColorType(const Hypercasual::Core::SkinTag& tag) {
    colorType = tag;
    Changed();
  }

 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
};
