#pragma once
// The colour of a light.

#include <string>
#include <string_view>

#include "platform/render/DirectionalLight.h"
#include "skins/SkinSetterModule.h"

class SkinSetterModuleLight : public SkinSetterModule<engine::DirectionalLight> {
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
