#pragma once
// The outline of a text label, in 8 bits a channel.

#include <string>
#include <string_view>

#include "platform/ui/TextLabel.h"
#include "skins/SkinSetterModule.h"

class SkinSetterModuleTextLabel : public SkinSetterModule<engine::TextLabel> {
 public:
  // Scene data; a tag left at NotSet is not written.
  Hypercasual::Core::SkinTag outlineColorType = Hypercasual::Core::SkinTag::NotSetColor;

  const Hypercasual::Core::SkinTag& OutlineColorType() const { return outlineColorType; }
  void SetOutlineColorType(const Hypercasual::Core::SkinTag& tag) {
    outlineColorType = tag;
    Changed();
  }

 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
};
