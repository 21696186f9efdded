#pragma once
// Hands a prefab piece's colours to the skins: a skin setter whose authored modules name the
// piece's tags. The piece keeps the colour it was built with until a skin is there (a scene
// without a skins manager shows the prefab's own colours).

#include "skins/SkinSetterModuleBase.h"
#include "skins/SkinTag.h"

namespace engine {
class SceneObject;
}

class SkinSetter;

namespace content {

class SkinnedLook {
 public:
  SkinnedLook() = delete;

  using ChangeType = SkinSetterModuleBase::SkinChangeType;

  // The object's renderer takes `baseColor` (and `emissionColor`, when set) from the skin.
  static SkinSetter& Renderer(
      engine::SceneObject& object, const Hypercasual::Core::SkinTag& baseColor,
      ChangeType change = ChangeType::Normal,
      const Hypercasual::Core::SkinTag& emissionColor = Hypercasual::Core::SkinTag::NotSetColor);
  // The object's particle system starts its particles in `startColor`.
  static SkinSetter& Particles(engine::SceneObject& object,
                               const Hypercasual::Core::SkinTag& startColor);
  // The object's text label is outlined in `outlineColor`.
  static SkinSetter& TextOutline(engine::SceneObject& object,
                                 const Hypercasual::Core::SkinTag& outlineColor,
                                 ChangeType change = ChangeType::Normal);
};

}  // namespace content
