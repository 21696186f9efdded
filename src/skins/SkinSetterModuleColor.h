#pragma once
// What the modules that write one colour share: its tag, as scene data.

#include "skins/SkinSetterModule.h"

template <class TTarget>
class SkinSetterModuleColor : public SkinSetterModule<TTarget> {
 public:
  // Scene data; a tag left at NotSet is not written.
  Hypercasual::Core::SkinTag colorType = Hypercasual::Core::SkinTag::NotSetColor;

  const Hypercasual::Core::SkinTag& ColorType() const { return colorType; }
  void SetColorType(const Hypercasual::Core::SkinTag& tag) {
    colorType = tag;
    this->Changed();
  }
};
