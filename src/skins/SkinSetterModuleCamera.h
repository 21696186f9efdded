#pragma once
// The background of a camera: the sky.

#include <string>
#include <string_view>

#include "platform/render/Camera.h"
#include "skins/SkinSetterModule.h"

class SkinSetterModuleCamera : public SkinSetterModule<engine::Camera> {
 public:
  // Scene data; a tag left at NotSet is not written.
  Hypercasual::Core::SkinTag backgroundColorType = Hypercasual::Core::SkinTag::NotSetColor;

  const Hypercasual::Core::SkinTag& BackgroundColorType() const { return backgroundColorType; }
  void SetBackgroundColorType(const Hypercasual::Core::SkinTag& tag) {
    backgroundColorType = tag;
    Changed();
  }

 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
};
