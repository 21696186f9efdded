#pragma once
// The two colours of a sprite drawn with the sprite gradient shader, on its own material
// instance: the gradient's first colour key at the top, its last at the bottom.

#include <string>
#include <string_view>

#include "platform/render/SpriteRenderer.h"
#include "skins/SkinSetterModule.h"

class SkinSetterModuleSpriteGradient : public SkinSetterModule<engine::SpriteRenderer> {
 public:
  // The shader is recognised by its name.
  static constexpr std::string_view SPRITE_GRADIENT_SHADER_NAME = "Sprite Gradient";

  // Scene data; a tag left at NotSet is not written.
  Hypercasual::Core::SkinTag gradientType = Hypercasual::Core::SkinTag::NotSetGradient;

  const Hypercasual::Core::SkinTag& GradientType() const { return gradientType; }
  void SetGradientType(const Hypercasual::Core::SkinTag& tag) {
    gradientType = tag;
    Changed();
  }

 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;

 private:
  int topColorId = engine::Material::PropertyToId(engine::Material::kTopColor);
  int bottomColorId = engine::Material::PropertyToId(engine::Material::kBottomColor);
};
