#pragma once
// Switches the graphics of its setters between two colour tags (a selected and a plain look).

#include "skins/SkinSetterGroup.h"
#include "skins/SkinTag.h"

class SkinSetterGroupGraphic : public SkinSetterGroup {
 public:
  Hypercasual::Core::SkinTag skinColorTypeOne = Hypercasual::Core::SkinTag::NotSetColor;
  Hypercasual::Core::SkinTag skinColorTypeTwo = Hypercasual::Core::SkinTag::NotSetColor;

  // A graphic at tag two goes to tag one; any other goes to tag two.
  void Toggle() override;
};
