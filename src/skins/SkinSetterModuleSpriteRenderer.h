#pragma once
// The sprite and the tint of a sprite renderer.

#include <string>
#include <string_view>

#include "platform/render/SpriteRenderer.h"
#include "skins/SkinSetterModule.h"

class SkinSetterModuleSpriteRenderer : public SkinSetterModule<engine::SpriteRenderer> {
 public:
  // Scene data; a tag left at NotSet is not written.
  Hypercasual::Core::SkinTag spriteType = Hypercasual::Core::SkinTag::NotSetSprite;
  Hypercasual::Core::SkinTag colorType = Hypercasual::Core::SkinTag::NotSetColor;

  const Hypercasual::Core::SkinTag& SpriteType() const { return spriteType; }
  void SetSpriteType(const Hypercasual::Core::SkinTag& tag) {
    spriteType = tag;
    Changed();
  }
  const Hypercasual::Core::SkinTag& ColorType() const { return colorType; }
  void SetColorType(const Hypercasual::Core::SkinTag& tag) {
    colorType = tag;
    Changed();
  }

 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
};
