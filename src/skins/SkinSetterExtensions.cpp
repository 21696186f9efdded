/*
 * Themes a drawable by setting a tag on the matching module of its object's skin setter. Each
 * function names the module kind, ModuleOf finds or creates it, and the module's own setter stores
 * the tag and applies the active skin if there is one.
 */
#include "skins/SkinSetterExtensions.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "skins/SkinSetter.h"
#include "skins/SkinSetterModuleCamera.h"
#include "skins/SkinSetterModuleGraphic.h"
#include "skins/SkinSetterModuleRenderer.h"
#include "skins/SkinSetterModuleSpriteRenderer.h"
#include "skins/SkinSetterModuleTextLabel.h"
#include "skins/SkinSetterModuleTrailRenderer.h"

namespace Hypercasual::Assistance {

namespace {

// `Module` is named by the caller, not deduced from the drawable. Repeated calls on one object
// reach the same module, so tags set earlier survive: a base colour call followed by an emission
// colour call leaves both tags on one renderer module.
template <class Module>
Module& ModuleOf(engine::Component& drawable) {
  engine::SceneObject& object = drawable.Object();
  SkinSetter* setter = object.GetComponent<SkinSetter>();
  if (!setter) setter = &object.AddComponent<SkinSetter>();
  // Adds the module if the setter did not attach one itself.
  return setter->GetModuleSafe<Module>();
}

}  // namespace

void SkinSetBackgroundColorType(engine::Camera& camera, const SkinTag& tag) {
  ModuleOf<SkinSetterModuleCamera>(camera).SetBackgroundColorType(tag);
}

void SkinSetColorType(engine::Graphic& graphic, const SkinTag& tag) {
  ModuleOf<SkinSetterModuleGraphic>(graphic).SetColorType(tag);
}

void SkinSetBaseColorType(engine::Drawable& renderer, const SkinTag& tag) {
  ModuleOf<SkinSetterModuleRenderer>(renderer).SetBaseColorType(tag);
}

void SkinSetEmissionColorType(engine::Drawable& renderer, const SkinTag& tag) {
  ModuleOf<SkinSetterModuleRenderer>(renderer).SetEmissionColorType(tag);
}

void SkinSetColorType(engine::SpriteRenderer& spriteRenderer, const SkinTag& tag) {
  ModuleOf<SkinSetterModuleSpriteRenderer>(spriteRenderer).SetColorType(tag);
}

// Shares its module with the sprite overload of SkinSetColorType, so sprite and tint can both be
// tagged.
void SkinSetSpriteType(engine::SpriteRenderer& spriteRenderer, const SkinTag& tag) {
  ModuleOf<SkinSetterModuleSpriteRenderer>(spriteRenderer).SetSpriteType(tag);
}

void SkinSetOutlineColorType(engine::TextLabel& label, const SkinTag& tag) {
  ModuleOf<SkinSetterModuleTextLabel>(label).SetOutlineColorType(tag);
}

void SkinSetGradientType(engine::TrailRenderer& trailRenderer, const SkinTag& tag) {
  ModuleOf<SkinSetterModuleTrailRenderer>(trailRenderer).SetGradientType(tag);
}

}  // namespace Hypercasual::Assistance
