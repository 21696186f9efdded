#pragma once
// The sprite and the tint of a sprite renderer.

#include <string>
#include <string_view>

#include "platform/render/SpriteRenderer.h"
#include "skins/SkinSetterModuleColor.h"

class SkinSetterModuleSpriteRenderer : public SkinSetterModuleColor<engine::SpriteRenderer> {
 public:
  // Scene data; a tag left at NotSet is not written (the tint's is `colorType`).
  Hypercasual::Core::SkinTag spriteType = Hypercasual::Core::SkinTag::NotSetSprite;

  const Hypercasual::Core::SkinTag& SpriteType() const { return spriteType; }
  void SetSpriteType(const Hypercasual::Core::SkinTag& tag) {
    spriteType = tag;
    Changed();
  }

 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
};
