/*
 * Keeps the list of modules that theme one object, and passes skins and lifetime events on to
 * them. Initialize fills the list from the object's components, OnStart starts the listed modules,
 * SetSkin hands them a skin in list order, and OnDestroy disposes of them. The list holds plain
 * pointers; the modules are owned by the authored fields or by `added`. The `started` flag pairs
 * Dispose with StartModule, so a setter destroyed before it starts disposes of nothing.
 */
#include "skins/SkinSetter.h"

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Drawable.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLabel.h"
#include "skins/SkinSetterModuleCamera.h"
#include "skins/SkinSetterModuleGraphic.h"
#include "skins/SkinSetterModuleLight.h"
#include "skins/SkinSetterModuleMaterial.h"
#include "skins/SkinSetterModuleParticleSystem.h"
#include "skins/SkinSetterModuleRenderer.h"
#include "skins/SkinSetterModuleSpriteGradient.h"
#include "skins/SkinSetterModuleSpriteRenderer.h"
#include "skins/SkinSetterModuleTextLabel.h"
#include "skins/SkinSetterModuleTrailRenderer.h"

SkinSetter::SkinSetter()
    : skinSetterModuleCamera(std::make_unique<SkinSetterModuleCamera>()),
      skinSetterModuleGraphic(std::make_unique<SkinSetterModuleGraphic>()),
      skinSetterModuleLight(std::make_unique<SkinSetterModuleLight>()),
      skinSetterModuleMaterial(std::make_unique<SkinSetterModuleMaterial>()),
      skinSetterModuleParticleSystem(std::make_unique<SkinSetterModuleParticleSystem>()),
      skinSetterModuleRenderer(std::make_unique<SkinSetterModuleRenderer>()),
      skinSetterModuleSpriteGradient(std::make_unique<SkinSetterModuleSpriteGradient>()),
      skinSetterModuleSpriteRenderer(std::make_unique<SkinSetterModuleSpriteRenderer>()),
      skinSetterModuleTextLabel(std::make_unique<SkinSetterModuleTextLabel>()),
      skinSetterModuleTrailRenderer(std::make_unique<SkinSetterModuleTrailRenderer>()) {}

// Defined here because deleting the module fields needs their full types, which the header only
// forward-declares.
SkinSetter::~SkinSetter() = default;

void SkinSetter::Attach(SkinSetterModuleBase& module) {
  // The module learns its owner first, since it looks for its target on the owner's object.
  module.Initialize(*this);
  skinSetterModules.push_back(&module);
}

template <class T>
void SkinSetter::AttachAuthored(std::unique_ptr<T>& authored) {
  // One module of a kind at most: a T already in the list stays.
  if (GetModule<T>()) return;
  // The fields are public and may have been emptied; a module with default tags then fills in.
  if (!authored) authored = std::make_unique<T>();
  Attach(*authored);
}

void SkinSetter::Initialize() {
  skinSetterModules.clear();
  const engine::SceneObject& object = Object();
  const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
  if (object.GetComponent<engine::Camera>()) AttachAuthored(skinSetterModuleCamera);
  if (object.GetComponent<engine::Graphic>()) AttachAuthored(skinSetterModuleGraphic);
  if (object.GetComponent<engine::DirectionalLight>()) AttachAuthored(skinSetterModuleLight);
  if (object.GetComponent<engine::ParticleSystem>()) AttachAuthored(skinSetterModuleParticleSystem);
  // A sprite has its own module below, so the general renderer module is kept off it.
  if (!sprite && object.GetComponent<engine::Drawable>()) AttachAuthored(skinSetterModuleRenderer);
  // A sprite with this shader gets both the gradient module and the sprite module.
  if (sprite && sprite->SharedMaterial() &&
      sprite->SharedMaterial()->ShaderName() ==
          SkinSetterModuleSpriteGradient::SPRITE_GRADIENT_SHADER_NAME)
    AttachAuthored(skinSetterModuleSpriteGradient);
  if (sprite) AttachAuthored(skinSetterModuleSpriteRenderer);
  if (object.GetComponent<engine::TextLabel>()) AttachAuthored(skinSetterModuleTextLabel);
  if (object.GetComponent<engine::TrailRenderer>()) AttachAuthored(skinSetterModuleTrailRenderer);
  // Must come last, as it depends on nothing else having been attached.
  if (skinSetterModules.empty()) AddSkinSetterMaterial();
}

void SkinSetter::AddSkinSetterMaterial() {
  AttachAuthored(skinSetterModuleMaterial);
}

// Only unlists the module; its owner keeps it alive, so references to it stay valid.
bool SkinSetter::RemoveModule(SkinSetterModuleBase& module) {
  const auto it = std::find(skinSetterModules.begin(), skinSetterModules.end(), &module);
  if (it == skinSetterModules.end()) return false;
  skinSetterModules.erase(it);
  if (started) module.Dispose();
  return true;
}

void SkinSetter::SetSkin(const Hypercasual::Core::Skin& skin) {
  // A skin that arrives while inactive is dropped, not kept for later.
  if (!IsActive) return;
  for (SkinSetterModuleBase* module : skinSetterModules)
    module->SetSkin(skin);
}

void SkinSetter::OnStart() {
  // Set before the loop, so a module removed during it is still disposed of.
  started = true;
  // A copy: a module may add or remove modules as it applies the skin.
  const std::vector<SkinSetterModuleBase*> modules = skinSetterModules;
  for (SkinSetterModuleBase* module : modules)
    module->StartModule();
}

void SkinSetter::OnDestroy() {
  if (!started) return;
  for (SkinSetterModuleBase* module : skinSetterModules)
    module->Dispose();
}
