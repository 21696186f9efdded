#pragma once
// The colour gradient of a trail.

#include <string>
#include <string_view>

#include "platform/render/TrailRenderer.h"
#include "skins/SkinSetterModule.h"

class SkinSetterModuleTrailRenderer : public SkinSetterModule<engine::TrailRenderer> {
 public:
  // Scene data; a tag left at NotSet is not written.
  Hypercasual::Core::SkinTag gradientType = Hypercasual::Core::SkinTag::NotSetGradient;

  const Hypercasual::Core::SkinTag& GradientType() const { return gradientType; }
  void SetGradientType(const Hypercasual::Core::SkinTag& tag) {
    gradientType = tag;
    Changed();
  }

 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
};
