#pragma once
// The base and emission colours of a renderer's own material instance.

#include <string>
#include <string_view>

#include "platform/render/Drawable.h"
#include "skins/SkinSetterModule.h"

class SkinSetterModuleRenderer : public SkinSetterModule<engine::Drawable> {
 public:
  // Scene data; a tag left at NotSet is not written.
  Hypercasual::Core::SkinTag baseColorType = Hypercasual::Core::SkinTag::NotSetColor;
  Hypercasual::Core::SkinTag emissionColorType = Hypercasual::Core::SkinTag::NotSetColor;
  std::string baseColorReferenceTag{engine::Material::kBaseColor};
  std::string emissionColorReferenceTag{engine::Material::kEmissionColor};

  const Hypercasual::Core::SkinTag& BaseColorType() const { return baseColorType; }
  void SetBaseColorType(const Hypercasual::Core::SkinTag& tag) {
    baseColorType = tag;
    Changed();
  }
  const Hypercasual::Core::SkinTag& EmissionColorType() const { return emissionColorType; }
  void SetEmissionColorType(const Hypercasual::Core::SkinTag& tag) {
    emissionColorType = tag;
    Changed();
  }

 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;

 private:
  int baseColorId = 0;
  int emissionColorId = 0;
};
