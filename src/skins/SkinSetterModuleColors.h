#pragma once
// What the material and the renderer modules share: a base and an emission colour tag, each
// written into a material property of a given name.

#include <string>

#include "platform/render/Material.h"
#include "skins/SkinSetterModule.h"

template <class TTarget>
class SkinSetterModuleColors : public SkinSetterModule<TTarget> {
 public:
  // Scene data; a tag left at NotSet is not written (unless the module writes both always).
  Hypercasual::Core::SkinTag baseColorType = Hypercasual::Core::SkinTag::NotSetColor;
  Hypercasual::Core::SkinTag emissionColorType = Hypercasual::Core::SkinTag::NotSetColor;
  std::string baseColorReferenceTag{engine::Material::kBaseColor};
  std::string emissionColorReferenceTag{engine::Material::kEmissionColor};

  const Hypercasual::Core::SkinTag& BaseColorType() const { return baseColorType; }
  void SetBaseColorType(const Hypercasual::Core::SkinTag& tag) {
    baseColorType = tag;
    this->Changed();
  }
  const Hypercasual::Core::SkinTag& EmissionColorType() const { return emissionColorType; }
  void SetEmissionColorType(const Hypercasual::Core::SkinTag& tag) {
    emissionColorType = tag;
    this->Changed();
  }

 protected:
  // Both colours of `skin` into `material`; with `always` false, only the tags that are set.
  void WriteColors(engine::Material& material, const Hypercasual::Core::Skin& skin, bool always) {
    baseColorId = engine::Material::PropertyToId(baseColorReferenceTag);
    emissionColorId = engine::Material::PropertyToId(emissionColorReferenceTag);
    if (always || this->ValidateSet(baseColorType))
      this->Write(material, baseColorId, baseColorReferenceTag, skin.GetColor(baseColorType));
    if (always || this->ValidateSet(emissionColorType)) {
      this->Write(material, emissionColorId, emissionColorReferenceTag,
                  skin.GetColor(emissionColorType));
    }
  }

 private:
  int baseColorId = 0;
  int emissionColorId = 0;
};
