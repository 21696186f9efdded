#pragma once
// A module with one target: it follows the skins manager's changes from its first frame and
// writes the tagged values into its target. Inside a generated level it always shows the skin of
// that level's number.

#include <memory>
#include <string_view>
#include <type_traits>

#include "core/LevelInfo.h"
#include "platform/render/Material.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "skins/SkinSetter.h"
#include "skins/SkinSetterModuleBase.h"
#include "skins/SkinsManager.h"

template <class TTarget>
class SkinSetterModule : public SkinSetterModuleBase {
 public:
  // Components are held weakly; anything else (a material) is shared.
  using Target = std::conditional_t<std::is_base_of_v<engine::Component, TTarget>,
                                    engine::Ref<TTarget>, std::shared_ptr<TTarget>>;

  SkinChangeType skinChangeType = SkinChangeType::Normal;
  Target target;

  TTarget* _Target() const {
    if constexpr (std::is_base_of_v<engine::Component, TTarget>) {
      return target.Get();
    } else {
      return target.get();
    }
  }

  void Initialize(SkinSetter& owner) override {
    SkinSetterModuleBase::Initialize(owner);
    RetrieveTarget();
  }

  bool ValidateSet(const Hypercasual::Core::SkinTag& tag) const override {
    return !(tag == Hypercasual::Core::SkinTag::NotSet);
  }

  void SetSkin(const Hypercasual::Core::Skin& skin) override {
    const Hypercasual::Core::Skin* shown = &skin;
    if (const LevelInfo* level = levelInfo.Get()) {
      const auto* manager = Hypercasual::Core::SkinsManager::Instance();
      shown = manager ? manager->GetSkinForLevel(level->Level()) : nullptr;
    }
    if (!skinSetter || !skinSetter->IsActive || !shown) return;
    SetSkinInternal(*shown);
  }

  // The active skin, when there is one.
  void SetSkin() {
    const auto* manager = Hypercasual::Core::SkinsManager::Instance();
    if (manager && manager->ActiveSkin()) SetSkin(*manager->ActiveSkin());
  }

  void StartModule() override {
    levelInfo = skinSetter ? LevelInfo::Of(skinSetter->Object()) : nullptr;
    if (auto* manager = Hypercasual::Core::SkinsManager::Instance()) {
      auto& changes = skinChangeType == SkinChangeType::Lerp ? manager->OnLerpingSkinChange
                                                             : manager->OnActiveSkinChange;
      subscription =
          changes.Subscribe([this](const Hypercasual::Core::Skin& skin) { SetSkin(skin); });
    }
    SetSkin();
  }

  void Dispose() override { subscription.Disconnect(); }

 protected:
  virtual void SetSkinInternal(const Hypercasual::Core::Skin&) {}

  virtual void RetrieveTarget() {
    if constexpr (std::is_base_of_v<engine::Component, TTarget>) {
      if (!target && skinSetter) target = skinSetter->Object().template GetComponent<TTarget>();
    }
  }

  // Writing a tag property applies the active skin at once.
  void Changed() { SetSkin(); }

  // By id where the material has the property, else by name (which adds it).
  static void Write(engine::Material& material, int id, std::string_view name,
                    const engine::Color& color) {
    if (material.HasProperty(id)) {
      material.SetColor(id, color);
    } else {
      material.SetColor(name, color);
    }
  }

 private:
  engine::Ref<LevelInfo> levelInfo;
  engine::ScopedConnection subscription;
};
