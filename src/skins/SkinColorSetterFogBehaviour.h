#pragma once
// The scene's fog in the skin's colour: the fog gradient read at a height. Switches the fog on
// when created; the scene binds ChangeSkin to the skins manager's changes, and on its first frame
// it takes the active skin.

#include "platform/scene/Component.h"
#include "skins/Skin.h"

class SkinColorSetterFogBehaviour : public engine::Component {
 public:
  Hypercasual::Core::SkinTag FogCT = Hypercasual::Core::SkinTag::NotSetGradient;
  float fogColorGradientRelativeHeight = 0.5f;

  void ChangeSkin(const Hypercasual::Core::Skin* skin);

  void OnCreate() override;
  void OnStart() override;
};
