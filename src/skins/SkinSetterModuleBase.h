#pragma once
// One kind of target of a skin setter (a camera, a light, a renderer...): which skin values go
// where, and the writing of them.

#include "platform/log/Log.h"
#include "skins/Skin.h"

class SkinSetter;

class ISkinSetter {
 public:
  virtual ~ISkinSetter() = default;
  virtual void SetSkin(const Hypercasual::Core::Skin& skin) = 0;
};

class ISkinSetterValidatable : public ISkinSetter {
 public:
  // Whether a value under `tag` may be written.
  virtual bool ValidateSet(const Hypercasual::Core::SkinTag& tag) const = 0;
};

class SkinSetterModuleBase : public ISkinSetterValidatable {
 public:
  // Which of the skins manager's changes a module follows.
  enum class SkinChangeType {
    Normal = 0,  // the active skin, once it has changed
    Lerp = 1,    // every step of a blend
  };

  // A module of no kind supports nothing: it says so and does nothing.
  bool ValidateSet(const Hypercasual::Core::SkinTag&) const override {
    engine::LogWarning("skin setter module: ValidateSet is not supported");
    return false;
  }
  void SetSkin(const Hypercasual::Core::Skin&) override {}
  virtual void Initialize(SkinSetter& owner) { skinSetter = &owner; }
  virtual void StartModule() {
    engine::LogWarning("skin setter module: StartModule is not supported");
  }
  virtual void Dispose() { engine::LogWarning("skin setter module: Dispose is not supported"); }

  SkinSetter* GetSkinSetter() const { return skinSetter; }

 protected:
  // The owner holds its modules, so it outlives them.
  SkinSetter* skinSetter = nullptr;
};
