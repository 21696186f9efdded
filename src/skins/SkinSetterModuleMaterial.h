#pragma once
// The base and emission colours of a material itself, shared by every renderer that uses it;
// both are always written. Without an authored material it takes its object's renderer's shared
// one.

#include <string>
#include <string_view>

#include "platform/render/Material.h"
#include "skins/SkinSetterModule.h"

class SkinSetterModuleMaterial : public SkinSetterModule<engine::Material> {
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
  void RetrieveTarget() override;

 private:
  int baseColorId = 0;
  int emissionColorId = 0;
};
