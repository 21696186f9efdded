#pragma once
// The scene's ambient light in the skin's colour, so that a night skin is dark all round. Bound
// like the fog setter.

#include "platform/scene/Component.h"
#include "skins/Skin.h"

class SkinColorSetterAmbientBehaviour : public engine::Component {
 public:
  Hypercasual::Core::SkinTag AmbientCT = Hypercasual::Core::SkinTag::NotSetColor;

  void ChangeSkin(const Hypercasual::Core::Skin* skin);

  void OnStart() override;
};
