#pragma once
// Carries the active skin onto what its object draws. When created it attaches one module per
// kind of drawable the object has (camera, UI graphic, light, particle system, renderer, sprite,
// text label, trail; the material when none of them); from its first frame each module follows
// the skins manager and writes its tagged values. The modules' tags are scene data, set on the
// authored modules before the setter is created.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "skins/SkinSetterModuleBase.h"

class SkinSetterModuleCamera;
class SkinSetterModuleGraphic;
class SkinSetterModuleLight;
class SkinSetterModuleMaterial;
class SkinSetterModuleParticleSystem;
class SkinSetterModuleRenderer;
class SkinSetterModuleSpriteGradient;
class SkinSetterModuleSpriteRenderer;
class SkinSetterModuleTextLabel;
class SkinSetterModuleTrailRenderer;

class SkinSetter : public engine::Component, public ISkinSetter {
 public:
  SkinSetter();
  ~SkinSetter() override;

  // The authored modules, one of each kind; attached only when the object has their target.
  std::unique_ptr<SkinSetterModuleCamera> skinSetterModuleCamera;
  std::unique_ptr<SkinSetterModuleGraphic> skinSetterModuleGraphic;
  std::unique_ptr<SkinSetterModuleLight> skinSetterModuleLight;
  std::unique_ptr<SkinSetterModuleMaterial> skinSetterModuleMaterial;
  std::unique_ptr<SkinSetterModuleParticleSystem> skinSetterModuleParticleSystem;
  std::unique_ptr<SkinSetterModuleRenderer> skinSetterModuleRenderer;
  std::unique_ptr<SkinSetterModuleSpriteGradient> skinSetterModuleSpriteGradient;
  std::unique_ptr<SkinSetterModuleSpriteRenderer> skinSetterModuleSpriteRenderer;
  std::unique_ptr<SkinSetterModuleTextLabel> skinSetterModuleTextLabel;
  std::unique_ptr<SkinSetterModuleTrailRenderer> skinSetterModuleTrailRenderer;

  // While false no skin is written.
  bool IsActive = true;

  // The modules in use, in the order they were attached.
  const std::vector<SkinSetterModuleBase*>& Modules() const { return skinSetterModules; }

  // Rebuilds the module list from what the object has; runs when the setter is created.
  void Initialize();
  void AddSkinSetterMaterial();

  template <class T>
  bool GetModule(T*& module) const {
    module = GetModule<T>();
    return module != nullptr;
  }
  template <class T>
  T* GetModule() const {
    for (SkinSetterModuleBase* m : skinSetterModules)
      if (auto* typed = dynamic_cast<T*>(m)) return typed;
    return nullptr;
  }
  template <class T>
  T& GetModuleSafe() {
    return AddModule<T>();
  }
  // The attached T, or a new one, initialised but not started: it writes only when asked.
  template <class T>
  T& AddModule() {
    if (T* attached = GetModule<T>()) return *attached;
    auto made = std::make_unique<T>();
    T& module = *made;
    added.push_back(std::move(made));
    Attach(module);
    return module;
  }
  template <class T>
  bool RemoveModule() {
    T* module = GetModule<T>();
    return module && RemoveModule(*module);
  }
  bool RemoveModule(SkinSetterModuleBase& module);

  void SetSkin(const Hypercasual::Core::Skin& skin) override;

  void OnCreate() override { Initialize(); }
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Attach(SkinSetterModuleBase& module);
  template <class T>
  void AttachAuthored(std::unique_ptr<T>& authored);

  std::vector<SkinSetterModuleBase*> skinSetterModules;
  std::vector<std::unique_ptr<SkinSetterModuleBase>> added;
  bool started = false;
};
