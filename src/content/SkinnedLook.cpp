/*
 * Finds or adds the skin setter of an object and writes tags into one of its modules. The three
 * public methods go through the same lookup, so calls for different modules of one object add up
 * on one setter, while a second call for the same module overwrites the first.
 */
#include "content/SkinnedLook.h"

#include "platform/scene/SceneObject.h"
#include "skins/SkinSetter.h"
#include "skins/SkinSetterModuleParticleSystem.h"
#include "skins/SkinSetterModuleRenderer.h"
#include "skins/SkinSetterModuleTextLabel.h"

namespace content {

namespace {

// Reuses a setter that is already there, so styling an object twice does not stack components.
SkinSetter& SetterOf(engine::SceneObject& object) {
  auto* setter = object.GetComponent<SkinSetter>();
  return setter ? *setter : object.AddComponent<SkinSetter>();
}

}  // namespace

SkinSetter& SkinnedLook::Renderer(engine::SceneObject& object,
                                  const Hypercasual::Core::SkinTag& baseColor, ChangeType change,
                                  const Hypercasual::Core::SkinTag& emissionColor) {
  SkinSetter& setter = SetterOf(object);
  // The module is used straight after the lookup, so a newly added setter must already own its
  // modules.
  setter.skinSetterModuleRenderer->baseColorType = baseColor;
  setter.skinSetterModuleRenderer->emissionColorType = emissionColor;
  setter.skinSetterModuleRenderer->skinChangeType = change;
  return setter;
}

SkinSetter& SkinnedLook::Particles(engine::SceneObject& object,
                                   const Hypercasual::Core::SkinTag& startColor) {
  SkinSetter& setter = SetterOf(object);
  // Sets the start colour alone; this module's change type stays as it was.
  setter.skinSetterModuleParticleSystem->startColorType = startColor;
  return setter;
}

SkinSetter& SkinnedLook::TextOutline(engine::SceneObject& object,
                                     const Hypercasual::Core::SkinTag& outlineColor,
                                     ChangeType change) {
  SkinSetter& setter = SetterOf(object);
  setter.skinSetterModuleTextLabel->outlineColorType = outlineColor;
  setter.skinSetterModuleTextLabel->skinChangeType = change;
  return setter;
}

}  // namespace content
